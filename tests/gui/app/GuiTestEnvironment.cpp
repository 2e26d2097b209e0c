// One QApplication for every test of this executable, offscreen, with a font that has Hangul.
#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

namespace {

class QtEnvironment final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "gui_app";
        static char *argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        QApplication::setFont(QFont(QStringLiteral("NanumGothic")));
        QApplication::setQuitOnLastWindowClosed(true);
    }
    void TearDown() override
    {
        delete app;
        app = nullptr;
    }

private:
    QApplication *app = nullptr;
};

[[maybe_unused]] const auto *const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
