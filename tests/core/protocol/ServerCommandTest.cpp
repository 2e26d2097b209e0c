/*
 * Checks how a command URL becomes a request and how that request behaves on the wire.
 * BuildCommandRequest appends the session's login values to the command's arguments and encrypts
 * the result, either with AES under the profile's public key and the build's parameter IV or with
 * the self-encryption routine. It then puts the cipher in the form or in the URL, depending on the
 * method. ServerCommand and FetchToFile are then run against an HttpRecorder to check the request
 * shape, answer decoding, the empty answer on failure, and downloads with progress, error display
 * and abort. Each test starts from a Session filled by Prepare.
 */
#include "core/protocol/ServerCommand.h"

#include "core/app/BuildSettings.h"
#include "core/crypto/ParamCipher.h"
#include "core/crypto/TextCipher.h"
#include "core/protocol/Session.h"
#include "core/text/Cp949.h"
#include "core/text/TextHelpers.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/ScriptedUi.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

using Reply = HttpRecorder::Reply;

// Serves both as the profile's public key and as the key the tests use to recompute expected
// ciphers, so expectations only match while Prepare stores this same value.
const QByteArray Key = "coral_fjord";

QByteArray Verify()
{
    // Every expected plain text carries this build word as enc_verify, right after the command's
    // own arguments.
    return QByteArray(BuildSettings::EncVerifyWord);
}

// What the server would read back from an AES-mode parameter text.
QByteArray DecryptAes(const QByteArray &cipher)
{
    // Uses the same key and parameter IV that AES mode encrypts with.
    QByteArray plain = AesDecryptText(Key, QByteArray(BuildSettings::ParamIV), cipher);
    // Trailing NUL bytes are dropped so the result compares equal to the unpadded plain text the
    // test built.
    while (plain.endsWith('\0'))
        plain.chop(1);
    return plain;
}

// Fills every field the parameter text reads, plus a 2-second command timeout for the network
// tests.
void Prepare(Session &s)
{
    s.profile.UserID = QStringLiteral("admin");
    s.profile.PublicKey = QString::fromLatin1(Key);
    // The & and = in this password appear verbatim as user_pass=p&w=1 in the expected plain text,
    // showing that login values are not escaped.
    s.login.Password = QStringLiteral("p&w=1");
    s.commandTimeoutMs = 2000;
}

// Covers every form/URL, AES/self and login/other combination against one expected URL suffix and
// form value per case.
TEST(BuildCommandRequest, ShapesOfEveryVariant)
{
    struct Case {
        const char *name;
        const char *method;
        QByteArray commandUrl;
        bool self;
        QByteArray expectedUrlAfterScript; // "<cipher>" stands for the cipher text
        bool cipherInForm;
    };
    // Each case's expected suffix is appended to this script URL; the command's own query is never
    // kept in the final URL.
    const QByteArray script = "http://srv/webhard/wh_order.php";
    const Case cases[] = {
        {"form, AES, login", "POST", script + "?mode=USER_CHECK", false, "?first_mode=1", true},
        {"form, self, login", "POST", script + "?mode=USER_CHECK", true, "?self_enc=1", true},
        {"form, AES, other command", "POST", script + "?mode=GET_USER_SPACE", false, "", true},
        {"form, self, other command", "POST", script + "?mode=GET_USER_SPACE", true, "?self_enc=1",
         true},
        {"url, AES, login", "GET", script + "?mode=USER_CHECK", false,
         "?enc_param=<cipher>&first_mode=1", false},
        {"url, self, login", "GET", script + "?mode=USER_CHECK", true,
         "?enc_param=<cipher>&self_enc=1", false},
        {"url, AES, other command", "GET", script + "?mode=DEL&pno=3", false, "?enc_param=<cipher>",
         false},
        {"method other than GET is the form", "post", script + "?mode=X", false, "", true},
    };
    // For example, "url, AES, login" expects script + "?enc_param=" + cipher + "&first_mode=1" and
    // an empty form value, while "form, AES, other command" expects the bare script URL with the
    // cipher in the form.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        Prepare(s);
        s.profile.SelfEncryption = c.self;
        const CommandRequest r =
            BuildCommandRequest(s, QString::fromLatin1(c.method), c.commandUrl);

        // Takes the arguments after the first '?'; for "?mode=DEL&pno=3" this gives
        // "mode=DEL&pno=3".
        const QByteArray args = c.commandUrl.mid(c.commandUrl.indexOf('?') + 1);
        // Parameter order is fixed: command arguments, enc_verify, svc_name (empty by default),
        // user_id, user_pass, base=1, max_level=0.
        const QByteArray plain = args + "&enc_verify=" + Verify() +
                                 "&svc_name=&user_id=admin&user_pass=p&w=1&base=1&max_level=0";
        // The expected cipher is recomputed with the routine that SelfEncryption selects, so the
        // comparison relies on both routines giving the same output for the same key and text.
        const QByteArray cipher =
            c.self ? SelfEncryptText(plain, Key)
                   : AesEncryptText(Key, QByteArray(BuildSettings::ParamIV), plain);
        QByteArray expectedUrl = script + c.expectedUrlAfterScript;
        // Substitutes the real cipher for the placeholder in the case table.
        expectedUrl.replace("<cipher>", cipher);
        EXPECT_EQ(r.url, expectedUrl);
        // URL-variant cases carry no form value at all.
        EXPECT_EQ(r.formValue, c.cipherInForm ? cipher : QByteArray());
        // Only the AES cipher is decrypted back here; self-encrypted text is checked solely by
        // re-encryption.
        if (!c.self)
            EXPECT_EQ(DecryptAes(cipher), plain);
    }
}

// Login values are converted to CP949 bytes and inserted raw, with no percent-encoding.
TEST(BuildCommandRequest, LoginValuesGoInUnencodedAsCp949)
{
    Session s;
    Prepare(s);
    // The expected text holds the CP949 bytes of this name, not its UTF-8 bytes.
    s.profile.UserID = QStringLiteral("홍길동");
    // Space, %, & and = all pass through unchanged into user_pass.
    s.login.Password = QStringLiteral("a b%&c=d");
    s.login.ServiceName = QStringLiteral("svc");
    s.login.MaxLevel = 10;
    // A command URL without "?" still carries the login values; the parameter text starts
    // with them.
    const CommandRequest r =
        BuildCommandRequest(s, QStringLiteral("POST"), "http://srv/webhard/get_folder_list.php");
    // Neither first_mode nor self_enc is added here, because the command is not USER_CHECK and AES
    // mode is in use.
    EXPECT_EQ(r.url, "http://srv/webhard/get_folder_list.php");
    EXPECT_EQ(DecryptAes(r.formValue), "enc_verify=" + Verify() + "&svc_name=svc&user_id=" +
                                           ToCp949(QStringLiteral("홍길동")) +
                                           "&user_pass=a b%&c=d&base=1&max_level=10");
}

TEST(ServerCommand, FormVariantOnTheWire)
{
    HttpRecorder server;
    // Every request gets the answer "10", which ServerCommand returns as its result.
    server.SetDefault(Reply::Text("10"));
    Session s;
    Prepare(s);
    // TRANS_METHOD POST selects the form variant.
    s.config.TRANS_METHOD = QStringLiteral("POST");
    s.config.URL_MAIN = QString::fromLatin1(server.Url("/webhard/"));

    EXPECT_EQ(ServerCommand(s, ScriptUrl(s.config, s.config.URL_WH_ORDER) + "?mode=USER_CHECK"),
              QStringLiteral("10"));
    const auto r = server.Requests().at(0);
    EXPECT_EQ(r.method, "POST");
    // A USER_CHECK command in AES mode gets first_mode=1 in the query.
    EXPECT_EQ(r.target, "/webhard/wh_order.php?first_mode=1");
    const auto fields = r.FormFields();
    // The form holds exactly two fields in this order: UID=Test, then enc_param carrying the
    // cipher.
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0], qMakePair(QByteArray("UID"), QByteArray("Test")));
    EXPECT_EQ(fields[1].first, "enc_param");
    EXPECT_EQ(DecryptAes(fields[1].second),
              "mode=USER_CHECK&enc_verify=" + Verify() +
                  "&svc_name=&user_id=admin&user_pass=p&w=1&base=1&max_level=0");
}

TEST(ServerCommand, UrlVariantBeforeTheSettingsStillPosts)
{
    HttpRecorder server;
    server.SetDefault(Reply::Text("ok"));
    Session s;
    Prepare(s);
    s.profile.SelfEncryption = true;
    // Before any settings are fetched, TRANS_METHOD defaults to GET, which selects the URL
    // variant.
    ASSERT_EQ(s.config.TRANS_METHOD, QStringLiteral("GET"));
    s.config.URL_MAIN = QString::fromLatin1(server.Url("/webhard/"));

    ServerCommand(s, ScriptUrl(s.config, s.config.URL_WH_ORDER) + "?mode=USER_CHECK");
    const auto r = server.Requests().at(0);
    // Even with the cipher in the URL, the request goes out as POST.
    EXPECT_EQ(r.method, "POST");
    const QByteArray plain = "mode=USER_CHECK&enc_verify=" + Verify() +
                             "&svc_name=&user_id=admin&user_pass=p&w=1&base=1&max_level=0";
    EXPECT_EQ(r.target,
              "/webhard/wh_order.php?enc_param=" + SelfEncryptText(plain, Key) + "&self_enc=1");
    // With the cipher in the URL, the posted body carries only the UID field.
    const QList<QPair<QByteArray, QByteArray>> onlyUid{{"UID", "Test"}};
    EXPECT_EQ(r.FormFields(), onlyUid);
}

TEST(ServerCommand, DecodesByTheServersCharacterSet)
{
    // CRLF and the separator token are included to show that they survive decoding intact.
    const QString korean = QStringLiteral("한글 폴더\r\n###_SEP_###");
    struct Case {
        const char *name;
        bool utf8;
        QByteArray body;
        QString expected;
    };
    // With UTF8 on, a body that is not valid UTF-8 yields an empty string rather than a lossy
    // decode; plain ASCII decodes the same either way.
    const Case cases[] = {
        {"UTF8 on, UTF-8 body", true, korean.toUtf8(), korean},
        {"UTF8 off, CP949 body", false, ToCp949(korean), korean},
        {"UTF8 on, body not UTF-8", true, ToCp949(korean), QString()},
        {"UTF8 on, plain ASCII", true, "0\n1048576", QStringLiteral("0\n1048576")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpRecorder server;
        server.Queue(Reply::Text(c.body));
        Session s;
        Prepare(s);
        s.config.TRANS_METHOD = QStringLiteral("POST");
        s.config.UTF8 = c.utf8;
        s.config.URL_MAIN = QString::fromLatin1(server.Url("/webhard/"));
        EXPECT_EQ(ServerCommand(s, ScriptUrl(s.config, s.config.URL_WH_ORDER) + "?mode=X"),
                  c.expected);
    }
}

TEST(ServerCommand, AnyFailureGivesAnEmptyAnswer)
{
    struct Case {
        const char *name;
        Reply reply;
    };
    const Case cases[] = {
        {"status 500 with a marker in the page", Reply::Text("###_OK_###", 500)},
        {"status 403", Reply::Text("forbidden", 403)},
        {"never answers", Reply::Of(Reply::Kind::Hang)},
        {"redirect loop", Reply::Of(Reply::Kind::RedirectLoop)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpRecorder server;
        server.Queue(c.reply);
        Session s;
        Prepare(s);
        // The short timeout lets the Hang case end within the test run.
        s.commandTimeoutMs = 300;
        s.config.URL_MAIN = QString::fromLatin1(server.Url("/webhard/"));
        EXPECT_TRUE(
            ServerCommand(s, ScriptUrl(s.config, s.config.URL_WH_ORDER) + "?mode=X").isEmpty());
    }
    Session s;
    Prepare(s);
    // Nothing listens on port 1, so the connection is refused before any reply arrives.
    s.config.URL_MAIN = QStringLiteral("http://127.0.0.1:1/webhard/"); // refused
    EXPECT_TRUE(ServerCommand(s, ScriptUrl(s.config, s.config.URL_WH_ORDER) + "?mode=X").isEmpty());
}

TEST(ToServerText, FollowsTheUtf8Option)
{
    // A default ServerConfig has UTF8 on, so names go out as UTF-8; with UTF8 off they go out as
    // CP949 and round-trip through FromServerText.
    ServerConfig on;
    ServerConfig off;
    off.UTF8 = false;
    const QString name = QStringLiteral("자료 1");
    EXPECT_EQ(ToServerText(on, name), name.toUtf8());
    EXPECT_EQ(ToServerText(off, name), ToCp949(name));
    EXPECT_EQ(FromServerText(off, ToServerText(off, name)), name);
}

class FetchToFileTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so the recorder, session, UI log and temporary
    // directory all start fresh.
    void SetUp() override
    {
        tovek::test::Prepare(s);
        s.config.URL_MAIN = QString::fromLatin1(server.Url("/webhard/"));
        // The target file sits inside the temporary directory and is removed along with it.
        path = dir.filePath(QStringLiteral("got.bin"));
    }
    QByteArray DownloadUrl() const
    {
        return ScriptUrl(s.config, s.config.URL_FILE_DOWNLOAD) + "?file_pno=7";
    }
    HttpRecorder server;
    Session s;
    ScriptedUi ui;
    QTemporaryDir dir;
    QString path;
};

TEST_F(FetchToFileTest, WritesTheBodyWithTheDownloadRequestShape)
{
    // A generated 1,500,000-byte body is used; the file size, the Begin total and the last
    // progress count must all equal it.
    const Reply body = Reply::Generated(1'500'000);
    server.Queue(body);
    qint64 lastCount = 0;
    qint64 total = 0;
    // The Begin event supplies the total, and every event overwrites the count, so lastCount ends
    // as the final byte count.
    s.HTTP.SetProgressHandler([&](const HttpProgress &p) {
        if (p.kind == HttpProgress::Kind::Begin)
            total = p.total;
        lastCount = p.count;
    });

    // The arguments are a 2000 ms timeout and showError set to true.
    ASSERT_TRUE(FetchToFile(s, ui, DownloadUrl(), path, 2000, true));
    EXPECT_EQ(QFile(path).size(), body.generatedSize);
    EXPECT_EQ(total, body.generatedSize);
    EXPECT_EQ(lastCount, body.generatedSize);
    // A successful download logs nothing in the UI.
    EXPECT_TRUE(ui.log.empty());

    const auto r = server.Requests().at(0);
    // Downloads use the URL variant with a real GET, unlike ServerCommand, which always POSTs.
    const CommandRequest expected = BuildCommandRequest(s, QStringLiteral("GET"), DownloadUrl());
    EXPECT_EQ(r.method, "GET");
    // Drops the target's leading '/' before joining it to the recorder's base URL.
    EXPECT_EQ(server.Url() + r.target.mid(1), expected.url);
    // The Referer header carries the full request URL, cipher included.
    EXPECT_EQ(r.Header("referer"), expected.url);
    EXPECT_EQ(r.Header("content-type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(r.Header("user-agent"), "Mozilla/4.0 (compatible; MSIE 5.01; Windows NT)");
}

TEST_F(FetchToFileTest, FailureShowsTheErrorOnlyWhenAsked)
{
    for (const bool showError : {true, false}) {
        SCOPED_TRACE(showError);
        // The log is cleared on each pass so that the showError=false pass starts empty.
        ui.Clear();
        // A 404 status makes FetchToFile return false.
        server.Queue(Reply::Text("gone", 404));
        EXPECT_FALSE(FetchToFile(s, ui, DownloadUrl(), path, 2000, showError));
        if (showError) {
            ASSERT_EQ(ui.log.size(), 1u);
            EXPECT_EQ(ui.log[0].kind, ScriptedUi::Entry::Kind::Error);
            EXPECT_EQ(ui.log[0].caption, QStringLiteral("경 고"));
            EXPECT_EQ(ui.log[0].message, QStringLiteral("전송중 에러가 발생했습니다."));
        } else {
            EXPECT_TRUE(ui.log.empty());
        }
    }
}

TEST_F(FetchToFileTest, StopButtonAbortsTheTransferClient)
{
    Reply stalls;
    // The server sends 64,000 bytes of a 5,000,000-byte body and then stalls without closing.
    stalls.kind = Reply::Kind::HangAfter;
    stalls.generatedSize = 5'000'000;
    stalls.hangAfterBytes = 64'000;
    server.Queue(stalls);
    qint64 seen = 0;
    // The progress handler only records the latest byte count, which the pump reads.
    s.HTTP.SetProgressHandler([&](const HttpProgress &p) { seen = p.count; });
    // The pump runs while the transfer waits; once 64,000 bytes have arrived, it aborts the HTTP
    // client.
    s.HTTP.SetPump([&] {
        if (seen >= stalls.hangAfterBytes)
            s.HTTP.Abort();
    });
    // A read time-out far beyond any test run: only the abort can end it.
    EXPECT_FALSE(FetchToFile(s, ui, DownloadUrl(), path, 600'000, true));
    EXPECT_EQ(QFile(path).size(), stalls.hangAfterBytes); // kept as far as written
    // An abort reports the same transfer error message as any other failure.
    EXPECT_TRUE(ui.Saw(QStringLiteral("전송중 에러가 발생했습니다.")));
}

} // namespace
} // namespace tovek::test
