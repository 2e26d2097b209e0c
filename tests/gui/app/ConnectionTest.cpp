/*
 * Drives the main window's connection flow against one ReferenceServer shared by the whole suite,
 * with a scripted person answering every dialog and box. Each test writes a "tovek" profile into a
 * temporary program folder, or leaves it missing, then opens the window with automatic connection
 * turned off. It calls StartConnection, btnSetupClick, Logout or close directly. Those calls
 * return only after the whole scripted exchange, so the tests can check the recorded event list,
 * caption, status panels, Session state and files on disk straight afterwards. Dialogs left
 * unscripted are cancelled, which is how the tests end retry loops.
 */
#include "gui/app/TfrmMain.h"

#include "core/app/ProfileStore.h"
#include "core/protocol/Session.h"
#include "tests/gui/app/ScriptedWindowUi.h"
#include "tests/support/FileHelpers.h"
#include "tests/support/ReferenceServer.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

// Caption expected after a successful login.
const QString kConnected = QStringLiteral("Tarvix 웹하드 Standard Version 1.1.1");
// Text of the info box shown when the profile key does not match the server.
const QString kWrongKey = QStringLiteral("서버에 설정된 128비트 암호키와 일치하지 않습니다!");
// Text of the info box shown for a wrong user password.
const QString kWrongPassword = QStringLiteral("사용자 암호가 일치하지 않습니다!");

// The main window of a client whose program folder holds one profile "tovek" pointing at
// the reference server (or wherever a test says), with a scripted person in front of it.
class MainWindowConnection : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The server is started once per suite; every test in the suite fails in SetUp if it is
        // not running.
        server = new ReferenceServer;
        ASSERT_TRUE(server->Start()) << server->lastError().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(server && server->IsRunning());
        // The trailing slash matters: the tests build file paths by plain concatenation onto
        // folder.
        folder = dir.path() + QLatin1Char('/');
    }

    void WriteProfile(const QString &key, const QString &iniUrl,
                      const QString &user = QStringLiteral("admin"))
    {
        Profile p;
        p.ProfileName = QStringLiteral("tovek");
        p.IniFileName = QStringLiteral("tovek.ini");
        p.PublicKey = key;
        p.IniURL = iniUrl;
        p.UserID = user;
        // Fails the calling test at once if the profile file cannot be written.
        ASSERT_TRUE(SaveProfile(folder, p, true));
    }

    void Open()
    {
        StartContext ctx;
        ctx.exeFolder = folder;
        ctx.exePath = folder + QStringLiteral("tovek");
        window = std::make_unique<TfrmMain>(session, ui, ctx);
        // Left off so that nothing starts before the test has queued its script; each test calls
        // StartConnection itself.
        window->startConnectionOnShow = false;
        // Counts connections that completed, so a test can tell a reconnection from a settings
        // change that made none.
        window->onConnected = [this] { ++connectedCount; };
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // Ordered log of dialogs and boxes the scripted person saw, such as "login", "setup" or
    // "info:" plus the text.
    QStringList &Events() { return ui.script.events; }

    // Shared by every test in the suite and owned by SetUpTestSuite and TearDownTestSuite.
    static ReferenceServer *server;
    QTemporaryDir dir;
    QString folder;
    Session session;
    ScriptedWindowUi ui;
    std::unique_ptr<TfrmMain> window;
    int connectedCount = 0;
};

ReferenceServer *MainWindowConnection::server = nullptr;

TEST_F(MainWindowConnection, AdminLoginSetsCaptionStatusAndAdminControls)
{
    WriteProfile(QStringLiteral("coral_fjord"), server->IniUrl());
    Open();
    ui.script.QueueLogin(QStringLiteral("admin"), QStringLiteral("tv123"));
    window->StartConnection();

    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), kConnected);
    EXPECT_EQ(window->StatusText(PanelConnection), QStringLiteral("연결성공(admin)"));
    EXPECT_FALSE(window->StatusText(PanelQuota).isEmpty());
    // Image4 and the setup button are shown only for the admin user, as the next test checks.
    EXPECT_TRUE(window->Image4->isVisible());
    EXPECT_TRUE(window->btnSetup->isVisible());
    EXPECT_EQ(window->activePane, 2);
    EXPECT_EQ(connectedCount, 1);
    EXPECT_EQ(Events(), (QStringList{QStringLiteral("login"),
                                     QStringLiteral("info:정상적으로 연결되었습니다!")}));
    ASSERT_EQ(ui.script.loginShown.size(), 1u);
    EXPECT_EQ(ui.script.loginShown[0].UserID, QStringLiteral("admin"));
    // The login dialog opens with the profile's user ID but with the password field empty.
    EXPECT_TRUE(ui.script.loginShown[0].Password.isEmpty());
    EXPECT_FALSE(window->IsLoadingShown());
}

TEST_F(MainWindowConnection, OrdinaryUserLosesSetupButton)
{
    WriteProfile(QStringLiteral("coral_fjord"), server->IniUrl(), QStringLiteral("user1"));
    Open();
    ui.script.QueueLogin(QStringLiteral("user1"), QStringLiteral("pass1"));
    window->StartConnection();
    EXPECT_EQ(window->windowTitle(), kConnected);
    EXPECT_EQ(window->StatusText(PanelConnection), QStringLiteral("연결성공(user1)"));
    EXPECT_FALSE(window->btnSetup->isVisible());
    EXPECT_FALSE(window->Image4->isVisible());
}

TEST_F(MainWindowConnection, CancelledSetupClosesTheWindow)
{
    // Without a profile there is no settings address, so the setup dialog comes first. Cancelling
    // it closes the window without saving anything.
    Open(); // no profile file: no settings address
    window->StartConnection();
    EXPECT_EQ(Events(), (QStringList{QStringLiteral("info:서버 설정이 되어 있지 않습니다."),
                                     QStringLiteral("setup")}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(connectedCount, 0);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("tovek.ini")))
        << "nothing saved before a login";
}

TEST_F(MainWindowConnection, WrongKeyOpensSetupThenConnects)
{
    WriteProfile(QStringLiteral("not_the_key"), server->IniUrl());
    Open();
    ui.script.QueueLogin(QStringLiteral("admin"), QStringLiteral("tv123"));
    // Recovery path: the wrong-key info box is followed by setup, then another login with the
    // corrected key.
    ui.script.QueueSetupAccept(QStringLiteral("admin"), QStringLiteral("coral_fjord"),
                               server->IniUrl());
    ui.script.QueueLogin(QStringLiteral("admin"), QStringLiteral("tv123"));
    window->StartConnection();

    EXPECT_EQ(Events(), (QStringList{QStringLiteral("login"), QStringLiteral("info:") + kWrongKey,
                                     QStringLiteral("setup"), QStringLiteral("login"),
                                     QStringLiteral("info:정상적으로 연결되었습니다!")}));
    EXPECT_EQ(window->windowTitle(), kConnected);
    ASSERT_EQ(ui.script.setupShown.size(), 1u);
    // The setup dialog is pre-filled with the key that failed, not with an empty field.
    EXPECT_EQ(ui.script.setupShown[0].PublicKey, QStringLiteral("not_the_key"));
}

TEST_F(MainWindowConnection, WrongPasswordAsksAgainAndCancelEnds)
{
    WriteProfile(QStringLiteral("coral_fjord"), server->IniUrl());
    Open();
    ui.script.QueueLogin(QStringLiteral("admin"), QStringLiteral("wrong"));
    // After a wrong password the login dialog comes back. Cancelling it closes the window and
    // leaves the session logged out.
    window->StartConnection(); // the second login dialog is unscripted: cancel

    EXPECT_EQ(Events(),
              (QStringList{QStringLiteral("login"), QStringLiteral("info:") + kWrongPassword,
                           QStringLiteral("login")}));
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(session.login.LoggedIn);
}

TEST_F(MainWindowConnection, LogoutSavesAndEmptiesTheView)
{
    WriteProfile(QStringLiteral("coral_fjord"), server->IniUrl());
    Open();
    ui.script.QueueLogin(QStringLiteral("admin"), QStringLiteral("tv123"));
    window->StartConnection();
    ASSERT_TRUE(session.login.LoggedIn);
    // Deleting the saved profile means any file found later was written by the code under test.
    QFile::remove(folder + QStringLiteral("tovek.ini"));

    // Closing the question without Yes changes nothing.
    ui.script.yesAnswers = {false};
    window->Logout();
    EXPECT_TRUE(session.login.LoggedIn);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("tovek.ini")));

    ui.script.yesAnswers = {true};
    // Clears the panel so the next check proves that logout refills it with the local folder path.
    window->SetStatusText(PanelLocalFolder, QString());
    window->Logout();
    EXPECT_FALSE(session.login.LoggedIn);
    EXPECT_TRUE(session.profile.ProfileName.isEmpty());
    EXPECT_EQ(session.login.MaxLevel, 0);
    EXPECT_EQ(window->StatusText(PanelLocalFolder), window->LocalFolder());
    // The profile is written before the login state is cleared, which would otherwise leave
    // nothing to save.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("tovek.ini")))
        << "saved while still logged in";
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowConnection, TestServerModeWritesNothing)
{
    Open(); // no profile: the setup dialog comes first
    // The last two arguments select test-server mode in the scripted setup answer.
    ui.script.QueueSetupAccept(QStringLiteral("admin"), QStringLiteral("coral_fjord"),
                               server->IniUrl(), false, true);
    ui.script.QueueLogin([](LoginFields &f) {
        // The login dialog comes pre-filled with the test server's password.
        return f.Password == QStringLiteral("tv123") ? DialogAccept : DialogCancel;
    });
    window->StartConnection();
    ASSERT_TRUE(session.login.LoggedIn);
    ASSERT_TRUE(session.login.TestServerMode);

    const QByteArray publicInf = ReadFile(folder + QStringLiteral("public.inf"));
    // Changes a value that a normal close would persist, to show that test-server mode does not
    // write public.inf.
    session.global.VersionCheckTime = 99;
    window->close();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("tovek.ini")));
    EXPECT_EQ(ReadFile(folder + QStringLiteral("public.inf")), publicInf);

    // Logging out in test-server mode writes nothing either.
    window->show();
    ui.script.yesAnswers = {true};
    window->Logout();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("tovek.ini")));
    EXPECT_EQ(ReadFile(folder + QStringLiteral("public.inf")), publicInf);
}

TEST_F(MainWindowConnection, ClosingAfterLoginSavesTheProfile)
{
    WriteProfile(QStringLiteral("coral_fjord"), server->IniUrl());
    Open();
    ui.script.QueueLogin(QStringLiteral("admin"), QStringLiteral("tv123"));
    window->StartConnection();
    // Removed so that the reload below shows what close itself wrote.
    QFile::remove(folder + QStringLiteral("tovek.ini"));
    window->close();
    Profile back;
    back.IniFileName = QStringLiteral("tovek.ini");
    LoadProfile(folder, back);
    EXPECT_EQ(back.IniURL, server->IniUrl());
    EXPECT_EQ(back.PublicKey, QStringLiteral("coral_fjord"));
}

TEST_F(MainWindowConnection, SetupButton)
{
    WriteProfile(QStringLiteral("coral_fjord"), server->IniUrl());
    Open();
    ui.script.QueueLogin(QStringLiteral("admin"), QStringLiteral("tv123"));
    window->StartConnection();
    ASSERT_EQ(connectedCount, 1);
    Events().clear();

    // Unchanged settings: no reconnection.
    ui.script.QueueSetupResult(DialogAccept);
    // Accepting setup with unchanged fields must not reconnect: the count stays at 1 and only the
    // setup dialog appears.
    window->btnSetupClick();
    EXPECT_EQ(Events(), QStringList{QStringLiteral("setup")});
    EXPECT_EQ(connectedCount, 1);
    EXPECT_TRUE(window->isVisible());

    // A changed user: saved, view reset, a new login.
    Events().clear();
    ui.script.QueueSetupAccept(QStringLiteral("user1"), QStringLiteral("coral_fjord"),
                               server->IniUrl());
    ui.script.QueueLogin(QStringLiteral("user1"), QStringLiteral("pass1"));
    window->btnSetupClick();
    EXPECT_EQ(Events(), (QStringList{QStringLiteral("setup"), QStringLiteral("login"),
                                     QStringLiteral("info:정상적으로 연결되었습니다!")}));
    EXPECT_EQ(connectedCount, 2);
    EXPECT_EQ(window->StatusText(PanelConnection), QStringLiteral("연결성공(user1)"));
    EXPECT_FALSE(window->btnSetup->isVisible());

    // A click on the setup button while a connection runs does nothing.
    Events().clear();
    ui.script.QueueSetupAccept(QStringLiteral("admin"), QStringLiteral("coral_fjord"),
                               server->IniUrl());
    // This login callback clicks setup again while the connection is still running. The event list
    // must show no second setup dialog, so the click is ignored.
    ui.script.QueueLogin([this](LoginFields &f) {
        window->btnSetupClick();
        f.UserID = QStringLiteral("admin");
        f.Password = QStringLiteral("tv123");
        return DialogAccept;
    });
    window->btnSetupClick();
    EXPECT_EQ(Events(), (QStringList{QStringLiteral("setup"), QStringLiteral("login"),
                                     QStringLiteral("info:정상적으로 연결되었습니다!")}));

    // A reconnection given up closes the window.
    ui.script.QueueSetupAccept(QStringLiteral("user1"), QStringLiteral("coral_fjord"),
                               server->IniUrl());
    // A changed user forces a new login; cancelling it closes the window.
    window->btnSetupClick(); // the login dialog is unscripted: cancel
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace tovek::test
