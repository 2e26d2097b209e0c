/*
 * Checks GuiUi, the real dialog-and-box side of the Ui interface, by answering its modal windows
 * from a timer. WhenModalShows arms a polling timer before each blocking call. The call then runs
 * its own event loop, the timer finds the active modal widget, acts on it once and removes itself.
 * The tests cover the yes/no/cancel mapping, the texts shown in info and error boxes, and the
 * filling and reading back of the login and setup dialogs.
 */
#include "gui/app/GuiUi.h"

#include "gui/dialogs/TfrmLogin.h"
#include "gui/dialogs/TfrmNewWebHard.h"
#include "gui/dialogs/TfrmSetup.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tovek::test {
namespace {

// Acts on the modal window once it is up (boxes and dialogs run their own event loop).
void WhenModalShows(std::function<void(QWidget *)> act)
{
    // Has no parent; it deletes itself after acting once, so each armed timer handles exactly one
    // modal window.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        QWidget *modal = QApplication::activeModalWidget();
        // The modal widget may be registered before it is shown, so the timer keeps polling until
        // it is visible.
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    // Polls every 10 ms; it must be armed before the blocking call, because that call returns only
    // once the window is closed.
    timer->start(10);
}

void Press(QWidget *box, QMessageBox::StandardButton which)
{
    auto *mb = qobject_cast<QMessageBox *>(box);
    // ASSERT in a void helper ends only this helper, but the failure is still recorded on the
    // test.
    ASSERT_NE(mb, nullptr);
    ASSERT_NE(mb->button(which), nullptr);
    mb->button(which)->click();
}

void Escape(QWidget *box)
{
    // Escape maps to the box's escape button, which the cases below pin down for each button set.
    QTest::keyClick(box, Qt::Key_Escape);
}

TEST(GuiUi, BoxAnswers)
{
    GuiUi ui;
    struct Case {
        const char *name;
        std::function<void(QWidget *)> act;
        std::function<bool()> ask;
    } cases[] = {
        {"yes-only box, Yes", [](QWidget *b) { Press(b, QMessageBox::Yes); },
         [&] { return ui.AskYesOnly(QStringLiteral("로그아웃 하시겠습니까?")); }},
        {"yes-only box, Escape is not Yes", Escape,
         [&] { return !ui.AskYesOnly(QStringLiteral("로그아웃 하시겠습니까?")); }},
        {"Yes/No, No", [](QWidget *b) { Press(b, QMessageBox::No); },
         [&] { return ui.AskConfirm(QStringLiteral("q"), false) == Ui::Answer::No; }},
        {"Yes/No, Escape is No", Escape,
         [&] { return ui.AskConfirm(QStringLiteral("q"), false) == Ui::Answer::No; }},
        {"Yes/No/Cancel, Yes", [](QWidget *b) { Press(b, QMessageBox::Yes); },
         [&] { return ui.AskConfirm(QStringLiteral("q"), true) == Ui::Answer::Yes; }},
        {"Yes/No/Cancel, Escape is Cancel", Escape,
         [&] { return ui.AskConfirm(QStringLiteral("q"), true) == Ui::Answer::Cancel; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WhenModalShows(c.act);
        EXPECT_TRUE(c.ask());
    }
}

TEST(GuiUi, InfoAndErrorBoxesShowTheirTexts)
{
    GuiUi ui;
    QString text, caption;
    QMessageBox::StandardButtons buttons;
    const auto record = [&](QWidget *b) {
        auto *mb = qobject_cast<QMessageBox *>(b);
        text = mb->text();
        caption = mb->windowTitle();
        buttons = mb->standardButtons();
        // Closes the box with its first button so the blocking Show call returns.
        mb->buttons().first()->click();
    };
    WhenModalShows(record);
    ui.ShowInfo(QStringLiteral("프로그램이 이미 실행중입니다.\r\n"));
    EXPECT_EQ(text, QStringLiteral("프로그램이 이미 실행중입니다.\r\n"));
    // An info box offers Yes as its only button.
    EXPECT_EQ(buttons, QMessageBox::Yes);

    WhenModalShows(record);
    ui.ShowError(QStringLiteral("경 고"), QStringLiteral("전송중 에러가 발생했습니다."));
    EXPECT_EQ(caption, QStringLiteral("경 고"));
    EXPECT_EQ(text, QStringLiteral("전송중 에러가 발생했습니다."));
}

TEST(GuiUi, ProfileDialogsAreFilledAndReadBack)
{
    QTemporaryDir dir;
    ScriptedUi dialogBoxes;
    // The login and setup dialogs share one new-web-hard dialog and a scripted Ui for any boxes of
    // their own.
    TfrmNewWebHard newWebHard(dialogBoxes, dir.path() + QLatin1Char('/'));
    TfrmLogin login(dialogBoxes, newWebHard);
    TfrmSetup setup(dialogBoxes, newWebHard);
    GuiUi ui;
    ui.SetDialogs(&setup, &login);

    LoginFields lf;
    lf.profiles = {QStringLiteral("home"), QStringLiteral("work")};
    lf.selectedProfile = 1;
    lf.UserID = QStringLiteral("kim");
    QString shownUser, shownProfile;
    WhenModalShows([&](QWidget *) {
        shownUser = login.edtUserID->text();
        shownProfile = login.cmbWebHard->currentText();
        // The spaces around the password show that GuiUi trims it when reading the dialog back.
        login.edtUserPass->setText(QStringLiteral(" secret "));
        login.btnOK->click();
    });
    EXPECT_EQ(ui.ShowLoginDialog(lf), DialogAccept);
    EXPECT_EQ(shownUser, QStringLiteral("kim"));
    // selectedProfile is an index into profiles, so 1 selects "work".
    EXPECT_EQ(shownProfile, QStringLiteral("work"));
    EXPECT_EQ(lf.Password, QStringLiteral("secret"));
    EXPECT_EQ(lf.UserID, QStringLiteral("kim"));

    SetupFields sf;
    sf.profiles = {QStringLiteral("tovek")};
    sf.selectedProfile = 0;
    sf.UserID = QStringLiteral("admin");
    sf.PublicKey = QStringLiteral("old_key");
    sf.IniURL = QStringLiteral("a.example/s.php");
    QString shownKey;
    WhenModalShows([&](QWidget *) {
        shownKey = setup.edtPublicKey->text();
        setup.edtPublicKey->setText(QStringLiteral("new_key"));
        setup.btnOK->click();
    });
    EXPECT_EQ(ui.ShowSetupDialog(sf), DialogAccept);
    EXPECT_EQ(shownKey, QStringLiteral("old_key"));
    EXPECT_EQ(sf.PublicKey, QStringLiteral("new_key"));
    EXPECT_EQ(sf.IniURL, QStringLiteral("a.example/s.php"));
    // An empty log means neither dialog raised a box of its own while being filled or accepted.
    EXPECT_TRUE(dialogBoxes.log.empty());

    // Without dialogs (never in the program) the answer is cancel, not a crash.
    GuiUi bare;
    EXPECT_EQ(bare.ShowLoginDialog(lf), DialogCancel);
}

} // namespace
} // namespace tovek::test
