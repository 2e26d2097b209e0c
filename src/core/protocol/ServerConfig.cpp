/*
 * Fetches the server's settings text and fills session.config from its "KEY = value" lines.
 * GetSettingValue finds one key's value line by line. FetchServerConfig holds a BusyScope for the
 * whole fetch, posts the client id on HTTP2, checks the body, then reads TRANS_METHOD, URL_MAIN,
 * UTF8 and six script names in order. It stops with a message at the first missing or bad value.
 * Values already written to config stay.
 */
#include "core/protocol/ServerConfig.h"

#include "core/crypto/ParamCipher.h"
#include "core/protocol/ServerCommand.h"
#include "core/protocol/Session.h"
#include "core/text/TextHelpers.h"
#include "core/ui/Ui.h"


namespace tovek {

namespace ConfigMessages {
QString MissingKey(const QString &key)
{
    return QStringLiteral("설정 파일의 ") + key +
           QStringLiteral(" 값이 없습니다.\r\n\r\n설정 주소를 확인해 주십시요!");
}
} // namespace ConfigMessages

QString GetSettingValue(const QString &text, const QString &key)
{
    const QStringList lines = SplitLines(text);
    for (const QString &raw : lines) {
        const QString line = TrimText(raw);
        // A line with "#" anywhere is skipped whole, not only from the "#" onward.
        if (line.contains(QLatin1Char('#')))
            continue;
        // FindNoCase is 1-based and returns 0 for no match. The key may match inside a longer name
        // on the same line.
        const int at = FindNoCase(key, line, 1);
        if (at == 0)
            continue;
        // The first line that mentions the key decides, even without a value.
        const QString rest = line.mid(at - 1 + key.size());
        const qsizetype eq = rest.indexOf(QLatin1Char('='));
        if (eq < 0)
            return {};
        return TrimText(rest.mid(eq + 1));
    }
    return {};
}

namespace {

// Shows the loading panel for the lifetime of one fetch.
class BusyScope
{
public:
    // ProcessEvents lets the busy panel paint before the fetch blocks the thread.
    explicit BusyScope(Ui &ui) : ui_(ui)
    {
        ui_.SetBusy(true);
        ui_.ProcessEvents();
    }
    // Being a destructor, this clears the busy state on every return path of FetchServerConfig.
    ~BusyScope() { ui_.SetBusy(false); }

private:
    Ui &ui_;
};

} // namespace

bool FetchServerConfig(Session &session, Ui &ui)
{
    BusyScope busy(ui);
    ServerConfig &config = session.config;
    const QString caption = QString::fromUtf16(ConfigMessages::Caption);

    if (session.profile.IniURL.isEmpty()) {
        ui.ShowInfo(QString::fromUtf16(ConfigMessages::NoAddress));
        return false;
    }

    const QByteArray word(BuildSettings::ClientIdWord);
    // The form sends the client id word and its MD5 hex.
    const QList<HttpFormField> fields{{"wid", word}, {"wmd", Md5Hex(word).toLatin1()}};
    HttpOptions options;
    options.readTimeoutMs = session.commandTimeoutMs;
    const QByteArray url = "http://" + session.profile.IniURL.toUtf8();
    const HttpResult result = session.HTTP2.PostMultipart(url, fields, std::nullopt, options);

    // The body is decoded with the UTF8 option already in config, which is read from this same
    // body only further down.
    const QString body = result.ok ? FromServerText(config, result.body) : QString();
    // "URL_MAIN" is checked case-sensitively here, as a sign that the body is a settings text at
    // all.
    if (TrimText(body).isEmpty() || !body.contains(QLatin1String("URL_MAIN"))) {
        ui.ShowError(caption, QString::fromUtf16(ConfigMessages::FetchFailed));
        return false;
    }

    const auto missing = [&](const QString &key) {
        ui.ShowError(caption, ConfigMessages::MissingKey(key));
        return false;
    };

    // Only the presence of TRANS_METHOD is checked. Its value is ignored.
    if (GetSettingValue(body, QStringLiteral("TRANS_METHOD")).isEmpty())
        return missing(QStringLiteral("TRANS_METHOD"));
    // Commands always carry their parameters in the form, whatever the server says.
    config.TRANS_METHOD = QStringLiteral("POST");

    const QString urlMain = GetSettingValue(body, QStringLiteral("URL_MAIN"));
    if (!ContainsNoCase(urlMain, QStringLiteral("http://"))) {
        ui.ShowError(caption, QString::fromUtf16(ConfigMessages::UrlMainNeedsHttp));
        return false;
    }
    config.URL_MAIN = urlMain;

    // Only "ON" in any case turns UTF-8 on; an absent key or any other value leaves it off.
    config.UTF8 =
        TrimText(GetSettingValue(body, QStringLiteral("UTF8")).toUpper()) == QLatin1String("ON");

    const struct {
        const char *key;
        QString ServerConfig::*field;
    } scripts[] = {
        {"URL_GET_FOLDER_LIST", &ServerConfig::URL_GET_FOLDER_LIST},
        {"URL_GET_FILE_LIST", &ServerConfig::URL_GET_FILE_LIST},
        {"URL_GET_CHILD_LIST", &ServerConfig::URL_GET_CHILD_LIST},
        {"URL_FILE_POST", &ServerConfig::URL_FILE_POST},
        {"URL_WH_ORDER", &ServerConfig::URL_WH_ORDER},
        {"URL_FILE_DOWNLOAD", &ServerConfig::URL_FILE_DOWNLOAD},
    };
    // Keys are read in table order, so the first missing one is reported and later fields keep
    // their old names.
    for (const auto &s : scripts) {
        const QString key = QString::fromLatin1(s.key);
        const QString value = GetSettingValue(body, key);
        if (value.isEmpty())
            return missing(key);
        config.*(s.field) = value;
    }
    return true;
}

} // namespace tovek
