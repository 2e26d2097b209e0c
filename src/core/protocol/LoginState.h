#pragma once

#include <QString>
#include <QtGlobal>

namespace tovek {

// The run's login values: read by every command (they travel inside its encrypted
// parameters), changed by the connection and login operations.
struct LoginState {
    bool LoggedIn = false;
    bool SettingsReady = false;  // result of the last FetchServerConfig
    QString Password;            // held in memory only, sent as user_pass
    QString ServiceName;         // third command-line argument, sent as svc_name
    int Base = 1;                // sent as base; never changes
    int MaxLevel = 0;            // grade of the user logged in through Connect; 10 = top admin
    bool TestServerMode = false; // settings in use are temporary, nothing is saved

    // Storage figures in bytes. 64-bit: accounts above 2 GiB are ordinary.
    qint64 UsedSpace = 0;
    qint64 SpaceLimit = 0;    // 0 or below: unlimited
    qint64 FileSizeLimit = 0; // per-file upload limit
};

// The top administrator grade.
inline constexpr int AdminLevel = 10;

} // namespace tovek
