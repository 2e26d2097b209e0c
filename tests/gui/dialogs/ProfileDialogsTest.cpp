/*
 * Drives the profile dialogs (new profile, login and setup) as a user would, with a ScriptedUi
 * recording each message box in place of a real one. Modal runs are steered by WhenModal, which
 * queues an action into the next turn of the dialog's own event loop, and by CloseIfStillOpen,
 * which ends a loop the action should have ended. Profiles are .ini files in a temporary folder.
 * The tests check the dialogs' result codes, their focus and the files they leave behind.
 */
#include "core/app/ProfileStore.h"
#include "gui/dialogs/DialogResults.h"
#include "gui/dialogs/TfrmLogin.h"
#include "gui/dialogs/TfrmNewWebHard.h"
#include "gui/dialogs/TfrmSetup.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>

namespace tovek::test {
namespace {

// Writes a minimal name.ini profile. A failed ASSERT_TRUE in a void helper returns only from the
// helper, so the calling test still runs on.
void TouchProfile(const QString &folder, const QString &name)
{
    QFile file(QDir(folder).filePath(name + QStringLiteral(".ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\r\nPublicKey=\r\n");
}

// Runs action once the innermost modal dialog is showing (the next turn of its event loop).
void WhenModal(std::function<void(QWidget *)> action)
{
    // A zero-delay single shot fires only once an event loop turns. Here that is the modal loop of
    // the exec() that follows, so activeModalWidget is that dialog, or the innermost one when
    // calls nest.
    QTimer::singleShot(0, qApp, [action] {
        QWidget *modal = QApplication::activeModalWidget();
        action(modal);
    });
}

// Ends a modal loop the action under test should have ended, so a fault fails the test
// instead of hanging it.
void CloseIfStillOpen(QDialog &dialog)
{
    // Closing with -1 makes the exec() under test return -1 instead of blocking, so its result
    // check fails rather than the test hanging.
    if (dialog.isVisible())
        dialog.done(-1);
}

// The name checks themselves are the core's; here the dialog shows a refusal, stays open
// with the typing box focused, and closes with Accept once a name is taken.
TEST(NewWebHard, ShowsARefusalThenAcceptsANewName)
{
    QTemporaryDir folder;
    // The profile "main" already exists. Typing "Main" is refused, so the name check ignores case.
    TouchProfile(folder.path(), QStringLiteral("main"));
    ScriptedUi ui;
    TfrmNewWebHard dialog(ui, folder.path() + QStringLiteral("/"));
    dialog.show();
    dialog.edtID->setText(QStringLiteral("Main"));
    // Focus is moved to OK first, so the focus check below proves the dialog itself put it back in
    // the ID box.
    dialog.btnOK->setFocus();
    dialog.btnOK->click();
    EXPECT_EQ(ui.Messages(),
              QStringList{QStringLiteral("존재하는 아이디 입니다. 다시 입력해 주십시요!")});
    EXPECT_TRUE(dialog.isVisible()) << "a refused name keeps the dialog open";
    EXPECT_EQ(dialog.focusWidget(), dialog.edtID);
    // Still only main.ini: a refused name creates no file.
    EXPECT_EQ(ListProfileNames(folder.path()).size(), 1);

    ui.Clear();
    dialog.edtID->clear();
    // The spaces and the capital are dropped, so " Team " becomes "team" and team.ini. Return in
    // the box acts as OK.
    QTest::keyClicks(dialog.edtID, QStringLiteral(" Team "));
    QTest::keyClick(dialog.edtID, Qt::Key_Return);
    EXPECT_TRUE(ui.Messages().isEmpty()) << ui.Messages().join(u'|').toStdString();
    EXPECT_EQ(dialog.result(), DialogResult::Accept);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.ProfileName(), QStringLiteral("team"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("team.ini"))));
}

TEST(NewWebHard, ReportsAFileThatCannotBeMade)
{
    // A program folder that is really a file: nothing can be created in it.
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath(QStringLiteral("plain"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ScriptedUi ui;
    // The folder argument is a plain file, so nothing can be created under it. btnOKClick is
    // called directly instead of going through the button.
    TfrmNewWebHard dialog(ui, notAFolder);
    dialog.show();
    dialog.edtID->setText(QStringLiteral("team"));
    dialog.btnOKClick();
    EXPECT_EQ(ui.Messages(),
              QStringList{QStringLiteral(
                  "알수없는 이유로 생성에 실패 하였습니다.\r\n다른 이름을 사용해 주십시요!")});
    EXPECT_TRUE(dialog.isVisible());
}

TEST(NewWebHard, EmptiesTheBoxOnEveryShowingAndCancelsWith50)
{
    QTemporaryDir folder;
    ScriptedUi ui;
    TfrmNewWebHard dialog(ui, folder.path());
    dialog.show();
    dialog.edtID->setText(QStringLiteral("left over"));
    // The box is filled, then the dialog is hidden, so the next exec() shows it again. The check
    // runs inside the modal loop, after the showing has emptied the box.
    dialog.hide();
    WhenModal([&](QWidget *) {
        EXPECT_TRUE(dialog.edtID->text().isEmpty());
        EXPECT_EQ(dialog.focusWidget(), dialog.edtID);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        CloseIfStillOpen(dialog);
    });
    // Escape here and the Cancel button below must give the same NewProfileCancel code.
    EXPECT_EQ(dialog.exec(), DialogResult::NewProfileCancel);
    WhenModal([&](QWidget *) {
        dialog.btnCancel->click();
        CloseIfStillOpen(dialog);
    });
    EXPECT_EQ(dialog.exec(), DialogResult::NewProfileCancel);
}

class LoginDialog : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    ScriptedUi ui;
    // Members are built in declaration order. folder must exist before newWebHard takes its path,
    // and newWebHard must exist before it is handed to login.
    TfrmNewWebHard newWebHard{ui, folder.path()};
    TfrmLogin login{ui, newWebHard};
};

struct LoginCase {
    const char *id;
    const char *password;
    const char *message; // empty: closes with 100
    bool idEmptied;
    bool passwordEmptied;
};

// The two boxes name the case in test lists; a tab is shown as \t to keep the name on one line.
void PrintTo(const LoginCase &c, std::ostream *os)
{
    // A tab becomes the two characters \t, so the printed case name stays on one line.
    const auto quoted = [os](const char *text) {
        *os << '"' << QString::fromUtf8(text).replace(u'\t', QStringLiteral("\\t")).toStdString()
            << '"';
    };
    *os << "id ";
    quoted(c.id);
    *os << " password ";
    quoted(c.password);
}

class LoginCheck : public LoginDialog, public ::testing::WithParamInterface<LoginCase>
{
};

TEST_P(LoginCheck, RefusesBlankFieldsAndTrimsTheRest)
{
    const LoginCase c = GetParam();
    login.SetUserID(QString::fromUtf8(c.id));
    login.SetPassword(QString::fromUtf8(c.password));
    login.show();
    login.btnOK->click();
    // An empty message marks the one case that must be accepted.
    if (*c.message) {
        EXPECT_EQ(ui.Messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(login.edtUserID->text().isEmpty(), c.idEmptied);
        EXPECT_EQ(login.edtUserPass->text().isEmpty(), c.passwordEmptied);
        // Focus goes to the first emptied box: the ID box when both were blank.
        EXPECT_EQ(login.focusWidget(), c.idEmptied ? login.edtUserID : login.edtUserPass);
    } else {
        EXPECT_TRUE(ui.Messages().isEmpty());
        EXPECT_EQ(login.result(), DialogResult::Accept);
        EXPECT_EQ(login.UserID(), QStringLiteral("kim"));
        EXPECT_EQ(login.Password(), QStringLiteral("pw 1"));
    }
}

// A blank "   " ID is emptied while the password stays. " \t " counts as blank too. " kim " and "
// pw 1 " are accepted as "kim" and "pw 1": only the outer spaces are trimmed.
INSTANTIATE_TEST_SUITE_P(
    Fields, LoginCheck,
    ::testing::Values(LoginCase{"   ", "pw", "아이디를 입력해 주십시요!", true, false},
                      LoginCase{"", "", "아이디를 입력해 주십시요!", true, true},
                      LoginCase{"kim", " \t ", "패스워드를 입력해 주십시요!", false, true},
                      LoginCase{" kim ", " pw 1 ", "", false, false}));

TEST_F(LoginDialog, FocusOnShowFollowsTheUserIdBox)
{
    // An empty ID puts focus in the ID box on show. Once an ID is set, focus goes to the password
    // box.
    login.SetUserID(QString());
    login.show();
    EXPECT_EQ(login.focusWidget(), login.edtUserID);
    login.hide();
    login.SetUserID(QStringLiteral("admin"));
    login.show();
    EXPECT_EQ(login.focusWidget(), login.edtUserPass);
}

TEST_F(LoginDialog, PasswordShowsAnAsteriskPerCharacter)
{
    login.SetPassword(QStringLiteral("pw한글"));
    login.show();
    // "pw한글" has four characters, two of them Hangul, and shows four asterisks: one per character,
    // not per byte.
    EXPECT_EQ(login.edtUserPass->displayText(), QStringLiteral("****"));
    EXPECT_EQ(login.Password(), QStringLiteral("pw한글"));
}

TEST_F(LoginDialog, EnterMovesFromIdToPasswordAndThenLogsIn)
{
    login.SetUserID(QStringLiteral("kim"));
    login.show();
    login.edtUserID->setFocus();
    // Return in the ID box only moves focus. The dialog stays open until Return in the password
    // box.
    QTest::keyClick(login.edtUserID, Qt::Key_Return);
    EXPECT_TRUE(login.isVisible()) << "Enter in the ID box must not press a button";
    EXPECT_EQ(login.focusWidget(), login.edtUserPass);
    QTest::keyClicks(login.edtUserPass, QStringLiteral("secret"));
    QTest::keyClick(login.edtUserPass, Qt::Key_Return);
    EXPECT_EQ(login.result(), DialogResult::Accept);
    EXPECT_EQ(login.Password(), QStringLiteral("secret"));
}

TEST_F(LoginDialog, CancelAndEscapeAnswer200)
{
    WhenModal([&](QWidget *) {
        login.btnCancel->click();
        CloseIfStillOpen(login);
    });
    EXPECT_EQ(login.exec(), DialogResult::Cancel);
    WhenModal([&](QWidget *) {
        QTest::keyClick(&login, Qt::Key_Escape);
        CloseIfStillOpen(login);
    });
    EXPECT_EQ(login.exec(), DialogResult::Cancel);
}

TEST_F(LoginDialog, FillingTheListDoesNotCloseButChoosingDoes)
{
    WhenModal([&](QWidget *) {
        // Filling the list while the dialog is modal must not end its loop. Only the index change
        // below does, with OtherProfile.
        login.SetProfiles(
            {QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma")},
            QStringLiteral("beta"));
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(login.SelectedProfile(), QStringLiteral("beta"));
        login.cmbWebHard->setCurrentIndex(2);
        CloseIfStillOpen(login);
    });
    EXPECT_EQ(login.exec(), DialogResult::OtherProfile);
    EXPECT_EQ(login.SelectedProfile(), QStringLiteral("gamma"));

    // Reused: a refill with a name not in the list selects nothing and stays open.
    WhenModal([&](QWidget *) {
        // "Beta" does not match "beta". Unlike the new-profile name check, this selection is
        // case-sensitive, so the index is -1 and nothing is selected.
        login.SetProfiles({QStringLiteral("alpha"), QStringLiteral("beta")},
                          QStringLiteral("Beta"));
        EXPECT_TRUE(login.isVisible());
        EXPECT_EQ(login.cmbWebHard->currentIndex(), -1);
        EXPECT_TRUE(login.SelectedProfile().isEmpty());
        login.cmbWebHard->setCurrentIndex(0);
        CloseIfStillOpen(login);
    });
    EXPECT_EQ(login.exec(), DialogResult::OtherProfile);
    EXPECT_EQ(login.SelectedProfile(), QStringLiteral("alpha"));
}

// The "New" button of both profile dialogs: the new profile goes first, selected, and the
// dialog closes with 150 after the caller was told the name.
TEST_F(LoginDialog, NewProfileBecomesFirstSelectedAndCurrent)
{
    // The setup dialog shares the same newWebHard dialog and ScriptedUi as login.
    TfrmSetup setup(ui, newWebHard);
    struct Case {
        QDialog *dialog;
        QPushButton *newButton;
        std::function<void(NewProfileHandler)> setHandler;
        std::function<void(const QStringList &, const QString &)> fill;
        std::function<QStringList()> names;
        std::function<QString()> selected;
    };
    // One row per dialog, so a single loop runs both dialogs through identical steps through these
    // accessors.
    const Case cases[] = {
        {&login, login.BitBtn1, [&](NewProfileHandler h) { login.SetNewProfileHandler(h); },
         [&](const QStringList &n, const QString &s) { login.SetProfiles(n, s); },
         [&] { return login.Profiles(); }, [&] { return login.SelectedProfile(); }},
        {&setup, setup.BitBtn4, [&](NewProfileHandler h) { setup.SetNewProfileHandler(h); },
         [&](const QStringList &n, const QString &s) { setup.SetProfiles(n, s); },
         [&] { return setup.Profiles(); }, [&] { return setup.SelectedProfile(); }},
    };
    const char *typed[] = {" Team ", "Other"};
    const char *made[] = {"team", "other"};
    TouchProfile(folder.path(), QStringLiteral("main"));
    for (int i = 0; i < 2; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.dialog->windowTitle().toStdString());
        const QString name = QString::fromUtf8(made[i]);
        QStringList handed;
        c.setHandler([&](const QString &n) { handed << n; });
        c.fill({QStringLiteral("main")}, QStringLiteral("main"));
        // The outer action runs in the login or setup loop and queues the inner one. The click
        // then starts newWebHard's nested exec, in whose loop the inner action runs.
        WhenModal([&](QWidget *) {
            WhenModal([&](QWidget *modal) {
                // An ASSERT inside the lambda returns only from the lambda. CloseIfStillOpen on
                // the outer dialog still ends the run.
                ASSERT_EQ(modal, &newWebHard);
                QTest::keyClicks(newWebHard.edtID, QString::fromUtf8(typed[i]));
                QTest::keyClick(newWebHard.edtID, Qt::Key_Return);
                CloseIfStillOpen(newWebHard);
            });
            c.newButton->click();
            CloseIfStillOpen(*c.dialog);
        });
        EXPECT_EQ(c.dialog->exec(), DialogResult::OtherProfile);
        EXPECT_EQ(handed, QStringList{name});
        // The new profile is put ahead of the existing "main", not sorted in.
        EXPECT_EQ(c.names(), (QStringList{name, QStringLiteral("main")}));
        EXPECT_EQ(c.selected(), name);
        EXPECT_TRUE(QFile::exists(folder.filePath(name + QStringLiteral(".ini"))));
    }
}

TEST_F(LoginDialog, CancelledNewProfileChangesNothing)
{
    // After a cancelled new-profile dialog, the handler must not be called, the list is unchanged
    // and login stays open until its own Cancel.
    bool handed = false;
    login.SetNewProfileHandler([&](const QString &) { handed = true; });
    login.SetProfiles({QStringLiteral("main")}, QStringLiteral("main"));
    WhenModal([&](QWidget *) {
        WhenModal([&](QWidget *) {
            newWebHard.btnCancel->click();
            CloseIfStillOpen(newWebHard);
        });
        login.BitBtn1->click();
        EXPECT_TRUE(login.isVisible());
        login.btnCancel->click();
        CloseIfStillOpen(login);
    });
    EXPECT_EQ(login.exec(), DialogResult::Cancel);
    EXPECT_FALSE(handed);
    EXPECT_EQ(login.Profiles(), QStringList{QStringLiteral("main")});
}

} // namespace
} // namespace tovek::test
