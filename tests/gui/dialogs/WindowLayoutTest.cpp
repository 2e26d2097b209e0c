/*
 * Opens each main window and dialog offscreen and checks its caption, its fixed size and that no
 * text is clipped, then saves a screenshot. Two more tests fill the upload window with its widest
 * figures and check the user-manager's grade list and columns. Each WindowCase carries a factory
 * that receives a ScriptedUi and a TfrmNewWebHard, because the login and setup dialogs are built
 * on both. Plain<T>() wraps the windows that are built with no arguments.
 */
#include "gui/admin/TfrmUserMan.h"
#include "gui/dialogs/TfrmLogin.h"
#include "gui/dialogs/TfrmNewWebHard.h"
#include "gui/dialogs/TfrmSetup.h"
#include "gui/transfer/TfrmUpload.h"
#include "gui/update/TfrmUpdate.h"
#include "tests/gui/dialogs/LayoutCheck.h"
#include "tests/support/ScriptedUi.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace tovek::test {
namespace {

struct WindowCase {
    const char *name;
    // The factory returns ownership of the built window to the test.
    std::function<std::unique_ptr<QWidget>(Ui &ui, TfrmNewWebHard &newWebHard)> make;
    const char *caption;
    QSize size;
};

// Names the case in test lists (a byte dump otherwise).
void PrintTo(const WindowCase &c, std::ostream *os)
{
    *os << c.name;
}

class WindowLayout : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P(WindowLayout, HasItsCaptionSizeAndNoClippedText)
{
    const WindowCase c = GetParam();
    ScriptedUi ui;
    TfrmNewWebHard newWebHard(ui, QStringLiteral("/nonexistent"));
    // window is declared after ui and newWebHard, so it is destroyed before the objects its
    // factory was handed.
    std::unique_ptr<QWidget> window = c.make(ui, newWebHard);
    window->show();
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
    EXPECT_EQ(window->size(), c.size);
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed border";
    const QStringList clipped = ClippedTexts(*window);
    // On failure, the clipped texts are printed one per line.
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
    SaveScreenshot(*window, QString::fromUtf8(c.name));
}

// Factory for windows that need neither the Ui nor the TfrmNewWebHard.
template <typename T> std::function<std::unique_ptr<QWidget>(Ui &, TfrmNewWebHard &)> Plain()
{
    return [](Ui &, TfrmNewWebHard &) { return std::unique_ptr<QWidget>(new T); };
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowLayout,
    ::testing::Values(
        WindowCase{"login",
                   [](Ui &ui, TfrmNewWebHard &n) {
                       // Profiles and a user are set so that the layout is checked with the combo
                       // and the ID box filled.
                       auto login = std::make_unique<TfrmLogin>(ui, n);
                       login->SetProfiles({QStringLiteral("main"), QStringLiteral("team")},
                                          QStringLiteral("main"));
                       login->SetUserID(QStringLiteral("admin"));
                       return std::unique_ptr<QWidget>(std::move(login));
                   },
                   "로그인", QSize(375, 248)},
        WindowCase{"newwebhard",
                   [](Ui &ui, TfrmNewWebHard &) {
                       // Builds its own TfrmNewWebHard as the window under test and ignores the
                       // shared one.
                       return std::unique_ptr<QWidget>(
                           new TfrmNewWebHard(ui, QStringLiteral("/nonexistent")));
                   },
                   "새로 만들기", QSize(286, 108)},
        WindowCase{"setup",
                   [](Ui &ui, TfrmNewWebHard &n) {
                       // Filled values make any clipping in the key and address boxes show up in
                       // the check.
                       auto setup = std::make_unique<TfrmSetup>(ui, n);
                       setup->SetProfiles({QStringLiteral("main")}, QStringLiteral("main"));
                       setup->SetUserID(QStringLiteral("admin"));
                       setup->SetPublicKey(QStringLiteral("coral_fjord"));
                       setup->SetIniURL(QStringLiteral("127.0.0.1:8080/webhard/quorvin.php"));
                       return std::unique_ptr<QWidget>(std::move(setup));
                   },
                   "설정", QSize(625, 475)},
        WindowCase{"upload", Plain<TfrmUpload>(), "웹하드 - 업로드", QSize(624, 438)},
        WindowCase{"update", Plain<TfrmUpdate>(), "업데이트", QSize(494, 214)},
        WindowCase{"userman", Plain<TfrmUserMan>(), "사용자 관리", QSize(536, 557)}));

// Long figures must still fit where the transfer loop writes them.
TEST(TransferWindow, WidestFiguresFit)
{
    TfrmUpload window;
    window.show();
    // Each label gets the longest figure string it is expected to hold, so a label that is too
    // narrow is reported as clipped.
    window.lblCurFileSIze->setText(QStringLiteral("1,023.99 MB"));
    window.lblCurExpireTime->setText(QStringLiteral("123:59:59"));
    window.lblCurUploadSpeed->setText(QStringLiteral("1048576 KB/초"));
    window.lblTotalTransSize->setText(QStringLiteral("1,023.99 GB"));
    window.lblCurStatus->setText(QStringLiteral("100%"));
    window.lblTotalStatus->setText(QStringLiteral("1000%"));
    const QStringList clipped = ClippedTexts(window);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
}

TEST(UserManWindow, OffersTheGradesAndColumns)
{
    TfrmUserMan window;
    // Eleven grades, numbered 0 to 10; only the first and the last labels are checked.
    ASSERT_EQ(window.cmbGrade->count(), 11);
    EXPECT_EQ(window.cmbGrade->itemText(0), QStringLiteral("0(Guest)"));
    EXPECT_EQ(window.cmbGrade->itemText(10), QStringLiteral("10(최고관리자)"));
    // Seven columns; index 6 is the last one.
    EXPECT_EQ(window.lvMain->columnCount(), 7);
    EXPECT_EQ(window.lvMain->headerItem()->text(6), QStringLiteral("사용량(MB)"));
    EXPECT_EQ(window.edtLimitSize->text(), QStringLiteral("0"));
    // The limit box starts at 0 and takes at most four characters.
    EXPECT_EQ(window.edtLimitSize->maxLength(), 4);
    EXPECT_TRUE(window.edtCurrentSize->isReadOnly());
    EXPECT_EQ(window.edtPass->echoMode(), QLineEdit::Password);
}

} // namespace
} // namespace tovek::test
