/*
 * Drives the whole connect cycle (Connect, SwitchUser, Logout and SetupButtonClick) against a live
 * ReferenceServer or an HttpRecorder. The session `s` carries the profile, fetched config and
 * login state from one call to the next. ScriptedConnectUi answers each dialog from its queue in
 * order, and records every dialog and message in `events`, which the tests compare as an exact
 * sequence. Whenever nothing is queued, the expectations show the dialog ending as cancelled, so a
 * flow that asks for one more dialog than scripted ends in SetupCancelled or LoginCancelled.
 */
#include "core/protocol/Connect.h"

#include "core/app/BuildSettings.h"
#include "core/app/ProfileStore.h"
#include "core/crypto/TextCipher.h"
#include "core/protocol/Login.h"
#include "core/protocol/ServerCommand.h"
#include "core/protocol/Session.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/ReferenceServer.h"
#include "tests/support/ScriptedConnectUi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

const QString WrongKey = QStringLiteral("서버에 설정된 128비트 암호키와 일치하지 않습니다!");
const QString WrongPassword = QStringLiteral("사용자 암호가 일치하지 않습니다!");
const QString Connected = QStringLiteral("정상적으로 연결되었습니다!");

// Administrator password built into the program's settings, read as Latin-1, so that tests log in
// with the same value that test-server mode fills in by itself.
QString AdminPassword()
{
    return QString::fromLatin1(BuildSettings::TestServerPassword);
}

// A fresh reference server, a profile "tovek" in an empty program folder pointing at it,
// and the scripted main window.
class ConnectFlow : public ::testing::Test
{
protected:
    // The server must be running before IniUrl() is read. `exeFolder` gets a trailing slash
    // because profile file names are joined straight onto it.
    void SetUp() override
    {
        ASSERT_TRUE(server.Start()) << server.lastError().toStdString();
        s.exeFolder = dir.path() + QLatin1Char('/');
        s.profile.ProfileName = QStringLiteral("tovek");
        s.profile.IniFileName = QStringLiteral("tovek.ini");
        s.profile.IniURL = server.IniUrl();
    }
    // Lists only files in the program folder. Tests use it to tell whether a profile .ini was
    // written, since the folder starts empty.
    QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files); }

    ReferenceServer server;
    QTemporaryDir dir;
    Session s;
    ScriptedConnectUi ui;
};

TEST_F(ConnectFlow, AdministratorLogsInInBothCipherModes)
{
    // Both passes reuse the fixture session `s`, so the second Connect starts from the first
    // pass's logged-in state. Each pass gets a fresh `ui`, so `events` and `loginShown` hold only
    // that pass.
    for (const bool self : {false, true}) {
        SCOPED_TRACE(self ? "self mode" : "AES mode");
        ScriptedConnectUi ui;
        s.profile.SelfEncryption = self;
        ui.QueueLogin(QStringLiteral("admin"), AdminPassword());
        ASSERT_EQ(Connect(s, ui), ConnectResult::LoggedIn) << ui.events.join(u'|').toStdString();

        // A plain successful Connect shows no message box, only the login dialog. The connected
        // notice appears only when SetupButtonClick reconnects.
        EXPECT_EQ(ui.events, QStringList{QStringLiteral("login")});
        EXPECT_TRUE(s.login.LoggedIn);
        EXPECT_TRUE(s.login.SettingsReady);
        EXPECT_EQ(s.login.MaxLevel, 10);
        EXPECT_EQ(ui.image4Visible, true);
        EXPECT_EQ(ui.setupButtonVisible, true);
        EXPECT_EQ(ui.status[PanelConnection], QStringLiteral("연결성공(admin)"));
        // Used space over limit; the administrator's limit shows as the unlimited text.
        EXPECT_EQ(ui.status[PanelQuota], QStringLiteral("0 bytes/무제한"));
        EXPECT_EQ(ui.caption, QStringLiteral("Tarvix 웹하드 Standard Version - tovek.ini"));
        EXPECT_EQ(s.config.TRANS_METHOD, QStringLiteral("POST"));
        EXPECT_EQ(s.config.URL_MAIN, server.BaseUrl());

        // The dialog was filled from the profile: the only profile is the current one.
        ASSERT_EQ(ui.loginShown.size(), 1u);
        EXPECT_EQ(ui.loginShown[0].profiles, QStringList{QStringLiteral("tovek")});
        EXPECT_EQ(ui.loginShown[0].selectedProfile, 0);
        EXPECT_EQ(ui.loginShown[0].UserID, QStringLiteral("admin"));
        // Outside test-server mode the password is never prefilled; compare
        // TestServerModeFillsThePassword.
        EXPECT_TRUE(ui.loginShown[0].Password.isEmpty());
    }
}

// The first login fails on the key, and the setup dialog comes up showing the key and address in
// use. The key entered with spaces is accepted, and the second login succeeds with it.
TEST_F(ConnectFlow, WrongKeyOpensTheSetupDialogNext)
{
    s.profile.PublicKey = QStringLiteral("not_the_key");
    ui.QueueLogin(QStringLiteral("admin"), AdminPassword());
    ui.QueueSetupAccept(QStringLiteral("admin"), QStringLiteral("  coral_fjord "), server.IniUrl());
    ui.QueueLogin(QStringLiteral("admin"), AdminPassword());

    ASSERT_EQ(Connect(s, ui), ConnectResult::LoggedIn);
    EXPECT_EQ(ui.events, (QStringList{QStringLiteral("login"), QStringLiteral("info:") + WrongKey,
                                      QStringLiteral("setup"), QStringLiteral("login")}));
    ASSERT_EQ(ui.setupShown.size(), 1u);
    EXPECT_EQ(ui.setupShown[0].PublicKey, QStringLiteral("not_the_key"));
    EXPECT_EQ(ui.setupShown[0].IniURL, server.IniUrl());
    // The key was entered with leading and trailing spaces.
    EXPECT_EQ(s.profile.PublicKey, QStringLiteral("coral_fjord")); // read back trimmed
}

// Each login error shows its message and then the login dialog again. Cancelling that second
// showing ends Connect with LoginCancelled and no login.
TEST_F(ConnectFlow, LoginErrorsOpenTheLoginDialogAgain)
{
    struct Case {
        const char *name;
        QString user;
        QString password;
        QString message;
    };
    const Case cases[] = {
        {"wrong password", QStringLiteral("admin"), QStringLiteral("wrong"), WrongPassword},
        {"unknown user", QStringLiteral("nobody"), QStringLiteral("x"),
         QStringLiteral("존재하지 않는 사용자 입니다.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedConnectUi ui;
        ui.QueueLogin(c.user, c.password);
        // Answers the second showing of the login dialog.
        ui.QueueLoginResult(DialogCancel);
        EXPECT_EQ(Connect(s, ui), ConnectResult::LoginCancelled);
        EXPECT_EQ(ui.events,
                  (QStringList{QStringLiteral("login"), QStringLiteral("info:") + c.message,
                               QStringLiteral("login")}));
        EXPECT_FALSE(s.login.LoggedIn);
        // The second showing offers what was typed.
        ASSERT_EQ(ui.loginShown.size(), 2u);
        EXPECT_EQ(ui.loginShown[1].UserID, c.user);
    }
}

// With the server reporting no AES support, the message arrives as a box, not as an event. The
// scripted setup switches to self encryption, and the next login succeeds.
TEST_F(ConnectFlow, ServerWithoutMcryptSendsTheUserToSetup)
{
    ASSERT_TRUE(server.SetConfig(QStringLiteral("aes_available"), QStringLiteral("false")));
    ui.QueueLogin(QStringLiteral("admin"), AdminPassword());
    ui.QueueSetup([](SetupFields &f) {
        f.SelfEncryption = true;
        return DialogAccept;
    });
    ui.QueueLogin(QStringLiteral("admin"), AdminPassword());
    ASSERT_EQ(Connect(s, ui), ConnectResult::LoggedIn);
    EXPECT_TRUE(ui.boxes.Saw(
        QStringLiteral("PHP에 mcrypt 확장모듈이 설치되어 있지 않습니다. (보안중요모듈)")));
    EXPECT_TRUE(s.profile.SelfEncryption);
}

// The first Connect runs as user1, an ordinary account, so the grade stays 0 and the setup button
// is hidden.
TEST_F(ConnectFlow, SettingsProblemsLeadToTheSetupDialog)
{
    // No address at all: the notice, then the setup dialog, whose address is then used.
    s.profile.IniURL.clear();
    ui.QueueSetupAccept(QStringLiteral("user1"), QStringLiteral("coral_fjord"), server.IniUrl());
    ui.QueueLogin(QStringLiteral("user1"), QStringLiteral("pass1"));
    ASSERT_EQ(Connect(s, ui), ConnectResult::LoggedIn);
    EXPECT_EQ(ui.events.first(), QStringLiteral("info:서버 설정이 되어 있지 않습니다."));
    EXPECT_EQ(s.login.MaxLevel, 0);
    EXPECT_EQ(ui.setupButtonVisible, false);
    // Connect never touched this control for a non-administrator.
    EXPECT_FALSE(ui.image4Visible.has_value()); // left as it was
    // user1's limit as kept by the reference server, with nothing used yet.
    EXPECT_EQ(ui.status[PanelQuota], QStringLiteral("0 bytes/10.00 MB"));

    // A settings address that answers nothing useful: the fetch message, then setup.
    ScriptedConnectUi again;
    // Points at a page that does not exist on the reference server, so the settings fetch fails.
    s.profile.IniURL =
        server.IniUrl().replace(QStringLiteral("quorvin.php"), QStringLiteral("none.php"));
    // Nothing is queued on `again`, so the setup dialog that follows ends as cancelled.
    EXPECT_EQ(Connect(s, again), ConnectResult::SetupCancelled);
    EXPECT_EQ(
        again.events,
        (QStringList{QStringLiteral("error:웹하드 서버로 부터 설정 파일을 가져오는데 실패 했습니다!"
                                    "\r\n\r\n설정 주소를 확인해 주십시요!"),
                     QStringLiteral("setup")}));
    EXPECT_FALSE(s.login.SettingsReady);
}

TEST_F(ConnectFlow, OtherProfileChosenInTheDialogs)
{
    // tovek.ini was never written, so other.ini is the only profile file in the folder.
    ASSERT_TRUE(CreateProfileFile(s.exeFolder, QStringLiteral("other.ini")));
    // The login dialog picks another profile instead of logging in. Connect loads it and starts
    // over with its settings.
    ui.QueueLogin([](LoginFields &f) {
        f.selectedProfileName = QStringLiteral("other");
        return DialogOtherProfile;
    });
    // The new profile has no address: the notice and the setup dialog follow.
    EXPECT_EQ(Connect(s, ui), ConnectResult::SetupCancelled);
    EXPECT_EQ(s.profile.ProfileName, QStringLiteral("other"));
    EXPECT_EQ(s.profile.IniFileName, QStringLiteral("other.ini"));
    EXPECT_TRUE(s.profile.IniURL.isEmpty());
    ASSERT_EQ(ui.setupShown.size(), 1u);
    // Only "other" is listed, as the current profile at index 0.
    EXPECT_EQ(ui.setupShown[0].profiles, QStringList{QStringLiteral("other")});
    EXPECT_EQ(ui.setupShown[0].selectedProfile, 0);
    EXPECT_EQ(ui.caption, QStringLiteral("Tarvix 웹하드 Standard Version - other.ini"));
}

TEST_F(ConnectFlow, TestServerModeFillsThePassword)
{
    // The last argument turns on test-server mode, as the TestServerMode check below confirms.
    ui.QueueSetupAccept(QStringLiteral("admin"), QStringLiteral("coral_fjord"), server.IniUrl(),
                        false, true);
    // Cancels when the password is empty, so reaching LoggedIn proves the dialog came up already
    // holding the built-in password.
    ui.QueueLogin(
        [](LoginFields &f) { return f.Password.isEmpty() ? DialogCancel : DialogAccept; });
    s.profile.IniURL.clear();
    ASSERT_EQ(Connect(s, ui), ConnectResult::LoggedIn);
    EXPECT_TRUE(s.login.TestServerMode);
    EXPECT_EQ(ui.loginShown.at(0).Password, AdminPassword());
}

// 2147483648 × 2 = 4294967296 bytes, exactly 4 GiB. That is above the 32-bit range, so the quota
// must be carried as 64-bit to show "4.00 GB".
TEST_F(ConnectFlow, KoreanUserIdWithEitherCharacterSet)
{
    ASSERT_GT(
        server.AddUser(QStringLiteral("홍길동"), QStringLiteral("비밀1"), 3, 2147483648LL * 2), 0)
        << server.lastError().toStdString();
    // The same session reconnects in each pass, and the UTF8 flag read from the server's settings
    // must follow each change.
    for (const bool utf8 : {true, false}) {
        SCOPED_TRACE(utf8 ? "UTF8 on" : "UTF8 off");
        ASSERT_TRUE(server.SetConfig(QStringLiteral("utf8"),
                                     utf8 ? QStringLiteral("true") : QStringLiteral("false")));
        ScriptedConnectUi ui;
        ui.QueueLogin(QStringLiteral("홍길동"), QStringLiteral("비밀1"));
        ASSERT_EQ(Connect(s, ui), ConnectResult::LoggedIn) << ui.events.join(u'|').toStdString();
        EXPECT_EQ(s.config.UTF8, utf8);
        EXPECT_EQ(s.login.MaxLevel, 3);
        EXPECT_EQ(ui.status[PanelConnection], QStringLiteral("연결성공(홍길동)"));
        EXPECT_EQ(ui.status[PanelQuota], QStringLiteral("0 bytes/4.00 GB")); // over 2 GiB
    }
}

// MaxLevel is set by Connect from the account that logs in. SwitchUser leaves it, so a switch
// after an administrator login keeps grade 10.
TEST_F(ConnectFlow, MaxLevelFollowsEachConnectButNotSwitchUser)
{
    ui.QueueLogin(QStringLiteral("admin"), AdminPassword());
    ASSERT_EQ(Connect(s, ui), ConnectResult::LoggedIn);
    ASSERT_EQ(s.login.MaxLevel, 10);

    // Continuing as another user keeps the administrator's grade and controls.
    ScriptedConnectUi admin;
    // Each step uses a fresh UI so that its boxes and controls show only what that step did.
    ASSERT_TRUE(SwitchUser(s, admin, QStringLiteral("user1"), QStringLiteral("pass1")));
    EXPECT_EQ(s.login.MaxLevel, 10);
    EXPECT_EQ(s.profile.UserID, QStringLiteral("user1"));
    EXPECT_EQ(admin.boxes.Messages(), QStringList{Connected});
    // After a switch the caption shows the version instead of the profile's file name.
    EXPECT_EQ(admin.caption, QStringLiteral("Tarvix 웹하드 Standard Version 1.1.1"));
    EXPECT_FALSE(admin.setupButtonVisible.has_value());
    // ...and keeps sending it with every command.
    const CommandRequest next =
        BuildCommandRequest(s, QStringLiteral("POST"), "http://h/x.php?mode=A");
    EXPECT_TRUE(AesDecryptText("coral_fjord", BuildSettings::ParamIV, next.formValue)
                    .contains("&user_id=user1&user_pass=pass1&base=1&max_level=10"));

    // A failed switch keeps the login, with the new values already in place.
    ScriptedConnectUi failed;
    EXPECT_FALSE(SwitchUser(s, failed, QStringLiteral("user1"), QStringLiteral("bad")));
    EXPECT_TRUE(s.login.LoggedIn);
    EXPECT_EQ(failed.boxes.Messages(), QStringList{WrongPassword});

    // A new Connect starts from 0 again.
    ScriptedConnectUi fresh;
    fresh.QueueLogin(QStringLiteral("user1"), QStringLiteral("pass1"));
    ASSERT_EQ(Connect(s, fresh), ConnectResult::LoggedIn);
    EXPECT_EQ(s.login.MaxLevel, 0);
    EXPECT_EQ(fresh.setupButtonVisible, false);
}

// Test-server mode runs first because both passes share one folder. In the other order, the
// tovek.ini written by the own-server pass would break the empty-folder check.
TEST_F(ConnectFlow, LogoutSavesOnlyOutsideTestServerMode)
{
    for (const bool testMode : {true, false}) {
        SCOPED_TRACE(testMode ? "test server" : "own server");
        ScriptedConnectUi ui;
        // The previous pass's logout cleared the profile name and file name, so they are set
        // again.
        s.profile.ProfileName = QStringLiteral("tovek");
        s.profile.IniFileName = QStringLiteral("tovek.ini");
        ui.QueueLogin(QStringLiteral("admin"), AdminPassword());
        ASSERT_EQ(Connect(s, ui), ConnectResult::LoggedIn);
        // Forced after Connect, so only the saving rule of Logout depends on it.
        s.login.TestServerMode = testMode;

        // Answers the confirmation box once with No.
        ui.yesAnswers = {false};
        EXPECT_FALSE(Logout(s, ui)); // box closed without Yes: nothing changes
        EXPECT_TRUE(s.login.LoggedIn);
        EXPECT_TRUE(Files().isEmpty());

        ui.yesAnswers = {true};
        EXPECT_TRUE(Logout(s, ui));
        EXPECT_FALSE(s.login.LoggedIn);
        EXPECT_FALSE(s.login.SettingsReady);
        EXPECT_EQ(s.login.MaxLevel, 0);
        EXPECT_TRUE(s.profile.ProfileName.isEmpty());
        EXPECT_TRUE(s.profile.IniFileName.isEmpty());
        // Each pass has a fresh UI, so exactly one window reset per successful logout.
        EXPECT_EQ(ui.resetCount, 1);
        if (testMode)
            EXPECT_TRUE(Files().isEmpty());
        else
            EXPECT_TRUE(Files().contains(QStringLiteral("tovek.ini")));

        // Logged out: a second logout asks nothing.
        EXPECT_FALSE(Logout(s, ui));
    }
}

// SetupButtonClick compares the accepted fields with the current ones. Only a change leads to a
// reset and a new login, and the profile file is written only outside test-server mode.
TEST_F(ConnectFlow, SetupButtonReconnectsOnlyOnChanges)
{
    ui.QueueLogin(QStringLiteral("admin"), AdminPassword());
    ASSERT_EQ(Connect(s, ui), ConnectResult::LoggedIn);

    // Accepted unchanged: nothing saved, no reconnection.
    ScriptedConnectUi same;
    same.QueueSetupResult(DialogAccept);
    SetupOutcome outcome = SetupButtonClick(s, same);
    EXPECT_FALSE(outcome.connected);
    EXPECT_FALSE(outcome.closeWindow);
    EXPECT_EQ(same.events, QStringList{QStringLiteral("setup")});
    EXPECT_TRUE(Files().isEmpty());

    // Changed in test-server mode: reconnects with the new values, writes nothing.
    ScriptedConnectUi changed;
    // Switches to user1 with test-server mode on, so the reconnect logs in as a non-administrator
    // (grade 0).
    changed.QueueSetupAccept(QStringLiteral("user1"), QStringLiteral("coral_fjord"),
                             server.IniUrl(), false, true);
    changed.QueueLogin(QStringLiteral("user1"), QStringLiteral("pass1"));
    outcome = SetupButtonClick(s, changed);
    EXPECT_TRUE(outcome.connected);
    EXPECT_FALSE(outcome.closeWindow);
    EXPECT_EQ(changed.events,
              (QStringList{QStringLiteral("setup"), QStringLiteral("reset"),
                           QStringLiteral("login"), QStringLiteral("info:") + Connected}));
    EXPECT_EQ(s.login.MaxLevel, 0);
    EXPECT_TRUE(Files().isEmpty());

    // Changed outside test mode: saved first; giving up the login closes the program.
    ScriptedConnectUi givesUp;
    // Back to admin with test-server mode off, which again counts as a change.
    givesUp.QueueSetupAccept(QStringLiteral("admin"), QStringLiteral("coral_fjord"),
                             server.IniUrl());
    givesUp.QueueLoginResult(DialogCancel);
    outcome = SetupButtonClick(s, givesUp);
    EXPECT_FALSE(outcome.connected);
    EXPECT_TRUE(outcome.closeWindow);
    EXPECT_TRUE(Files().contains(QStringLiteral("tovek.ini")));
}

// A failed login request is no login, although it carries no error marker.
TEST(ConnectWithoutAnswer, FailedLoginRequestDoesNotLogIn)
{
    HttpRecorder fake;
    // Key=value lines separated by CRLF, naming the transfer method, the base address and the
    // command pages.
    const QByteArray settings = "TRANS_METHOD=POST\r\nURL_MAIN=" + fake.Url("/webhard/") +
                                "\r\nUTF8=ON\r\nURL_GET_FOLDER_LIST=a\r\nURL_GET_FILE_LIST=b\r\n"
                                "URL_GET_CHILD_LIST=c\r\nURL_FILE_POST=d\r\nURL_WH_ORDER=e\r\n"
                                "URL_FILE_DOWNLOAD=f\r\n";
    fake.Queue(HttpRecorder::Reply::Text(settings));
    fake.Queue(HttpRecorder::Reply::Text("", 503));
    QTemporaryDir dir;
    Session s;
    s.exeFolder = dir.path() + QLatin1Char('/');
    s.profile.IniURL = QString::fromLatin1(fake.Url("/webhard/quorvin.php").mid(7));
    ScriptedConnectUi ui;
    ui.QueueLogin(QStringLiteral("admin"), QStringLiteral("pw"));
    EXPECT_EQ(Connect(s, ui), ConnectResult::SetupCancelled); // 3rd request: no settings
    EXPECT_FALSE(s.login.LoggedIn);
    ASSERT_GE(ui.events.size(), 2);
    // events[0] is the login dialog; the transport error is the message right after it.
    EXPECT_EQ(ui.events[1], QStringLiteral("error:전송중 에러가 발생했습니다."));

    // The same for continuing as another user.
    fake.Queue(HttpRecorder::Reply::Text(settings));
    fake.Queue(HttpRecorder::Reply::Text("", 503));
    ScriptedConnectUi admin;
    EXPECT_FALSE(SwitchUser(s, admin, QStringLiteral("user1"), QStringLiteral("pass1")));
    EXPECT_FALSE(s.login.LoggedIn);
    EXPECT_EQ(admin.events, QStringList{QStringLiteral("error:전송중 에러가 발생했습니다.")});
}

} // namespace
} // namespace tovek::test
