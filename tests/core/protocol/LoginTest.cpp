/*
 * Covers four login helpers. FindServerError maps server error markers to a code and message, and
 * CheckServerError either shows that message or marks the connection as successful.
 * ReadStorageLines takes the space figures from the front of an answer's lines, and
 * RefreshUserSpace asks the server for the quota and shows it in the quota panel. The figures are
 * 64-bit, and sizes are shown in 1024-based units.
 */
#include "core/protocol/Login.h"

#include "core/protocol/ResponseMarkers.h"
#include "core/protocol/Session.h"
#include "tests/support/HttpRecorder.h"
#include "tests/support/ScriptedConnectUi.h"

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

using Reply = HttpRecorder::Reply;

// Rows are listed in the order FindServerError checks them, which is not the order of their codes.
// The first row whose marker appears anywhere in the text, in any letter case, decides the result.
// Text with no marker gives code 0 and an empty message.
TEST(FindServerError, MarkerTableInOrder)
{
    struct Case {
        QString response;
        int code;
        const char16_t *message;
    };
    const Case cases[] = {
        {QString::fromLatin1(Markers::NotInstallMcrypt), 1,
         u"PHP에 mcrypt 확장모듈이 설치되어 있지 않습니다. (보안중요모듈)"},
        {QString::fromLatin1(Markers::InstallMcrypt), 6,
         u"mcrypt 확장모듈을 사용하십시요. 자체 암호화 방식은 안전하지 않습니다!"},
        {QString::fromLatin1(Markers::DbConnectFail), 2,
         u"디비 설정에 문제가 있거나 웹하드 서버 프로그램이 설치 되지 않아 DB에 연결할 수 "
         u"없습니다!"},
        {QString::fromLatin1(Markers::EncVerifyFail), 3,
         u"서버에 설정된 128비트 암호키와 일치하지 않습니다!"},
        {QString::fromLatin1(Markers::UserPassDifferent), 4, u"사용자 암호가 일치하지 않습니다!"},
        {QString::fromLatin1(Markers::UserNotExist), 8, u"존재하지 않는 사용자 입니다."},
        {QString::fromLatin1(Markers::UserNotPermission), 9, u"사용권한이 없습니다."},
        {QString::fromLatin1(Markers::UploadFolderMakeFail), 7,
         u"서버의 저장 폴더 만들기에 실패 했습니다.\r\n\r\n권한을 707 또는 777로 변경해 주시기 "
         u"바랍니다."},
        {QString::fromLatin1(Markers::NoWritePrivileges), 5,
         u"서버의 저장 폴더에 쓰기 권한이 없습니다!\r\n\r\n707 또는 777로 변경해 주시기 바랍니다."},
        // Anywhere in the text, any letter case; the earlier row wins over the later one.
        {QStringLiteral("<b>Warning</b>\n###_enc_verify_fail_###\n"), 3,
         u"서버에 설정된 128비트 암호키와 일치하지 않습니다!"},
        {QStringLiteral("###_USER_NOT_EXIST_######_DB_CONNECT_FAIL_###"), 2,
         u"디비 설정에 문제가 있거나 웹하드 서버 프로그램이 설치 되지 않아 DB에 연결할 수 "
         u"없습니다!"},
        {QStringLiteral("10"), 0, u""},
        {QString(), 0, u""},
        {QStringLiteral("###_OK_###"), 0, u""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.response.toStdString());
        const ServerError e = FindServerError(c.response);
        EXPECT_EQ(e.code, c.code);
        EXPECT_EQ(e.message, QString::fromUtf16(c.message));
    }
}

TEST(CheckServerError, ShowsTheMessageOrTheConnectionState)
{
    Session s;
    s.profile.UserID = QStringLiteral("kim");
    ScriptedConnectUi ui;
    // A marker returns its code and shows its message in a box, leaving the connection panel as it
    // was.
    EXPECT_EQ(CheckServerError(s, ui, QStringLiteral("###_USER_PASS_DIFFERENT_###")), 4);
    EXPECT_EQ(ui.boxes.Messages(), QStringList{QStringLiteral("사용자 암호가 일치하지 않습니다!")});
    EXPECT_TRUE(ui.status[PanelConnection].isEmpty());

    // Text without a marker returns 0 and sets the panel to the success text with the profile's
    // user id. No further box is shown, so the log still holds one entry.
    EXPECT_EQ(CheckServerError(s, ui, QStringLiteral("3")), 0);
    EXPECT_EQ(ui.status[PanelConnection], QStringLiteral("연결성공(kim)"));
    EXPECT_EQ(ui.boxes.log.size(), 1u);
}

TEST(ReadStorageLines, TakesThreeLinesAndShowsThem)
{
    Session s;
    ScriptedConnectUi ui;
    // Used space, space limit and per-file limit come first, in that order. ReadStorageLines
    // removes them from the front and leaves the rest, here the separator line, to the caller.
    QStringList lines{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("10485760"),
                      QStringLiteral("###_SEP_###")};
    ReadStorageLines(s, ui, lines);
    EXPECT_EQ(lines, QStringList{QStringLiteral("###_SEP_###")});
    // A limit of 0 shows as the unlimited text. 10485760 = 10 × 1024 × 1024 bytes, which shows as
    // "10.00 MB".
    EXPECT_EQ(ui.serverSizeText, QStringLiteral("0 bytes/무제한"));
    EXPECT_EQ(ui.status[PanelUploadLimit], QStringLiteral("파일당 업로드 제한: 10.00 MB"));
    EXPECT_EQ(s.login.FileSizeLimit, 10485760);

    // Figures above 2 GiB stay exact.
    lines = QStringList{QStringLiteral("5368709120"), QStringLiteral("10737418240\r"),
                        QStringLiteral("3221225472")};
    ReadStorageLines(s, ui, lines);
    EXPECT_EQ(s.login.UsedSpace, 5368709120LL);
    EXPECT_EQ(s.login.SpaceLimit, 10737418240LL);
    EXPECT_EQ(s.login.FileSizeLimit, 3221225472LL);
    EXPECT_EQ(ui.serverSizeText, QStringLiteral("5.00 GB/10.00 GB"));
    EXPECT_EQ(ui.status[PanelUploadLimit], QStringLiteral("파일당 업로드 제한: 3.00 GB"));

    // Missing lines leave the old values.
    lines = QStringList{QStringLiteral("1048576")};
    ReadStorageLines(s, ui, lines);
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(s.login.UsedSpace, 1048576);
    EXPECT_EQ(s.login.SpaceLimit, 10737418240LL);
    EXPECT_EQ(ui.serverSizeText, QStringLiteral("1.00 MB/10.00 GB"));
}

// Each case sends one request to wh_order.php under URL_MAIN. This answer gives the limit first
// and the used space second, the reverse of ReadStorageLines. For example "0\r\n1048576" shows 1
// MiB used with no limit. Negative or non-numeric figures count as 0, and an error marker shows a
// box and leaves the panel as it was.
TEST(RefreshUserSpace, ShowsTheQuotaAnswer)
{
    struct Case {
        const char *name;
        QByteArray answer;
        QString panel; // expected panel 3; empty: unchanged
        bool message;
    };
    const Case cases[] = {
        {"unlimited", "0\r\n1048576\r\n", QStringLiteral("1.00 MB/무제한"), false},
        {"above 2 GiB", "10737418240\n3221225472", QStringLiteral("3.00 GB/10.00 GB"), false},
        {"negative used counts as 0", "1048576\n-20", QStringLiteral("0 bytes/1.00 MB"), false},
        {"not numbers", "abc\nxyz", QStringLiteral("0 bytes/무제한"), false},
        {"error marker", "###_USER_NOT_EXIST_###", QString(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HttpRecorder server;
        server.Queue(Reply::Text(c.answer));
        Session s;
        s.config.TRANS_METHOD = QStringLiteral("POST");
        s.config.URL_MAIN = QString::fromLatin1(server.Url("/webhard/"));
        ScriptedConnectUi ui;
        ui.status[PanelQuota] = QStringLiteral("before");
        RefreshUserSpace(s, ui);
        EXPECT_EQ(ui.status[PanelQuota], c.panel.isEmpty() ? QStringLiteral("before") : c.panel);
        EXPECT_EQ(ui.boxes.log.size(), c.message ? 1u : 0u);
        ASSERT_EQ(server.RequestCount(), 1);
        EXPECT_EQ(server.Requests()[0].target, "/webhard/wh_order.php");
    }
}

} // namespace
} // namespace tovek::test
