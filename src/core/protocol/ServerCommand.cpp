/*
 * Builds, sends and decodes the commands sent to the server, and converts text between the program
 * and the server's encoding. BuildCommandRequest appends the login values to a command URL,
 * encrypts everything after the first "?", and places the cipher in the query or the form.
 * ServerCommand sends it on session.HTTP2 and decodes the body with FromServerText. FetchToFile
 * downloads with a GET-form request on session.HTTP. Each of these reads session.config and
 * session.login as they stand at call time.
 */
#include "core/protocol/ServerCommand.h"

#include "core/app/BuildSettings.h"
#include "core/crypto/ParamCipher.h"
#include "core/protocol/Session.h"
#include "core/text/Cp949.h"
#include "core/ui/Ui.h"

#include <QStringDecoder>

namespace tovek {

QByteArray ScriptUrl(const ServerConfig &config, const QString &scriptName)
{
    return (config.URL_MAIN + scriptName).toUtf8();
}

CommandRequest BuildCommandRequest(const Session &session, const QString &method,
                                   const QByteArray &commandUrl)
{
    const LoginState &login = session.login;
    const Profile &profile = session.profile;

    // Login values go in exactly as typed (CP949 bytes), unencoded: the server splits the
    // decrypted text itself.
    QByteArray full = commandUrl;
    // Adding "?" when the URL has none guarantees that the indexOf below finds one.
    full += full.contains('?') ? "&" : "?";
    full += QByteArray("enc_verify=") + BuildSettings::EncVerifyWord;
    full += "&svc_name=" + ToCp949(login.ServiceName);
    full += "&user_id=" + ToCp949(profile.UserID);
    full += "&user_pass=" + ToCp949(login.Password);
    full += "&base=" + QByteArray::number(login.Base);
    full += "&max_level=" + QByteArray::number(login.MaxLevel);

    const qsizetype q = full.indexOf('?');
    const QByteArray script = full.left(q);
    const QByteArray params = full.mid(q + 1);
    // The login command is recognised only by this substring anywhere in the parameters.
    const bool isLogin = params.contains("mode=USER_CHECK");
    const bool self = profile.SelfEncryption;

    ParamKeys keys;
    keys.key = ToCp949(profile.PublicKey);
    keys.iv = QByteArray(BuildSettings::ParamIV);
    keys.selfEncryption = self;
    const QByteArray cipher = EncryptParams(params, keys);

    CommandRequest request;
    if (method == QLatin1String("GET")) {
        request.url = script + "?enc_param=" + cipher;
        // first_mode is added only for a login without self encryption; self_enc is added whenever
        // self encryption is on. The two never appear together.
        if (isLogin && !self)
            request.url += "&first_mode=1";
        if (self)
            request.url += "&self_enc=1";
    } else {
        // With a form, the URL carries only these flags, and whichever comes first opens the
        // query.
        request.url = script;
        if (isLogin && !self)
            request.url += "?first_mode=1";
        if (self)
            request.url += request.url.contains('?') ? "&self_enc=1" : "?self_enc=1";
        request.formValue = cipher;
    }
    return request;
}

QString ServerCommand(Session &session, const QByteArray &commandUrl)
{
    const QString method = session.config.TRANS_METHOD;
    const CommandRequest request = BuildCommandRequest(session, method, commandUrl);

    // Every command goes out as a multipart POST whatever the method. The enc_param field is added
    // only for "POST"; otherwise the cipher rides in the URL.
    QList<HttpFormField> fields{{"UID", "Test"}};
    if (method == QLatin1String("POST"))
        fields.append({"enc_param", request.formValue});

    HttpOptions options;
    options.readTimeoutMs = session.commandTimeoutMs;
    const HttpResult result =
        session.HTTP2.PostMultipart(request.url, fields, std::nullopt, options);
    // A failed request and an undecodable body both end as an empty text, which callers treat as a
    // transport failure.
    if (!result.ok)
        return {};
    return FromServerText(session.config, result.body);
}

bool FetchToFile(Session &session, Ui &ui, const QByteArray &commandUrl, const QString &localPath,
                 int readTimeoutMs, bool showError, const HttpProgressFn &progress)
{
    // Downloads always use the GET form, so the cipher is in the URL that is also sent as the
    // referer.
    const CommandRequest request = BuildCommandRequest(session, QStringLiteral("GET"), commandUrl);

    HttpOptions options;
    options.readTimeoutMs = readTimeoutMs;
    options.referer = request.url;
    options.contentType = "application/x-www-form-urlencoded";
    options.progress = progress;
    const HttpResult result = session.HTTP.GetToFile(request.url, localPath, options);
    if (!result.ok) {
        if (showError)
            ui.ShowError(QStringLiteral("경 고"), QString::fromUtf16(TransferErrorMessage));
        return false;
    }
    return true;
}

QByteArray ToServerText(const ServerConfig &config, const QString &text)
{
    return config.UTF8 ? text.toUtf8() : ToCp949(text);
}

QString FromServerText(const ServerConfig &config, const QByteArray &bytes)
{
    if (!config.UTF8)
        return FromCp949(bytes);
    // A body that is not UTF-8 cannot be read as such: it counts as no answer rather than
    // as text with replacement characters that a caller might take for data.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    return text;
}

} // namespace tovek
