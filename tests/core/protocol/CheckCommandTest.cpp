/*
 * Runs the built tovekctl check command as a child process against a ReferenceServer started for
 * each test. Each case writes a site.ini profile into a temporary folder with SaveProfile, passes
 * its path and login options to check, and inspects the exit code, standard output and standard
 * error. Success prints the server's settings, the login's user and grade, and a quota line, with
 * exit code 0. Known failures print the client's message on standard error with code 1, and a
 * missing --password gives code 2.
 */
#include "core/app/ProfileStore.h"
#include "tests/support/ReferenceServer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

// The path is fixed at build time from TOVEK_BINARY_DIR.
const QString Program = QStringLiteral(TOVEK_BINARY_DIR "/bin/tovekctl");

struct CheckRun {
    // -1 stands for a run that did not exit normally.
    int exitCode = -1;
    QString out;
    QString err;
};

// tovekctl check against a fresh reference server, with a profile written as the client does.
class CheckCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping keeps the suite usable in builds without the command-line tool.
        if (!QFile::exists(Program))
            GTEST_SKIP() << "tovekctl is not built";
        ASSERT_TRUE(server.Start()) << server.lastError().toStdString();
    }

    QString WriteProfile(const QString &key, const QString &iniUrl, bool self = false)
    {
        Profile p;
        p.ProfileName = QStringLiteral("site");
        p.IniFileName = QStringLiteral("site.ini");
        p.PublicKey = key;
        p.IniURL = iniUrl;
        p.SelfEncryption = self;
        QFile::remove(dir.filePath(p.IniFileName)); // empty values would keep the old ones
        EXPECT_TRUE(SaveProfile(dir.path(), p, true));
        return dir.filePath(p.IniFileName);
    }

    CheckRun Check(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A UTF-8 locale, so non-ASCII messages come out in UTF-8 and match the fromUtf8 decoding
        // below.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        p.start(Program, QStringList{QStringLiteral("check")} + args);
        // No timeout, so a hang blocks the test instead of failing it.
        p.waitForFinished(-1);
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()),
                QString::fromUtf8(p.readAllStandardError())};
    }

    ReferenceServer server;
    QTemporaryDir dir;
};

TEST_F(CheckCommand, ReportsSettingsGradeAndQuota)
{
    // Both the AES and the self-encryption setting of the profile must give the same result.
    for (const bool self : {false, true}) {
        SCOPED_TRACE(self ? "self mode" : "AES mode");
        const QString profile = WriteProfile(QStringLiteral("coral_fjord"), server.IniUrl(), self);
        // Without --user the check logs in as admin, as the output line shows.
        const CheckRun admin =
            Check({profile, QStringLiteral("--password"), QStringLiteral("tv123")});
        EXPECT_EQ(admin.exitCode, 0) << admin.err.toStdString();
        EXPECT_TRUE(admin.out.contains(QStringLiteral("  URL_MAIN=") + server.BaseUrl()));
        EXPECT_TRUE(admin.out.contains(QStringLiteral("Login: admin, grade 10")));
        EXPECT_TRUE(admin.out.contains(QStringLiteral("Quota: 0 bytes/무제한")));
    }
    const QString profile = WriteProfile(QStringLiteral("coral_fjord"), server.IniUrl());
    // The reference server gives user1 grade 0 and a 10 MB quota.
    const CheckRun user = Check({profile, QStringLiteral("--user"), QStringLiteral("user1"),
                                 QStringLiteral("--password"), QStringLiteral("pass1")});
    EXPECT_EQ(user.exitCode, 0) << user.err.toStdString();
    EXPECT_TRUE(user.out.contains(QStringLiteral("Login: user1, grade 0")));
    EXPECT_TRUE(user.out.contains(QStringLiteral("Quota: 0 bytes/10.00 MB")));
}

TEST_F(CheckCommand, ProblemsPrintTheClientsMessage)
{
    struct Case {
        const char *name;
        QString key;
        QString iniUrl;
        QStringList extra;
        QString message;
    };
    // In the wrong-key case the password tv1234 is also wrong for admin, yet the key message is
    // expected, so the key is checked first. The missing-settings case points the URL at a script
    // name the server lacks, and the last case has no URL at all.
    const Case cases[] = {
        {"wrong key",
         QStringLiteral("other_key"),
         server.IniUrl(),
         {},
         QStringLiteral("서버에 설정된 128비트 암호키와 일치하지 않습니다!")},
        {"wrong password",
         QStringLiteral("coral_fjord"),
         server.IniUrl(),
         {QStringLiteral("--user"), QStringLiteral("user1")},
         QStringLiteral("사용자 암호가 일치하지 않습니다!")},
        {"no settings script there",
         QStringLiteral("coral_fjord"),
         server.IniUrl().replace(QStringLiteral("quorvin.php"), QStringLiteral("missing.php")),
         {},
         QStringLiteral("웹하드 서버로 부터 설정 파일을 가져오는데 실패 했습니다!\n\n설정 주소를 "
                        "확인해 주십시요!")},
        {"no address in the profile",
         QStringLiteral("coral_fjord"),
         QString(),
         {},
         QStringLiteral("서버 설정이 되어 있지 않습니다.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString profile = WriteProfile(c.key, c.iniUrl);
        const CheckRun r =
            Check(QStringList{profile} + c.extra +
                  QStringList{QStringLiteral("--password"), QStringLiteral("tv1234")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
        // A failed check prints no login line.
        EXPECT_FALSE(r.out.contains(QStringLiteral("Login:")));
    }

    // Without --password the command stops with exit code 2 and names the missing option.
    const CheckRun usage = Check({WriteProfile(QStringLiteral("k"), server.IniUrl())});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_TRUE(usage.err.contains(QStringLiteral("--password")));
}

} // namespace
} // namespace tovek::test
