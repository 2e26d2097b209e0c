#pragma once

#include "core/app/BuildSettings.h"

#include <QString>

namespace tovek {

struct Session;
class Ui;

// The server's base address, its script names and the two options, as its settings
// script reports them. Request URLs are URL_MAIN + script name + "?mode=...".
struct ServerConfig {
    QString URL_MAIN = QString::fromLatin1(BuildSettings::TestServerBase);
    QString TRANS_METHOD = QStringLiteral("GET");
    bool UTF8 = true;
    QString URL_GET_FOLDER_LIST = QStringLiteral("get_folder_list.php");
    QString URL_GET_FILE_LIST = QStringLiteral("get_file_list.php");
    QString URL_GET_CHILD_LIST = QStringLiteral("get_child_list.php");
    QString URL_FILE_POST = QStringLiteral("file_post.php");
    QString URL_WH_ORDER = QStringLiteral("wh_order.php");
    QString URL_FILE_DOWNLOAD = QStringLiteral("download.php");
};

// Value of the first non-comment line that mentions key (ASCII case ignored), trimmed;
// empty when no line mentions it or that line has no "=" after the key.
QString GetSettingValue(const QString &text, const QString &key);

// Fetches "http://" + IniURL on session.HTTP2 and fills session.config key by key.
// Every failure shows its own message through ui and returns false; values read before
// the failure stay. TRANS_METHOD is always "POST" afterwards.
bool FetchServerConfig(Session &session, Ui &ui);

// The messages, for callers and tests that need to recognise them.
namespace ConfigMessages {
inline constexpr const char16_t *Caption = u"경 고";
inline constexpr const char16_t *NoAddress =
    u"웹하드 서버 설정 파일의 주소가 입력되어 있지 않습니다!";
inline constexpr const char16_t *FetchFailed =
    u"웹하드 서버로 부터 설정 파일을 가져오는데 실패 했습니다!\r\n\r\n설정 주소를 확인해 주십시요!";
inline constexpr const char16_t *UrlMainNeedsHttp =
    u"설정 파일의 URL_MAIN에 http://로 시작되는 URL이 필요합니다.\r\n\r\n설정 주소를 확인해 "
    u"주십시요!";
// "설정 파일의 " + key + " 값이 없습니다.\r\n\r\n설정 주소를 확인해 주십시요!"
QString MissingKey(const QString &key);
} // namespace ConfigMessages

} // namespace tovek
