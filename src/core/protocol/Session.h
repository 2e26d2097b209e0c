#pragma once

#include "core/app/BuildSettings.h"
#include "core/app/Profile.h"
#include "core/protocol/HttpClient.h"
#include "core/protocol/LoginState.h"
#include "core/protocol/ServerConfig.h"

#include <QString>

namespace tovek {

// The program-wide records of one run and the two HTTP clients, owned in one place and
// passed explicitly to whoever needs them. Lives as long as the main window.
struct Session {
    Profile profile;
    GlobalSettings global;
    ServerConfig config;
    LoginState login;

    QString exeFolder; // folder of the executable, with a trailing separator
    QString versionString = QString::fromLatin1(BuildSettings::VersionString);
    QString userIdOverride; // second command-line argument

    HttpClient HTTP;  // transfers, with progress events
    HttpClient HTTP2; // commands and the settings fetch

    // Read time-outs in milliseconds; tests shorten them.
    int commandTimeoutMs = 5000;
    int transferTimeoutMs = 20000;

    // BrowserState joins here.
};

} // namespace tovek
