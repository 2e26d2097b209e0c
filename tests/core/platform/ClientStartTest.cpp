/*
 * Runs the client's start and close steps in a temporary program folder and checks the files they
 * leave. The fixture writes an executable file and can join other files onto it with TMaker, then
 * points exe at the joined copy. Start parses the arguments and hands them, with the exe path and
 * folder, to PrepareSession, which fills the shared Session and records any dialogs in ScriptedUi.
 * Global settings are kept in public.inf and profiles in their own ini files. The tests show which
 * start picks which profile, when a joined profile file is extracted and removed, and when
 * SaveOnClose writes anything back.
 */
#include "core/platform/ClientStart.h"

#include "core/app/ProfileStore.h"
#include "core/app/SettingsBlock.h"
#include "core/protocol/Session.h"
#include "tests/support/FileHelpers.h"
#include "tests/support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

// A program folder with a stand-in executable, as the client finds itself at start.
class ClientStartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The trailing slash lets every path below be built by appending a bare file name.
        folder = dir.path() + QLatin1Char('/');
        exe = folder + QStringLiteral("tovek");
        // A plain file of filler bytes at exe, so TMaker has a body to join files onto.
        WriteFile(exe, QByteArray(3000, 'E'));
    }

    QString LastUsed() const
    {
        // Reads the folder's global settings afresh, so the result shows what was written to disk,
        // not what the session holds.
        GlobalSettings g;
        LoadGlobalSettings(folder, g);
        return g.LastUseWebHard;
    }

    // A profile file written the way the client writes one.
    void MakeProfile(const QString &name, const QString &user, const QString &url)
    {
        Profile p;
        p.ProfileName = name;
        p.IniFileName = name + QStringLiteral(".ini");
        p.UserID = user;
        p.IniURL = url;
        p.PublicKey = QStringLiteral("server_key");
        // An ASSERT here ends only this helper, not the test that called it.
        ASSERT_TRUE(SaveProfile(folder, p, true));
    }

    // Joins files of another folder onto the stand-in executable; the joined copy is then the
    // program that starts.
    void JoinOntoExe(const QString &sourceFolder, const QStringList &names)
    {
        TMaker maker;
        maker.sourcePath = exe;
        for (const QString &name : names)
            maker.files << sourceFolder + name;
        maker.outputPath = folder + QStringLiteral("tovek2");
        ASSERT_TRUE(maker.Make()) << maker.lastError.toStdString();
        // Later Start calls run the joined copy, so the start finds the files appended to it.
        exe = maker.outputPath;
    }

    StartState Start(const QStringList &args)
    {
        // session and ui are fixture members, so several Start calls in one test build on the same
        // objects.
        StartContext ctx{exe, folder, ParseCommandLine(args)};
        return PrepareSession(session, ctx, ui);
    }

    QTemporaryDir dir;
    QString folder, exe;
    Session session;
    ScriptedUi ui;
};

TEST_F(ClientStartTest, FirstStartWithoutAnythingChoosesTovek)
{
    // The folder starts without public.inf, so this is a first start.
    ASSERT_FALSE(QFile::exists(folder + QStringLiteral("public.inf")));
    const StartState state = Start({});
    EXPECT_FALSE(state.extracted);
    EXPECT_EQ(session.profile.ProfileName, QStringLiteral("tovek"));
    EXPECT_EQ(session.profile.IniFileName, QStringLiteral("tovek.ini"));
    EXPECT_EQ(session.profile.UserID, QStringLiteral("admin"));
    EXPECT_TRUE(session.profile.PublicKey.isEmpty()) << "no profile file: the key is asked for";
    // The start writes global settings at once, but writes no profile file for the default
    // profile.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("public.inf")));
    EXPECT_EQ(LastUsed(), QStringLiteral("tovek"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("tovek.ini")));
    EXPECT_EQ(session.exeFolder, folder);
    EXPECT_FALSE(session.login.LoggedIn);
    EXPECT_TRUE(session.config.UTF8);
    // No dialog was shown along the way.
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(ClientStartTest, ProfileChoice)
{
    // Two profiles are on disk, with home as last used, and each case shows where the start takes
    // each field from.
    MakeProfile(QStringLiteral("work"), QStringLiteral("kim"), QStringLiteral("a.example/s.php"));
    MakeProfile(QStringLiteral("home"), QStringLiteral("lee"), QStringLiteral("b.example/s.php"));
    GlobalSettings g;
    g.LastUseWebHard = QStringLiteral("home");
    ASSERT_TRUE(SaveGlobalSettings(folder, g));

    // Arguments go by position. With none, the last-used profile is taken; the first names the
    // profile; a second replaces its user ID; a third sets the service name. An empty second
    // argument keeps the profile's own user, as in the svc1 case.
    struct Case {
        QStringList args;
        QString profile, user, url, service;
    } cases[] = {
        {{}, QStringLiteral("home"), QStringLiteral("lee"), QStringLiteral("b.example/s.php"), {}},
        {{QStringLiteral("work")},
         QStringLiteral("work"),
         QStringLiteral("kim"),
         QStringLiteral("a.example/s.php"),
         {}},
        {{QStringLiteral("work"), QStringLiteral("park")},
         QStringLiteral("work"),
         QStringLiteral("park"),
         QStringLiteral("a.example/s.php"),
         {}},
        {{QStringLiteral("work"), QString(), QStringLiteral("svc1")},
         QStringLiteral("work"),
         QStringLiteral("kim"),
         QStringLiteral("a.example/s.php"),
         QStringLiteral("svc1")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(',')).toStdString());
        // Each start follows the one before, as public.inf remembers the last profile.
        g.LastUseWebHard = QStringLiteral("home");
        ASSERT_TRUE(SaveGlobalSettings(folder, g));
        Start(c.args);
        EXPECT_EQ(session.profile.ProfileName, c.profile);
        EXPECT_EQ(session.profile.UserID, c.user);
        EXPECT_EQ(session.profile.IniURL, c.url);
        // Each case reads its key from the profile file written above.
        EXPECT_EQ(session.profile.PublicKey, QStringLiteral("server_key"));
        EXPECT_EQ(session.login.ServiceName, c.service);
        // The chosen profile is written back as last used, changing home to work in three cases.
        EXPECT_EQ(LastUsed(), c.profile);
    }
}

TEST_F(ClientStartTest, JoinedProfileIsReadAndItsFileRemoved)
{
    // The distributor's profile, joined onto the executable.
    QTemporaryDir prepared;
    const QString preparedFolder = prepared.path() + QLatin1Char('/');
    {
        Profile p;
        p.ProfileName = QStringLiteral("tovek");
        p.IniFileName = QStringLiteral("tovek.ini");
        p.UserID = QStringLiteral("joined_user");
        p.IniURL = QStringLiteral("joined.example/quorvin.php");
        p.PublicKey = QStringLiteral("joined_key");
        ASSERT_TRUE(SaveProfile(preparedFolder, p, true));
        WriteFile(preparedFolder + QStringLiteral("extra.txt"), "kept");
    }
    // ASSERT_NO_FATAL_FAILURE stops the test if an assertion inside the helper failed, which on
    // its own would only leave the helper.
    ASSERT_NO_FATAL_FAILURE(
        JoinOntoExe(preparedFolder, {QStringLiteral("tovek.ini"), QStringLiteral("extra.txt")}));
    // An older file of the same name beside the program is replaced by the joined one.
    MakeProfile(QStringLiteral("tovek"), QStringLiteral("stale"), QStringLiteral("old/x.php"));

    // With no arguments the default profile tovek is chosen, matching the joined tovek.ini. Its
    // values win over the stale file beside the program, and that file is gone afterwards, while
    // extra.txt, which is no profile, is left in place.
    const StartState state = Start({});
    EXPECT_TRUE(state.extracted);
    EXPECT_TRUE(state.profileFileRemoved);
    EXPECT_EQ(session.profile.UserID, QStringLiteral("joined_user"));
    EXPECT_EQ(session.profile.IniURL, QStringLiteral("joined.example/quorvin.php"));
    EXPECT_EQ(session.profile.PublicKey, QStringLiteral("joined_key"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("tovek.ini")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("extra.txt")));
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(ClientStartTest, JoinedFileOfAnotherProfileStays)
{
    QTemporaryDir prepared;
    const QString preparedFolder = prepared.path() + QLatin1Char('/');
    Profile p;
    p.ProfileName = QStringLiteral("tovek");
    p.IniFileName = QStringLiteral("tovek.ini");
    ASSERT_TRUE(SaveProfile(preparedFolder, p, true));
    ASSERT_NO_FATAL_FAILURE(JoinOntoExe(preparedFolder, {QStringLiteral("tovek.ini")}));

    // The start picks work, so the extracted tovek.ini is not the chosen profile's file and stays
    // on disk.
    Start({QStringLiteral("work")});
    EXPECT_EQ(session.profile.ProfileName, QStringLiteral("work"));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("tovek.ini")));
}

TEST_F(ClientStartTest, CloseSavesUnlessTestServerMode)
{
    // No work.ini exists here, so the session starts from defaults under that name.
    Start({QStringLiteral("work")});
    session.profile.IniURL = QStringLiteral("x.example/s.php");
    // The login is set by hand, since without it the close writes no profile, as the last test
    // shows.
    session.login.LoggedIn = true;

    session.login.TestServerMode = true;
    const QByteArray publicInf = ReadFile(folder + QStringLiteral("public.inf"));
    // Copied before VersionCheckTime changes, so the 12345 later read into it can only come from
    // the file.
    GlobalSettings changed = session.global;
    session.global.VersionCheckTime = 12345;
    // In test server mode the close writes neither file: no work.ini appears and public.inf keeps
    // its exact bytes.
    SaveOnClose(session);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("work.ini")));
    QFile f(folder + QStringLiteral("public.inf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), publicInf);
    f.close();

    session.login.TestServerMode = false;
    // Same session with test mode off: now both the profile and the global settings are written.
    SaveOnClose(session);
    Profile back;
    back.IniFileName = QStringLiteral("work.ini");
    LoadProfile(folder, back);
    EXPECT_EQ(back.IniURL, QStringLiteral("x.example/s.php"));
    // Loading over the copy replaces its values with those on disk.
    LoadGlobalSettings(folder, changed);
    EXPECT_EQ(changed.VersionCheckTime, 12345);
    EXPECT_EQ(changed.LastUseWebHard, QStringLiteral("work"));
}

TEST_F(ClientStartTest, CloseBeforeLoginCreatesNoProfile)
{
    Start({});
    // Not logged in, so the close writes no profile, and the last-used name stays what the start
    // recorded.
    SaveOnClose(session);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("tovek.ini")));
    EXPECT_EQ(LastUsed(), QStringLiteral("tovek"));
}

} // namespace
} // namespace tovek::test
