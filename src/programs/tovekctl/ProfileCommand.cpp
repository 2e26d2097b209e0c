/*
 * Implements tovekctl profile show and profile set on the [General] section of a client profile
 * INI. SettableKeys lists the keys this command knows and whether each is stored encrypted. show
 * decrypts those keys and prints every other key as CP949 text. set checks every Key=value before
 * it loads, changes and saves the file. Key names match case-insensitively but are written with
 * the table's spelling.
 */
#include "Commands.h"

#include "core/app/IniFile.h"
#include "core/app/ProfileStore.h"
#include "core/text/Cp949.h"
#include "core/text/TextHelpers.h"

#include <QFileInfo>

namespace tovek::ctl {
namespace {

const QByteArray Section = "General";

const char *const ProfileUsage =
    "Usage: tovekctl profile show FILE.ini\n"
    "       tovekctl profile set FILE.ini Key=value...\n"
    "\n"
    "show  prints every key of the [General] section as Key=value, one a line: PublicKey,\n"
    "      UserID, IniURL, VersionNo and VersionString decrypted; the others as stored.\n"
    "set   writes the given keys the way the client stores them and keeps every other key\n"
    "      of the file; a missing file is created as a new profile. Keys:\n"
    "        PublicKey, UserID, IniURL, VersionNo, VersionString   (stored encrypted)\n"
    "        SelfEnc (0 or 1), UpdateUrl                          (stored plain)\n"
    "      An empty value (Key=) writes an empty value.\n";

struct KeyInfo {
    const char *name;
    bool encrypted;
};

// Encrypted entries go through EncryptStoredValue on set and DecryptStoredValue on show; this
// order is also the order KnownKeys lists them in.
constexpr KeyInfo SettableKeys[] = {
    {"PublicKey", true},     {"UserID", true},   {"IniURL", true},     {"VersionNo", true},
    {"VersionString", true}, {"SelfEnc", false}, {"UpdateUrl", false},
};

const KeyInfo *FindKey(const QString &name)
{
    for (const KeyInfo &k : SettableKeys) {
        // The match ignores case, so userid finds UserID; the returned pointer points into the
        // static table and stays valid.
        if (name.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

QString KnownKeys()
{
    QStringList names;
    for (const KeyInfo &k : SettableKeys)
        names << QLatin1String(k.name);
    return names.join(QStringLiteral(", "));
}

int Show(const QStringList &args)
{
    if (args.size() != 1)
        return UsageError(QStringLiteral("profile show takes exactly one FILE.ini"),
                          QStringLiteral("profile"));
    const QString path = args.first();
    IniFile ini;
    if (!QFileInfo(path).isFile() || !ini.Load(path)) {
        PrintErr(QStringLiteral("tovekctl: cannot read %1\n").arg(path));
        return ExitFailed;
    }
    QString out;
    for (const auto &[key, value] : ini.Entries(Section)) {
        // The key bytes are read as Latin-1 only for this lookup. Keys not in the table, such as
        // PublicIV, are printed as stored.
        const KeyInfo *info = FindKey(QString::fromLatin1(key));
        const QString shown =
            (info && info->encrypted) ? DecryptStoredValue(value) : FromCp949(value);
        out += FromCp949(key) + u'=' + shown + u'\n';
    }
    PrintOut(out);
    return ExitOk;
}

int Set(const QStringList &args)
{
    if (args.size() < 2)
        return UsageError(QStringLiteral("profile set needs FILE.ini and at least one Key=value"),
                          QStringLiteral("profile"));
    const QString path = args.first();

    // Every argument is checked before anything is written.
    struct Change {
        const KeyInfo *key;
        QByteArray stored;
    };
    QList<Change> changes;
    for (const QString &arg : args.mid(1)) {
        // eq <= 0 rejects both a missing '=' (-1) and an empty key name such as =x (0). The value
        // is everything after the first '=', so UpdateUrl=a=b stores a=b.
        const qsizetype eq = arg.indexOf(u'=');
        if (eq <= 0)
            return UsageError(QStringLiteral("'%1' is not Key=value").arg(arg),
                              QStringLiteral("profile"));
        const QString name = arg.left(eq);
        const QString value = arg.mid(eq + 1);
        const KeyInfo *key = FindKey(name);
        if (!key)
            return UsageError(
                QStringLiteral("unknown key '%1' (known keys: %2)").arg(name, KnownKeys()),
                QStringLiteral("profile"));
        // Every value must come back unchanged from CP949, including the plain text of keys that
        // are then encrypted.
        if (FromCp949(ToCp949(value)) != value)
            return UsageError(QStringLiteral("the value of %1 has characters CP949 cannot hold")
                                  .arg(QLatin1String(key->name)),
                              QStringLiteral("profile"));
        const QString keyName = QLatin1String(key->name);
        // VersionNo may be empty or blank; otherwise its trimmed text must parse as a base-10 int,
        // so " 12 " passes and "1.2" fails.
        if (keyName == QLatin1String("VersionNo") && !TrimText(value).isEmpty()) {
            bool ok = false;
            TrimText(value).toInt(&ok, 10);
            if (!ok)
                return UsageError(QStringLiteral("VersionNo must be a whole number"),
                                  QStringLiteral("profile"));
        }
        // SelfEnc is compared without trimming: only exactly 0 or 1 is accepted, so " 1" is
        // refused.
        if (keyName == QLatin1String("SelfEnc") && value != QLatin1String("0") &&
            value != QLatin1String("1"))
            return UsageError(QStringLiteral("SelfEnc must be 0 or 1"), QStringLiteral("profile"));

        // Plain keys are stored as CP949 bytes. An encrypted key with a blank value stores empty
        // bytes rather than an encrypted blank, so UserID= writes an empty UserID.
        QByteArray stored;
        if (!key->encrypted)
            stored = ToCp949(value);
        else if (!TrimText(value).isEmpty())
            stored = EncryptStoredValue(value);
        // Changes are kept in argument order, so a key given twice is set twice, the later value
        // last.
        changes.append({key, stored});
    }

    IniFile ini;
    // A path that exists but is a folder or cannot be loaded fails; only a path that does not
    // exist starts a new profile.
    if (QFileInfo::exists(path)) {
        if (!QFileInfo(path).isFile() || !ini.Load(path)) {
            PrintErr(QStringLiteral("tovekctl: cannot read %1\n").arg(path));
            return ExitFailed;
        }
    } else {
        // A new file starts as the client's new profile does, so that it is listed.
        for (const char *key : {"PublicKey", "PublicIV", "UserID", "IniURL"})
            ini.SetValue(Section, key, {});
    }
    // The changes are applied after a new file's blanks, so any key given on the command line
    // replaces its blank.
    for (const Change &c : changes)
        ini.SetValue(Section, c.key->name, c.stored);
    // This is reached only when every argument was valid and any existing file loaded; a failed
    // write returns ExitFailed.
    if (!ini.Save(path)) {
        PrintErr(QStringLiteral("tovekctl: cannot write %1\n").arg(path));
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace

int RunProfileCommand(const QStringList &args)
{
    if (WantsHelp(args)) {
        PrintOut(QString::fromLatin1(ProfileUsage));
        return ExitOk;
    }
    if (args.isEmpty())
        return UsageError(QStringLiteral("profile needs 'show' or 'set'"),
                          QStringLiteral("profile"));
    const QString sub = args.first();
    // show and set each receive the arguments after the subcommand word; the subcommand word
    // itself must match exactly, including case.
    if (sub == QLatin1String("show"))
        return Show(args.mid(1));
    if (sub == QLatin1String("set"))
        return Set(args.mid(1));
    return UsageError(QStringLiteral("unknown profile command '%1'").arg(sub),
                      QStringLiteral("profile"));
}

} // namespace tovek::ctl
