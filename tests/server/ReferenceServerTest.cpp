/*
 * Starts the reference server in both modes and fetches its settings script with curl. It then
 * changes two settings while the server runs, checks the next reply, and stops the server to check
 * that its data folder is gone. A second test seeds a user, folders and a file and checks the
 * returned ids and the refusals.
 */
#include "tests/support/ReferenceServer.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>

#include <ostream>

namespace tovek::test {
namespace {

// POSTs wid/wmd to the settings script with curl; returns the body.
QString FetchSettings(const ReferenceServer &s)
{
    const QByteArray wid = "TOVEKID";
    // wmd is the hex MD5 digest of wid and is sent alongside it as a second form field.
    const QByteArray wmd = QCryptographicHash::hash(wid, QCryptographicHash::Md5).toHex();
    QProcess curl;
    curl.start(QStringLiteral("curl"),
               {QStringLiteral("-s"), QStringLiteral("-F"), QStringLiteral("wid=") + QString::fromLatin1(wid),
                QStringLiteral("-F"), QStringLiteral("wmd=") + QString::fromLatin1(wmd),
                QStringLiteral("http://") + s.IniUrl()});
    // Waits up to 20 seconds; whatever output has arrived by then is returned, even if curl is
    // still running.
    curl.waitForFinished(20000);
    return QString::fromUtf8(curl.readAllStandardOutput());
}

// Both ways of running it: PHP's built-in server and nginx + php-fpm.
struct ServerMode {
    const char *name;
    bool fpm;
};

// The mode's name names the case in test lists.
void PrintTo(const ServerMode &m, std::ostream *os)
{
    *os << m.name;
}

class ReferenceServerModes : public testing::TestWithParam<ServerMode>
{
};

TEST_P(ReferenceServerModes, StartsAnswersSwitchesAndStops)
{
    ReferenceServer s;
    ReferenceServer::Options o;
    o.fpm = GetParam().fpm;
    // Start's error text is printed when it fails.
    ASSERT_TRUE(s.Start(o)) << s.lastError().toStdString();
    EXPECT_EQ(s.IniUrl(), QStringLiteral("127.0.0.1:%1/webhard/quorvin.php").arg(s.Port()));
    EXPECT_EQ(s.BaseUrl(), QStringLiteral("http://127.0.0.1:%1/webhard/").arg(s.Port()));

    QString settings = FetchSettings(s);
    EXPECT_TRUE(settings.contains(QStringLiteral("URL_MAIN=") + s.BaseUrl())) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("UTF8=ON")));

    // A running server picks up a switch at the next request.
    ASSERT_TRUE(s.SetConfig(QStringLiteral("utf8"), QStringLiteral("false")));
    ASSERT_TRUE(s.SetConfig(QStringLiteral("url_wh_order"), QStringLiteral("order_x.php")));
    settings = FetchSettings(s);
    EXPECT_TRUE(settings.contains(QStringLiteral("UTF8=OFF"))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("URL_WH_ORDER=order_x.php")));

    // Read before Stop so that the test can check afterwards that the folder was removed.
    const QString data = s.DataDir();
    s.Stop();
    EXPECT_FALSE(s.IsRunning());
    EXPECT_FALSE(QFile::exists(data));
}

INSTANTIATE_TEST_SUITE_P(Modes, ReferenceServerModes,
                         testing::Values(ServerMode{"BuiltIn", false}, ServerMode{"Fpm", true}));

TEST(ReferenceServerTest, SeedsUsersFoldersAndFiles)
{
    ReferenceServer s;
    ASSERT_TRUE(s.Start()) << s.lastError().toStdString();
    EXPECT_GT(s.AddUser(QStringLiteral("kim"), QStringLiteral("pw"), 3, 1048576), 0) << s.lastError().toStdString();
    const int inner = s.AddFolder(QStringLiteral("kim"), QStringLiteral("사진/2010"));
    EXPECT_GT(inner, 0);
    // Adding the same folder again returns the existing id instead of a new one.
    EXPECT_EQ(s.AddFolder(QStringLiteral("kim"), QStringLiteral("사진/2010")), inner);
    EXPECT_GT(s.AddFile(QStringLiteral("kim"), QStringLiteral("사진/2010"), QStringLiteral("a.txt"), "abc"), 0);
    // -1 for an unknown user; the next line expects -1 for a path that climbs out with "..".
    EXPECT_EQ(s.AddFile(QStringLiteral("nobody"), QString(), QStringLiteral("a.txt"), "abc"), -1);
    EXPECT_EQ(s.AddFolder(QStringLiteral("kim"), QStringLiteral("../x")), -1);
}

} // namespace
} // namespace tovek::test
