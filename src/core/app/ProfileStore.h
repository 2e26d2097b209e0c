#pragma once

#include "core/app/Profile.h"

#include <QString>
#include <QStringList>

// Profile files (<name>.ini) and public.inf: CP949 ini files, section "General".
// folder is the program's folder (ExeFolder) with or without a trailing separator.
namespace tovek {

inline constexpr const char *GlobalSettingsFileName = "public.inf";

// Names of every profile in folder, each followed by CR LF, in file-system order.
QString ListProfiles(const QString &folder);
// The same names as a list.
QStringList ListProfileNames(const QString &folder);

// Writes folder/fileName with PublicKey, PublicIV, UserID and IniURL all empty.
bool CreateProfileFile(const QString &folder, const QString &fileName);

// Reads folder/profile.IniFileName into profile (a missing file only empties the key).
void LoadProfile(const QString &folder, Profile &profile);
// Writes profile into folder/profile.IniFileName; nothing unless loggedIn and a name is set.
bool SaveProfile(const QString &folder, const Profile &profile, bool loggedIn);

void LoadGlobalSettings(const QString &folder, GlobalSettings &settings);
bool SaveGlobalSettings(const QString &folder, const GlobalSettings &settings);

// folder + the profile's ini file name (ProfileName + ".ini" while IniFileName is unset).
QString ProfileIniPath(const QString &folder, const Profile &profile);

// Stored form of an encrypted profile value, and back (trimmed).
QByteArray EncryptStoredValue(const QString &value);
QString DecryptStoredValue(const QByteArray &stored);

} // namespace tovek
