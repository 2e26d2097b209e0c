/*
 * Implements tovekctl encrypt. It parses the options and uses the built-in key and IV unless --key
 * or --iv is given. It then turns the single TEXT into CP949 bytes, or UTF-8 bytes with --utf8,
 * and prints what EncryptParams makes of them. A TEXT that CP949 cannot hold is refused rather
 * than encrypted with characters lost.
 */
#include "Commands.h"

#include "core/app/BuildSettings.h"
#include "core/crypto/ParamCipher.h"
#include "core/text/Cp949.h"

namespace tovek::ctl {
namespace {

const char *const EncryptUsage =
    "Usage: tovekctl encrypt [--self] [--key KEY] [--iv IV] [--utf8] [--] TEXT\n"
    "\n"
    "Prints the parameter text TEXT encrypted as the client sends it: AES-256-CBC in Base64\n"
    "(the default), or with --self the MD5-chained stream in hexadecimal.\n"
    "  --key KEY  the server's key (default: the built-in default key)\n"
    "  --iv IV    the IV of the AES mode (default: the built-in parameter IV)\n"
    "  --utf8     encrypt the UTF-8 bytes of TEXT instead of its CP949 bytes\n";

} // namespace

int RunEncryptCommand(const QStringList &args)
{
    if (WantsHelp(args)) {
        PrintOut(QString::fromLatin1(EncryptUsage));
        return ExitOk;
    }
    ParamKeys keys{BuildSettings::DefaultKey, BuildSettings::ParamIV, false};
    bool utf8 = false;
    QStringList texts;
    bool optionsDone = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Words after --, words not starting with '-', and a lone '-' are all TEXT; for example,
        // the arguments -- -secret encrypt the text -secret.
        if (optionsDone || !a.startsWith(u'-') || a == QLatin1String("-")) {
            texts << a;
        } else if (a == QLatin1String("--")) {
            optionsDone = true;
        } else if (a == QLatin1String("--self")) {
            keys.selfEncryption = true;
        } else if (a == QLatin1String("--utf8")) {
            utf8 = true;
        } else if (a == QLatin1String("--key") || a == QLatin1String("--iv")) {
            if (i + 1 >= args.size())
                return UsageError(QStringLiteral("%1 needs a value").arg(a),
                                  QStringLiteral("encrypt"));
            // The following word is taken as CP949 bytes; if the same option is given twice, the
            // later value is kept.
            const QByteArray value = ToCp949(args.at(++i));
            (a == QLatin1String("--key") ? keys.key : keys.iv) = value;
        } else {
            return UsageError(QStringLiteral("unknown option '%1'").arg(a),
                              QStringLiteral("encrypt"));
        }
    }
    // No TEXT and several TEXT words are both usage errors; an unquoted a b, for example, arrives
    // as two words.
    if (texts.size() != 1)
        return UsageError(QStringLiteral("encrypt takes exactly one TEXT"),
                          QStringLiteral("encrypt"));
    // A character that CP949 lacks, such as an emoji, does not come back unchanged from the round
    // trip, so the text is refused here.
    if (!utf8 && FromCp949(ToCp949(texts.first())) != texts.first())
        return UsageError(QStringLiteral("TEXT has characters CP949 cannot hold (see --utf8)"),
                          QStringLiteral("encrypt"));
    const QByteArray plain = utf8 ? texts.first().toUtf8() : ToCp949(texts.first());
    PrintOut(QString::fromLatin1(EncryptParams(plain, keys)) + u'\n');
    return ExitOk;
}

} // namespace tovek::ctl
