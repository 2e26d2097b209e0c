#include <cstdio>

int main()
{
    std::puts("tovekctl");
    return 0;
}
