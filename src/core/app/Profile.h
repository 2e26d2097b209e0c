#pragma once

#include "core/app/BuildSettings.h"

#include <QString>

namespace tovek {

// The current connection profile: one ini file per profile beside the executable.
struct Profile {
    QString ProfileName;
    QString IniFileName;     // ProfileName + ".ini"
    QString PublicKey = QString::fromLatin1(BuildSettings::DefaultKey);
    QString IV = QString::fromLatin1(BuildSettings::ParamIV);
    QString UserID = QStringLiteral("admin");
    QString IniURL;          // settings script address without "http://"
    int VersionNo = 11;
    QString VersionString;
    bool SelfEncryption = false;
    QString UpdateUrl;
};

// The program-wide values kept in public.inf.
struct GlobalSettings {
    int VersionNo = 11;
    qint64 VersionCheckTime = 0;
    QString LastUseWebHard;
};

} // namespace tovek
