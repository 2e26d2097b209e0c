/*
 * Checks the binder window's caption, size, texts and layout and saves a screenshot. It then
 * clicks the join button and checks the message and the progress bar. A second test checks that
 * setting up the binder application sets its name without giving it a separate display name. Both
 * use the shared BinderFolder fixture and kJoined.
 */
#include "gui/binder/BinderUi.h"
#include "gui/binder/TfrmExeMan.h"
#include "tests/gui/dialogs/LayoutCheck.h"
#include "tests/support/BinderFolder.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

TEST_F(BinderFolder, WindowShowsItsTextsAndRunsTheJoin)
{
    WriteInputs();
    TfrmExeMan window(ui, dir.path() + QStringLiteral("/"));
    // Points the window at the fixture's lock folder, so no client running on this machine affects
    // the join.
    window.SetLockFolder(lockDir.path());
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("웹하드 실행파일 관리기"));
    EXPECT_EQ(window.size(), QSize(393, 161));
    EXPECT_EQ(window.GroupBox1->title(),
              QStringLiteral(" 설정파일(tovek.ini) 을 실행 파일에 붙히기 "));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("동일 폴더에 tovek2 로 생성됩니다."));
    EXPECT_EQ(window.JvXPProgressBar1->width(), 329);
    EXPECT_EQ(window.BitBtn3->text(), QStringLiteral("합치기"));
    const QStringList clipped = ClippedTexts(window);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
    SaveScreenshot(window, QStringLiteral("tovekbind"));

    window.BitBtn3->click();
    EXPECT_EQ(ui.Messages(), QStringList{kJoined});
    EXPECT_EQ(window.JvXPProgressBar1->value(), window.JvXPProgressBar1->maximum());
    // The bar's range is the profile size in bytes, 300 with WriteInputs.
    EXPECT_EQ(window.JvXPProgressBar1->maximum(), profile.size());
    EXPECT_TRUE(window.BitBtn3->isEnabled());
}

// X11 and Wayland append an explicitly set display name to every window caption, which would
// turn the binder's caption into "웹하드 실행파일 관리기 — ...".
TEST(BinderApplication, LeavesTheWindowCaptionAsItIs)
{
    // Saved and restored because the application name is process-wide.
    const QString savedName = QCoreApplication::applicationName();
    SetUpBinderApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("tovekbind"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName())
        << "no display name of its own";
    QCoreApplication::setApplicationName(savedName);
}

} // namespace
} // namespace tovek::test
