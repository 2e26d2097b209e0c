#pragma once

#include "core/protocol/HttpClient.h"

#include <QByteArray>
#include <QString>

namespace tovek {

struct ServerConfig;
struct Session;
class Ui;

// The URL really requested and the encrypted parameter text of one command.
struct CommandRequest {
    QByteArray url;
    QByteArray formValue; // empty in the URL variant
};

// URL_MAIN + scriptName as bytes: the start of every command URL. Arguments follow as
// bytes, e.g. ScriptUrl(cfg, cfg.URL_WH_ORDER) + "?mode=USER_CHECK".
QByteArray ScriptUrl(const ServerConfig &config, const QString &scriptName);

// Appends the login values to commandUrl (unencoded: user_id, user_pass and svc_name as
// CP949 bytes), encrypts everything after the first "?" and places it by method: "GET" puts
// it into the query as enc_param, anything else leaves it for the form.
CommandRequest BuildCommandRequest(const Session &session, const QString &method,
                                   const QByteArray &commandUrl);

// Sends one command on session.HTTP2 and returns the decoded answer; any failure gives an
// empty text and shows nothing.
QString ServerCommand(Session &session, const QByteArray &commandUrl);

// Downloads one command's answer on session.HTTP straight into localPath. The client's
// progress handler (or progress, when given) sees 64-bit counts. Abort() on session.HTTP
// ends it at once. On failure shows "전송중 에러가 발생했습니다." (caption "경 고") when
// showError is set, and returns false.
bool FetchToFile(Session &session, Ui &ui, const QByteArray &commandUrl, const QString &localPath,
                 int readTimeoutMs, bool showError, const HttpProgressFn &progress = {});

// Text as the server expects it: UTF-8 bytes when its UTF8 option is on, CP949 otherwise.
QByteArray ToServerText(const ServerConfig &config, const QString &text);
// An answer's bytes decoded the same way.
QString FromServerText(const ServerConfig &config, const QByteArray &bytes);

inline constexpr const char16_t *TransferErrorMessage = u"전송중 에러가 발생했습니다.";

} // namespace tovek
