/*
 * Maps server answers to error codes and messages, turns quota figures into display text, and runs
 * the login and quota commands. FindServerError scans the answer against a fixed marker table, and
 * both CheckServerError overloads build on it. SendLoginCommand and RefreshUserSpace send a
 * command through ServerCommand, then stop on a non-zero code before reading the answer.
 * ReadStorageLines takes figures off a list answer into session.login and shows them.
 */
#include "core/protocol/Login.h"

#include "core/protocol/ConnectUi.h"
#include "core/protocol/ResponseMarkers.h"
#include "core/protocol/ServerCommand.h"
#include "core/protocol/Session.h"
#include "core/text/TextHelpers.h"


namespace tovek {

namespace {

// One marker, the code returned when it is found, and the message shown for it. Codes are not in
// table order.
struct MarkerRow {
    const char *marker;
    int code;
    const char16_t *message;
};

// Searched in this order; the first marker found decides.
constexpr MarkerRow ErrorTable[] = {
    {Markers::NotInstallMcrypt, 1,
     u"PHP에 mcrypt 확장모듈이 설치되어 있지 않습니다. (보안중요모듈)"},
    {Markers::InstallMcrypt, 6,
     u"mcrypt 확장모듈을 사용하십시요. 자체 암호화 방식은 안전하지 않습니다!"},
    {Markers::DbConnectFail, 2,
     u"디비 설정에 문제가 있거나 웹하드 서버 프로그램이 설치 되지 않아 DB에 연결할 수 없습니다!"},
    {Markers::EncVerifyFail, 3, u"서버에 설정된 128비트 암호키와 일치하지 않습니다!"},
    {Markers::UserPassDifferent, 4, u"사용자 암호가 일치하지 않습니다!"},
    {Markers::UserNotExist, 8, u"존재하지 않는 사용자 입니다."},
    {Markers::UserNotPermission, 9, u"사용권한이 없습니다."},
    {Markers::UploadFolderMakeFail, 7,
     u"서버의 저장 폴더 만들기에 실패 했습니다.\r\n\r\n권한을 707 또는 777로 변경해 주시기 "
     u"바랍니다."},
    {Markers::NoWritePrivileges, 5,
     u"서버의 저장 폴더에 쓰기 권한이 없습니다!\r\n\r\n707 또는 777로 변경해 주시기 바랍니다."},
};

// A line as a decimal number after trimming, or 0 when it is not one, so a missing or garbled
// figure reads as 0.
qint64 ReadNumber(const QString &line)
{
    bool ok = false;
    const qint64 value = TrimText(line).toLongLong(&ok, 10);
    return ok ? value : 0;
}

} // namespace

ServerError FindServerError(const QString &response)
{
    // When an answer holds several markers, the earliest row wins, not the earliest position in
    // the text.
    for (const MarkerRow &row : ErrorTable) {
        if (ContainsNoCase(response, QString::fromLatin1(row.marker)))
            return {row.code, QString::fromUtf16(row.message)};
    }
    return {};
}

int CheckServerError(const Session &session, ConnectUi &ui, const QString &response)
{
    const ServerError error = FindServerError(response);
    // A marker found means the status panel is left untouched, so "연결성공" appears only on a clean
    // answer.
    if (error.code != 0) {
        ui.ShowInfo(error.message);
        return error.code;
    }
    ui.SetStatusText(PanelConnection,
                     QStringLiteral("연결성공(") + session.profile.UserID + QLatin1Char(')'));
    return 0;
}

int CheckServerError(Ui &ui, const QString &response)
{
    const ServerError error = FindServerError(response);
    if (error.code != 0)
        ui.ShowInfo(error.message);
    return error.code;
}

QString QuotaText(qint64 used, qint64 limit)
{
    // A limit of 0 or below counts as unlimited, matching LoginState's rule for SpaceLimit.
    return FormatFileSize(used) + QLatin1Char('/') +
           (limit > 0 ? FormatFileSize(limit) : QStringLiteral("무제한"));
}

QString UserSpaceText(const QString &answer)
{
    const QStringList lines = SplitLines(answer);
    const qint64 limit = lines.size() > 0 ? ReadNumber(lines.at(0)) : 0;
    qint64 used = lines.size() > 1 ? ReadNumber(lines.at(1)) : 0;
    // A negative used figure is shown as 0. The limit is tested with != 0 here, unlike QuotaText's
    // > 0.
    if (used < 0)
        used = 0;
    return FormatFileSize(used) + QLatin1Char('/') +
           (limit != 0 ? FormatFileSize(limit) : QStringLiteral("무제한"));
}

LoginAnswer SendLoginCommand(Session &session, ConnectUi &ui)
{
    LoginAnswer result;
    result.answer = TrimText(ServerCommand(
        session, ScriptUrl(session.config, session.config.URL_WH_ORDER) + "?mode=USER_CHECK"));
    // An empty answer covers connection failures and bodies that do not decode, since
    // ServerCommand returns empty for both.
    if (result.answer.isEmpty()) {
        result.transportFailed = true;
        ui.ShowError(QStringLiteral("경 고"), QString::fromUtf16(TransferErrorMessage));
        return result;
    }
    result.code = CheckServerError(session, ui, result.answer);
    if (result.code == 0) {
        bool isNumber = false;
        // The grade is read only on a clean answer. For example, "10" gives grade 10 and any
        // non-numeric answer gives 0.
        const int grade = result.answer.toInt(&isNumber, 10);
        result.grade = isNumber ? grade : 0;
    }
    return result;
}

void RefreshUserSpace(Session &session, ConnectUi &ui)
{
    const QString answer = TrimText(ServerCommand(
        session, ScriptUrl(session.config, session.config.URL_WH_ORDER) + "?mode=GET_USER_SPACE"));
    if (CheckServerError(session, ui, answer) != 0)
        return;
    ui.SetStatusText(PanelQuota, UserSpaceText(answer));
}

void ReadStorageLines(Session &session, ConnectUi &ui, QStringList &lines)
{
    LoginState &login = session.login;
    // The order here is the order of the lines in the answer: used, limit, then per-file limit.
    qint64 *const figures[] = {&login.UsedSpace, &login.SpaceLimit, &login.FileSizeLimit};
    for (qint64 *figure : figures) {
        if (lines.isEmpty())
            break; // missing lines leave the old values
        *figure = ReadNumber(lines.takeFirst());
    }
    ui.SetServerSizeText(QuotaText(login.UsedSpace, login.SpaceLimit));
    ui.SetStatusText(PanelUploadLimit,
                     QStringLiteral("파일당 업로드 제한: ") + FormatFileSize(login.FileSizeLimit));
}

} // namespace tovek
