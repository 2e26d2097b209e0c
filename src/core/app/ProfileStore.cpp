/*
 * Reads and writes profile files and the global settings file through IniFile, every key in the
 * "General" section. Profile values other than SelfEnc and UpdateUrl are stored encrypted with the
 * build's storage key and IV through EncryptStoredValue and read back through DecryptStoredValue;
 * global settings are plain text. Each save loads the existing file first, so keys that are not
 * written here survive. Listing counts a *.ini file as a profile only when it holds the text
 * PublicKey, which CreateProfileFile writes.
 */
#include "core/app/ProfileStore.h"

#include "core/app/BuildSettings.h"
#include "core/app/IniFile.h"
#include "core/crypto/TextCipher.h"
#include "core/text/Cp949.h"
#include "core/text/TextHelpers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace tovek {
namespace {

const QByteArray Section = "General";

QString PathIn(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(fileName);
}

// Plain decimal of an ini value; nothing when it is no 32-bit signed number.
std::optional<int> ToInt32(const QString &text)
{
    // " 42 " gives 42; "4x" or "3000000000" give nothing, and the callers then use 0.
    bool ok = false;
    const int n = TrimText(text).toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

// A profile file holds a handful of short lines; anything this large is no profile and is
// not read into memory while the folder is listed.
constexpr qint64 MaxProfileFileBytes = 1024 * 1024;

// A missing key reads as empty bytes, which DecryptStoredValue turns into an empty string without
// decrypting anything.
QString ReadDecrypted(const IniFile &ini, const char *key)
{
    return DecryptStoredValue(ini.ReadString(Section, key));
}

} // namespace

// An explicit IniFileName wins; otherwise ProfileName "work" gives folder/work.ini.
QString ProfileIniPath(const QString &folder, const Profile &profile)
{
    const QString name = profile.IniFileName.isEmpty()
                             ? profile.ProfileName + QStringLiteral(".ini")
                             : profile.IniFileName;
    return PathIn(folder, name);
}

QByteArray EncryptStoredValue(const QString &value)
{
    // The text is converted to CP949 before encryption, which is why DecryptStoredValue reads it
    // back through FromCp949.
    return AesEncryptText(BuildSettings::StorageKey, BuildSettings::StorageIV, ToCp949(value));
}

QString DecryptStoredValue(const QByteArray &stored)
{
    const QByteArray t = TrimBytes(stored);
    // A blank stored value, which is how an unset key reads, skips decryption and gives an empty
    // string.
    if (t.isEmpty())
        return {};
    // Trimming the bytes takes off the zero fill; a two-byte character never ends in a blank.
    const QByteArray plain =
        TrimBytes(AesDecryptText(BuildSettings::StorageKey, BuildSettings::StorageIV, t));
    return TrimText(FromCp949(plain));
}

QStringList ListProfileNames(const QString &folder)
{
    QStringList names;
    // Hidden and system files are listed too; entries that are not regular files are dropped
    // below.
    const QDir::Filters filters =
        QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QDirIterator it(folder, {QStringLiteral("*.ini")}, filters);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // Folders, pipes and devices are no profiles (reading a pipe would wait forever).
        if (!info.isFile() || info.fileName() == QLatin1String("quorvin.ini"))
            continue;
        QFile f(info.filePath());
        // The size is checked before opening, so an oversized file is skipped without being read.
        if (f.size() > MaxProfileFileBytes || !f.open(QIODevice::ReadOnly))
            continue;
        if (!f.read(MaxProfileFileBytes).contains("PublicKey"))
            continue;
        names << ReplaceAllNoCase(info.fileName(), QStringLiteral(".ini"), QString());
    }
    return names;
}

QString ListProfiles(const QString &folder)
{
    QString out;
    for (const QString &name : ListProfileNames(folder))
        out += name + QStringLiteral("\r\n");
    return out;
}

bool CreateProfileFile(const QString &folder, const QString &fileName)
{
    const QString path = PathIn(folder, fileName);
    IniFile ini;
    // Whatever already lies at path is kept: its other keys stay, and these four are set to empty
    // values.
    ini.Load(path);
    for (const char *key : {"PublicKey", "PublicIV", "UserID", "IniURL"})
        ini.SetValue(Section, key, {});
    return ini.Save(path);
}

void LoadProfile(const QString &folder, Profile &profile)
{
    const QString path = ProfileIniPath(folder, profile);
    IniFile ini;
    // A missing or unreadable file clears only PublicKey; every other field keeps its earlier
    // value.
    if (!QFileInfo(path).isFile() || !ini.Load(path)) {
        profile.PublicKey.clear();
        return;
    }
    profile.PublicKey = ReadDecrypted(ini, "PublicKey");
    // IV always takes the build's ParamIV and is never read from the file.
    profile.IV = QString::fromLatin1(BuildSettings::ParamIV);
    profile.UserID = ReadDecrypted(ini, "UserID");
    if (profile.UserID.isEmpty())
        profile.UserID = QStringLiteral("admin");
    profile.IniURL = ReadDecrypted(ini, "IniURL");
    profile.VersionNo = ToInt32(ReadDecrypted(ini, "VersionNo")).value_or(0);
    profile.VersionString = ReadDecrypted(ini, "VersionString");
    // SelfEnc is stored as plain text and is true only when it reads exactly "1" after trimming.
    profile.SelfEncryption = TrimBytes(ini.ReadString(Section, "SelfEnc", "0")) == "1";
}

bool SaveProfile(const QString &folder, const Profile &profile, bool loggedIn)
{
    if (profile.ProfileName.isEmpty() || !loggedIn)
        return false;
    const QString path = ProfileIniPath(folder, profile);
    IniFile ini;
    ini.Load(path);

    // Emptiness is judged on the trimmed text; the untrimmed text is what gets stored.
    const auto storeIfFilled = [&ini](const char *key, const QString &value) {
        if (!TrimText(value).isEmpty())
            ini.SetValue(Section, key, EncryptStoredValue(value));
    };
    // PublicKey is always written, empty when blank, so a cleared key is cleared on disk;
    // storeIfFilled leaves a stored value untouched when its field is blank.
    ini.SetValue(Section, "PublicKey",
                 TrimText(profile.PublicKey).isEmpty() ? QByteArray()
                                                       : EncryptStoredValue(profile.PublicKey));
    storeIfFilled("UserID", profile.UserID);
    storeIfFilled("IniURL", profile.IniURL);
    // A VersionNo below 1 is not written, leaving any stored number in place.
    if (profile.VersionNo >= 1)
        ini.SetValue(Section, "VersionNo", EncryptStoredValue(QString::number(profile.VersionNo)));
    storeIfFilled("VersionString", profile.VersionString);
    ini.SetValue(Section, "SelfEnc", profile.SelfEncryption ? "1" : "0");
    if (!TrimText(profile.UpdateUrl).isEmpty())
        ini.SetValue(Section, "UpdateUrl", ToCp949(profile.UpdateUrl));
    return ini.Save(path);
}

void LoadGlobalSettings(const QString &folder, GlobalSettings &settings)
{
    const QString path = PathIn(folder, QString::fromLatin1(GlobalSettingsFileName));
    IniFile ini;
    // A missing file leaves settings unchanged.
    if (!QFileInfo(path).isFile() || !ini.Load(path))
        return;
    const int version =
        ToInt32(QString::fromLatin1(ini.ReadString(Section, "VersionNo"))).value_or(0);
    // A value of 10 or less, including a missing or non-numeric one read as 0, becomes 11: "9"
    // gives 11, "12" gives 12.
    settings.VersionNo = version <= 10 ? 11 : version;
    settings.VersionCheckTime =
        ToInt32(QString::fromLatin1(ini.ReadString(Section, "VersionCheckTime"))).value_or(0);
    settings.LastUseWebHard = FromCp949(ini.ReadString(Section, "LastUseWebHard"));
}

bool SaveGlobalSettings(const QString &folder, const GlobalSettings &settings)
{
    const QString path = PathIn(folder, QString::fromLatin1(GlobalSettingsFileName));
    IniFile ini;
    ini.Load(path);
    ini.SetValue(Section, "VersionNo", QByteArray::number(settings.VersionNo));
    ini.SetValue(Section, "VersionCheckTime", QByteArray::number(settings.VersionCheckTime));
    ini.SetValue(Section, "LastUseWebHard", ToCp949(settings.LastUseWebHard));
    return ini.Save(path);
}

} // namespace tovek
