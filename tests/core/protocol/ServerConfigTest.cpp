/*
 * Checks how server settings are read and stored. GetSettingValue picks a key's value out of a
 * settings text line by line. FetchServerConfig posts the client word and its MD5 to the profile's
 * IniURL and checks the answer. It then stores TRANS_METHOD, URL_MAIN, UTF8 and six script names
 * into Session::config in a fixed order, stopping with a warning at the first missing value. The
 * fixture builds settings texts with Body and serves them from an HttpRecorder, while ScriptedUi
 * records each message and the busy-indicator depth.
 */
#include "core/protocol/ServerConfig.h"

#include "core/app/BuildSettings.h"
#include "core/crypto/ParamCipher.h"
#include "core/protocol/Session.h"
#include "core/text/Cp949.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/ScriptedUi.h"

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

using Reply = HttpRecorder::Reply;

// Lines break at CR or LF, and keys match regardless of letter case. Any line containing '#' is
// skipped, and the value is everything after the '=', trimmed.
TEST(GetSettingValue, ReadsTheFirstLineThatMentionsTheKey)
{
    struct Case {
        const char *name;
        QString text;
        const char *key;
        QString expected;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("A=1\r\nURL_WH_ORDER=wh_order.php\r\n"), "URL_WH_ORDER",
         QStringLiteral("wh_order.php")},
        {"spaces and tabs around", QStringLiteral("  UTF8 \t=   ON  \t\r\n"), "UTF8",
         QStringLiteral("ON")},
        {"key in small letters", QStringLiteral("url_main=http://h/webhard/"), "URL_MAIN",
         QStringLiteral("http://h/webhard/")},
        {"CR and LF line ends", QStringLiteral("X=1\rY=2\nZ=3"), "Y", QStringLiteral("2")},
        {"comment lines are skipped", QStringLiteral("#URL_MAIN=http://old/\nURL_MAIN=http://new/"),
         "URL_MAIN", QStringLiteral("http://new/")},
        {"a line holding # anywhere is a comment",
         QStringLiteral("URL_MAIN=http://h/#top\nURL_MAIN=http://second/"), "URL_MAIN",
         QStringLiteral("http://second/")},
        {"first mention without = decides",
         QStringLiteral("URL_MAIN http://a/\nURL_MAIN=http://b/"), "URL_MAIN", QString()},
        {"key inside another value wins", QStringLiteral("URL_MAIN=http://h/utf8/\nUTF8=ON"),
         "UTF8", QString()},
        {"value may hold =", QStringLiteral("K=a=b"), "K", QStringLiteral("a=b")},
        {"value is Korean", QStringLiteral("NAME = 웹하드 "), "NAME", QStringLiteral("웹하드")},
        {"missing key", QStringLiteral("A=1\nB=2"), "C", QString()},
        {"empty text", QString(), "A", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetSettingValue(c.text, QString::fromLatin1(c.key)), c.expected);
    }
}

// The six script keys, in the order Body writes them.
const char *const ScriptKeys[] = {"URL_GET_FOLDER_LIST", "URL_GET_FILE_LIST", "URL_GET_CHILD_LIST",
                                  "URL_FILE_POST",       "URL_WH_ORDER",      "URL_FILE_DOWNLOAD"};

class FetchServerConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s.profile.IniURL = QString::fromLatin1(server.Url("/webhard/quorvin.php").mid(7));
        s.commandTimeoutMs = 2000;
    }

    // A complete settings text; lines named in drop are left out, replace swaps whole lines.
    static QByteArray Body(const QMap<QByteArray, QByteArray> &replace = {},
                           const QList<QByteArray> &drop = {})
    {
        const QList<QPair<QByteArray, QByteArray>> lines{
            {"TRANS_METHOD", "TRANS_METHOD=POST"},
            {"URL_MAIN", "URL_MAIN=http://files.example/webhard/"},
            {"UTF8", "UTF8=ON"},
            {"URL_GET_FOLDER_LIST", "URL_GET_FOLDER_LIST=f1.php"},
            {"URL_GET_FILE_LIST", "URL_GET_FILE_LIST=f2.php"},
            {"URL_GET_CHILD_LIST", "URL_GET_CHILD_LIST=f3.php"},
            {"URL_FILE_POST", "URL_FILE_POST=f4.php"},
            {"URL_WH_ORDER", "URL_WH_ORDER=f5.php"},
            {"URL_FILE_DOWNLOAD", "URL_FILE_DOWNLOAD=f6.php"},
        };
        // Starts with a comment line so every body also exercises the '#' skipping.
        QByteArray body = "# settings of the store\r\n";
        for (const auto &[key, line] : lines) {
            if (drop.contains(key))
                continue;
            // A replacement swaps out the whole line; keys listed in drop were already skipped
            // above.
            body += replace.value(key, line) + "\r\n";
        }
        return body;
    }

    // Queues one reply and runs the fetch with the fixture's session and UI.
    bool Fetch(const QByteArray &body)
    {
        server.Queue(Reply::Text(body));
        return FetchServerConfig(s, ui);
    }

    HttpRecorder server;
    Session s;
    ScriptedUi ui;
};

TEST_F(FetchServerConfigTest, StoresEveryValueAndSendsTheClientWord)
{
    // TRANS_METHOD must be present, but its value here is GET.
    ASSERT_TRUE(Fetch(Body({{"TRANS_METHOD", "TRANS_METHOD = GET"}})));
    EXPECT_TRUE(ui.log.empty());
    EXPECT_EQ(s.config.TRANS_METHOD, QStringLiteral("POST")); // always the form variant
    EXPECT_EQ(s.config.URL_MAIN, QStringLiteral("http://files.example/webhard/"));
    EXPECT_TRUE(s.config.UTF8);
    EXPECT_EQ(s.config.URL_GET_FOLDER_LIST, QStringLiteral("f1.php"));
    EXPECT_EQ(s.config.URL_GET_FILE_LIST, QStringLiteral("f2.php"));
    EXPECT_EQ(s.config.URL_GET_CHILD_LIST, QStringLiteral("f3.php"));
    EXPECT_EQ(s.config.URL_FILE_POST, QStringLiteral("f4.php"));
    EXPECT_EQ(s.config.URL_WH_ORDER, QStringLiteral("f5.php"));
    EXPECT_EQ(s.config.URL_FILE_DOWNLOAD, QStringLiteral("f6.php"));
    // The busy indicator was shown during the fetch and was fully released afterwards.
    EXPECT_TRUE(ui.busySeen);
    EXPECT_EQ(ui.busyDepth, 0);

    const auto r = server.Requests().at(0);
    EXPECT_EQ(r.method, "POST");
    // The address is posted to exactly as given, with no query added.
    EXPECT_EQ(r.target, "/webhard/quorvin.php");
    const QByteArray word(BuildSettings::ClientIdWord);
    // The form holds wid with the build's client word, then wmd with the MD5 hex of that same
    // word.
    const QList<QPair<QByteArray, QByteArray>> fields{{"wid", word},
                                                      {"wmd", Md5Hex(word).toLatin1()}};
    EXPECT_EQ(r.FormFields(), fields);
    EXPECT_EQ(r.Header("user-agent"), "Mozilla/4.0 (compatible; MSIE 5.01; Windows NT)");
}

TEST_F(FetchServerConfigTest, EachMissingKeyHasItsOwnMessageAndStopsTheReading)
{
    // Builds the missing-value warning for a given key name.
    const auto missing = [](const char *key) {
        return QStringLiteral("설정 파일의 ") + QString::fromLatin1(key) +
               QStringLiteral(" 값이 없습니다.\r\n\r\n설정 주소를 확인해 주십시요!");
    };
    const QString needsHttp = QStringLiteral("설정 파일의 URL_MAIN에 http://로 시작되는 URL이 "
                                             "필요합니다.\r\n\r\n설정 주소를 확인해 주십시요!");
    struct Case {
        QByteArray key;
        QByteArray replacement; // empty: the line is left out
        QString message;
    };
    QList<Case> cases{
        {"TRANS_METHOD", "", missing("TRANS_METHOD")},
        {"TRANS_METHOD", "TRANS_METHOD", missing("TRANS_METHOD")}, // no "="
        {"URL_MAIN", "URL_MAIN=", needsHttp},
        {"URL_MAIN", "URL_MAIN=ftp://files.example/webhard/", needsHttp},
        {"URL_MAIN", "URL_MAIN=http://files.example/#/", needsHttp}, // a comment: no value
    };
    // Each script key is tried twice: once with its line left out and once with a blank value
    // after '='.
    for (const char *key : ScriptKeys) {
        cases.append({key, "", missing(key)});
        cases.append({key, QByteArray(key) + " =   ", missing(key)});
    }
    for (const Case &c : cases) {
        SCOPED_TRACE((c.key + " -> " + c.replacement).toStdString());
        // A fresh session per case keeps values stored by earlier cases from hiding what this case
        // reads.
        Session fresh;
        fresh.profile.IniURL = s.profile.IniURL;
        // A default-built config gives the value that an unread key keeps.
        const ServerConfig defaults;
        ui.Clear();
        server.Queue(Reply::Text(c.replacement.isEmpty() ? Body({}, {c.key})
                                                         : Body({{c.key, c.replacement}})));
        EXPECT_FALSE(FetchServerConfig(fresh, ui));
        ASSERT_EQ(ui.log.size(), 1u);
        EXPECT_EQ(ui.log[0].kind, ScriptedUi::Entry::Kind::Error);
        EXPECT_EQ(ui.log[0].caption, QStringLiteral("경 고"));
        EXPECT_EQ(ui.log[0].message, c.message);
        // The values before the failing key are kept, the one after it are not read.
        if (c.key == "URL_FILE_DOWNLOAD") {
            EXPECT_EQ(fresh.config.URL_WH_ORDER, QStringLiteral("f5.php"));
        }
        // TRANS_METHOD is stored as POST in every case except its own, which shows it is read
        // first.
        if (c.key != "TRANS_METHOD")
            EXPECT_EQ(fresh.config.TRANS_METHOD, QStringLiteral("POST"));
        // URL_FILE_DOWNLOAD keeps its default in every case: either reading stopped before it, or
        // it is the failing key itself.
        EXPECT_EQ(fresh.config.URL_FILE_DOWNLOAD, defaults.URL_FILE_DOWNLOAD);
    }
}

// UTF8 is turned on only by a trimmed "ON" in any letter case; YES, OFF or a missing line all
// leave it off.
TEST_F(FetchServerConfigTest, Utf8OptionAndUrlMainForms)
{
    struct Case {
        const char *name;
        QByteArray utf8Line; // empty: no UTF8 line
        bool utf8;
    };
    const Case cases[] = {
        {"on in small letters", "UTF8=on", true},
        {"ON with spaces", "UTF8  =  ON   ", true},
        {"YES", "UTF8=YES", false},
        {"no line", "", false},
        {"OFF", "UTF8=OFF", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // UTF8 is reset to true before each fetch, so the off cases prove the fetch itself cleared
        // it.
        s.config.UTF8 = true;
        const QByteArray body =
            c.utf8Line.isEmpty() ? Body({}, {"UTF8"}) : Body({{"UTF8", c.utf8Line}});
        EXPECT_TRUE(Fetch(body));
        EXPECT_EQ(s.config.UTF8, c.utf8);
    }

    // "http://" anywhere in the value, any letter case, is enough.
    s.config.UTF8 = true;
    EXPECT_TRUE(Fetch(Body({{"URL_MAIN", "URL_MAIN = see HTTP://files.example/webhard/"}})));
    EXPECT_EQ(s.config.URL_MAIN, QStringLiteral("see HTTP://files.example/webhard/"));
}

TEST_F(FetchServerConfigTest, SmallLetterKeysNeedUrlMainInCapitalsSomewhere)
{
    // Lowercasing keeps the keys matchable, yet the fetch fails because the text no longer
    // contains "URL_MAIN" in capitals anywhere.
    QByteArray lower = Body().toLower();
    EXPECT_FALSE(Fetch(lower));
    EXPECT_TRUE(ui.Saw(QStringLiteral("웹하드 서버로 부터 설정 파일을 가져오는데 실패 "
                                      "했습니다!\r\n\r\n설정 주소를 확인해 주십시요!")));

    ui.Clear();
    // Even a comment line holding "URL_MAIN" in capitals satisfies that check, after which the
    // lowercase keys are read normally.
    EXPECT_TRUE(Fetch("# URL_MAIN below\r\n" + lower));
    EXPECT_TRUE(ui.log.empty());
    EXPECT_EQ(s.config.URL_WH_ORDER, QStringLiteral("f5.php"));
}

TEST_F(FetchServerConfigTest, UnusableAnswersFailWithTheFetchMessage)
{
    const QString fetchFailed = QStringLiteral("웹하드 서버로 부터 설정 파일을 가져오는데 실패 "
                                               "했습니다!\r\n\r\n설정 주소를 확인해 주십시요!");
    struct Case {
        const char *name;
        Reply reply;
    };
    // A 404 fails even with a full settings page, so the status is checked first. The HTML page,
    // blank body and CP949 bytes with UTF8 on all fail with the same fetch message.
    const Case cases[] = {
        {"status 404 with a settings page", Reply::Text(Body(), 404)},
        {"status 500", Reply::Text("error", 500)},
        {"web server error page", Reply::Text("<html><body>It works!</body></html>")},
        {"blank body", Reply::Text(" \r\n\t")},
        {"not UTF-8 while UTF8 is on", Reply::Text(Body() + ToCp949(QStringLiteral("# 한글")))},
        {"never answers", Reply::Of(Reply::Kind::Hang)},
        {"redirect loop", Reply::Of(Reply::Kind::RedirectLoop)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own recorder so that a hanging reply cannot block the fixture's
        // server.
        HttpRecorder own;
        own.Queue(c.reply);
        Session fresh;
        fresh.commandTimeoutMs = 300;
        fresh.profile.IniURL = QString::fromLatin1(own.Url("/webhard/quorvin.php").mid(7));
        ui.Clear();
        EXPECT_FALSE(FetchServerConfig(fresh, ui));
        ASSERT_EQ(ui.log.size(), 1u);
        EXPECT_EQ(ui.log[0].caption, QStringLiteral("경 고"));
        EXPECT_EQ(ui.log[0].message, fetchFailed);
        // TRANS_METHOD stays at its GET default, proving nothing was stored.
        EXPECT_EQ(fresh.config.TRANS_METHOD, QStringLiteral("GET")); // nothing stored
        // Every failure path releases the busy indicator.
        EXPECT_EQ(ui.busyDepth, 0);
    }

    // With UTF8 off from the previous fetch, the same CP949 body is read as such.
    Session cp949;
    // The body is decoded using the UTF8 value already in the session, before the UTF8 line in the
    // body is read.
    cp949.profile.IniURL = s.profile.IniURL;
    cp949.config.UTF8 = false;
    server.Queue(Reply::Text(Body({{"UTF8", "UTF8=OFF"}}) + ToCp949(QStringLiteral("# 한글"))));
    ui.Clear();
    EXPECT_TRUE(FetchServerConfig(cp949, ui));
}

TEST_F(FetchServerConfigTest, NoAddressAsksNothingOfTheNetwork)
{
    // With an empty address, the fetch stops before any network work and reports it as information
    // rather than as an error.
    s.profile.IniURL.clear();
    EXPECT_FALSE(FetchServerConfig(s, ui));
    ASSERT_EQ(ui.log.size(), 1u);
    EXPECT_EQ(ui.log[0].kind, ScriptedUi::Entry::Kind::Info);
    EXPECT_EQ(ui.log[0].message,
              QStringLiteral("웹하드 서버 설정 파일의 주소가 입력되어 있지 않습니다!"));
    EXPECT_EQ(server.RequestCount(), 0);
    EXPECT_EQ(ui.busyDepth, 0);
}

} // namespace
} // namespace tovek::test
