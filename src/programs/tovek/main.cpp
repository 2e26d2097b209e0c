/*
 * Client entry point; RunClient does all the work, and its result becomes the process exit code.
 */
#include "gui/app/ClientMain.h"

int main(int argc, char **argv)
{
    return tovek::RunClient(argc, argv);
}
