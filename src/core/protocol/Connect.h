#pragma once

#include <QString>

namespace tovek {

struct Session;
class ConnectUi;

enum class ConnectResult { LoggedIn = 0, SetupCancelled = 1, LoginCancelled = 2 };

// The connection loop: settings fetch, setup dialog, login dialog, login command, repeated
// until logged in or the user gives up.
ConnectResult Connect(Session &session, ConnectUi &ui);

// What the window does after a successful connection besides loading the server tree:
// caption with the version, "정상적으로 연결되었습니다!".
void ShowConnected(Session &session, ConnectUi &ui);

// "Tarvix 웹하드 Standard Version - " + ini file name / " " + version.
QString ConnectingCaption(const Session &session);
QString ConnectedCaption(const Session &session);

// Continues as another user (user management). True when logged in as that user; the
// window then loads the server tree. MaxLevel and the admin controls stay as they were.
bool SwitchUser(Session &session, ConnectUi &ui, const QString &userId, const QString &password);

// The logout button: asks, saves unless test-server mode, forgets the login.
// True when the user logged out (the window has already been reset through ResetServerView).
bool Logout(Session &session, ConnectUi &ui);

// The setup button of the main window.
struct SetupOutcome {
    bool connected = false;   // a new connection was made: load the server tree
    bool closeWindow = false; // not logged in afterwards: the program ends
};
SetupOutcome SetupButtonClick(Session &session, ConnectUi &ui);

// Dialog filling and reading shared by Connect and the setup button.
struct SetupFields;
struct LoginFields;
void FillSetupFields(const Session &session, SetupFields &fields);
void ReadSetupFields(Session &session, const SetupFields &fields);
void FillLoginFields(const Session &session, LoginFields &fields);
// After 150: the chosen profile becomes current (LoadProfile, LoadGlobalSettings).
void SwitchProfile(Session &session, const QString &profileName);

} // namespace tovek
