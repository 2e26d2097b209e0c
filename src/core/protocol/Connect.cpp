/*
 * Drives connecting and logging in through the ConnectUi dialogs, reading and writing a Session's
 * profile and login state. Connect loops over fetching the server settings and then showing either
 * the setup dialog (settings missing, or a login answer asking for it) or the login dialog with
 * the login command, until login succeeds or a dialog is cancelled. The Fill/Read helpers copy
 * values between the Session and the dialog field structs, and SwitchProfile loads a chosen
 * profile. SwitchUser, Logout and SetupButtonClick reuse these pieces for the main window's
 * actions.
 */
#include "core/protocol/Connect.h"

#include "core/app/ProfileStore.h"
#include "core/protocol/ConnectUi.h"
#include "core/protocol/Login.h"
#include "core/protocol/ServerCommand.h"
#include "core/protocol/Session.h"
#include "core/text/TextHelpers.h"

namespace tovek {

namespace {

// Lists the profiles in the exe folder and selects the current one by its ini name with ".ini"
// removed. When no profile is found, the current name becomes the only item, so the selection is
// 0.
QStringList ProfileItems(const Session &session, int &selected)
{
    QStringList items = ListProfileNames(session.exeFolder);
    const QString current =
        ReplaceAllNoCase(session.profile.IniFileName, QStringLiteral(".ini"), QString());
    if (items.isEmpty())
        items.append(current);
    selected = int(items.indexOf(current)); // exact comparison; -1 when none is equal
    return items;
}

} // namespace

QString ConnectingCaption(const Session &session)
{
    return QStringLiteral("Tarvix 웹하드 Standard Version - ") + session.profile.IniFileName;
}

QString ConnectedCaption(const Session &session)
{
    return QStringLiteral("Tarvix 웹하드 Standard Version ") + session.versionString;
}

void ShowConnected(Session &session, ConnectUi &ui)
{
    ui.SetCaption(ConnectedCaption(session));
    ui.ShowInfo(QStringLiteral("정상적으로 연결되었습니다!"));
}

void FillSetupFields(const Session &session, SetupFields &fields)
{
    fields.profiles = ProfileItems(session, fields.selectedProfile);
    fields.selectedProfileName.clear();
    fields.UserID = session.profile.UserID;
    fields.PublicKey = session.profile.PublicKey;
    fields.IniURL = session.profile.IniURL;
    fields.TestServerMode = session.login.TestServerMode;
    fields.SelfEncryption = session.profile.SelfEncryption;
}

void ReadSetupFields(Session &session, const SetupFields &fields)
{
    // Typed values are trimmed before they reach the profile; the two flags are copied as they
    // are.
    session.profile.UserID = TrimText(fields.UserID);
    session.profile.PublicKey = TrimText(fields.PublicKey);
    session.profile.IniURL = TrimText(fields.IniURL);
    session.login.TestServerMode = fields.TestServerMode;
    session.profile.SelfEncryption = fields.SelfEncryption;
}

void FillLoginFields(const Session &session, LoginFields &fields)
{
    fields.profiles = ProfileItems(session, fields.selectedProfile);
    fields.selectedProfileName.clear();
    fields.UserID = session.profile.UserID;
    // In test-server mode the box is prefilled with the build's test password; otherwise it starts
    // empty.
    fields.Password = session.login.TestServerMode
                          ? QString::fromLatin1(BuildSettings::TestServerPassword)
                          : QString();
}

void SwitchProfile(Session &session, const QString &profileName)
{
    session.profile.ProfileName = profileName;
    // The ini name follows from the profile name, e.g. "Home" gives "Home.ini", before LoadProfile
    // reads it.
    session.profile.IniFileName = profileName + QStringLiteral(".ini");
    LoadProfile(session.exeFolder, session.profile);
    LoadGlobalSettings(session.exeFolder, session.global);
}

ConnectResult Connect(Session &session, ConnectUi &ui)
{
    LoginState &login = session.login;
    // The reset makes each call start logged out with MaxLevel 0, so the admin check below sees
    // only grades from this run.
    login.LoggedIn = false;
    login.SettingsReady = false;
    login.MaxLevel = 0;
    bool showSetupNext = false;

    while (!login.LoggedIn) {
        // Every pass starts with a fresh settings fetch.
        if (!session.profile.IniURL.isEmpty()) {
            // The fetch runs again after a setup accept or a profile switch, so a new IniURL takes
            // effect on the next pass.
            login.SettingsReady = FetchServerConfig(session, ui);
        } else {
            ui.ShowInfo(QStringLiteral("서버 설정이 되어 있지 않습니다."));
            login.SettingsReady = false;
        }
        ui.SetCaption(ConnectingCaption(session));

        // An accept stores the dialog values and a 150 switches the profile; either way continue
        // restarts the pass with a fresh fetch. Any other result ends Connect.
        if (!login.SettingsReady || showSetupNext) {
            showSetupNext = false;
            SetupFields fields;
            FillSetupFields(session, fields);
            const int result = ui.ShowSetupDialog(fields);
            if (result == DialogAccept)
                ReadSetupFields(session, fields);
            else if (result == DialogOtherProfile)
                SwitchProfile(session, fields.selectedProfileName);
            else
                return ConnectResult::SetupCancelled;
            continue;
        }

        LoginFields fields;
        FillLoginFields(session, fields);
        const int result = ui.ShowLoginDialog(fields);
        if (result == DialogOtherProfile) {
            SwitchProfile(session, fields.selectedProfileName);
            continue;
        }
        if (result != DialogAccept)
            return ConnectResult::LoginCancelled;

        // Lets the window repaint after the dialog closes, before the blocking login command.
        ui.ProcessEvents();
        session.profile.UserID = TrimText(fields.UserID);
        login.Password = TrimText(fields.Password);
        const LoginAnswer answer = SendLoginCommand(session, ui);
        // A transport failure retries the whole pass, settings fetch included, rather than giving
        // up.
        if (answer.transportFailed)
            continue;
        if (answer.code != 0) {
            // Key and cipher problems are fixed in the setup dialog, the rest by typing again.
            if (answer.code == 1 || answer.code == 3 || answer.code == 6)
                showSetupNext = true;
            continue;
        }

        // MaxLevel keeps the highest grade seen. Only a value equal to AdminLevel shows image4 and
        // the setup button; any other value hides the button.
        if (answer.grade > login.MaxLevel)
            login.MaxLevel = answer.grade;
        if (login.MaxLevel == AdminLevel) {
            ui.SetImage4Visible(true);
            ui.SetSetupButtonVisible(true);
        } else {
            ui.SetSetupButtonVisible(false);
        }
        login.LoggedIn = true;
        // LoggedIn is already true here, so the loop ends after RefreshUserSpace.
        RefreshUserSpace(session, ui);
    }
    return ConnectResult::LoggedIn;
}

bool SwitchUser(Session &session, ConnectUi &ui, const QString &userId, const QString &password)
{
    // No dialogs are shown. On failure the new UserID and password stay in the session, and
    // LoggedIn is left as it was.
    session.profile.UserID = userId;
    session.login.Password = password;
    session.login.SettingsReady = FetchServerConfig(session, ui);
    if (!session.login.SettingsReady)
        return false;
    // Test-server mode is switched off before the login command is sent.
    session.login.TestServerMode = false;
    const LoginAnswer answer = SendLoginCommand(session, ui);
    if (answer.transportFailed || answer.code != 0)
        return false;
    session.login.LoggedIn = true;
    ShowConnected(session, ui);
    return true;
}

bool Logout(Session &session, ConnectUi &ui)
{
    // Asks nothing when no profile is current or nobody is logged in.
    if (session.profile.ProfileName.isEmpty() || !session.login.LoggedIn)
        return false;
    if (!ui.AskYesOnly(QStringLiteral("로그아웃 하시겠습니까?")))
        return false;
    // Saved while still logged in: the profile store writes only then.
    if (!session.login.TestServerMode) {
        SaveProfile(session.exeFolder, session.profile, session.login.LoggedIn);
        SaveGlobalSettings(session.exeFolder, session.global);
    }
    // With the profile name cleared, a second Logout returns false at once.
    session.profile.ProfileName.clear();
    session.profile.IniFileName.clear();
    session.login.LoggedIn = false;
    session.login.SettingsReady = false;
    session.login.MaxLevel = 0;
    ui.ResetServerView(false);
    return true;
}

SetupOutcome SetupButtonClick(Session &session, ConnectUi &ui)
{
    SetupOutcome outcome;
    SetupFields fields;
    FillSetupFields(session, fields);
    // This copy of the profile lets an accept with unchanged values do nothing; only a change in
    // one of the four compared fields saves and reconnects.
    const Profile before = session.profile;

    // Runs the full Connect loop. connected is set only when that loop ends logged in.
    const auto connectAgain = [&] {
        if (Connect(session, ui) == ConnectResult::LoggedIn) {
            ShowConnected(session, ui);
            outcome.connected = true;
        }
    };

    const int result = ui.ShowSetupDialog(fields);
    if (result == DialogAccept) {
        ReadSetupFields(session, fields);
        const Profile &now = session.profile;
        if (now.PublicKey != before.PublicKey || now.UserID != before.UserID ||
            now.SelfEncryption != before.SelfEncryption || now.IniURL != before.IniURL) {
            if (!session.login.TestServerMode) {
                SaveProfile(session.exeFolder, session.profile, session.login.LoggedIn);
                SaveGlobalSettings(session.exeFolder, session.global);
            }
            ui.SetCaption(ConnectingCaption(session));
            ui.ResetServerView(true);
            connectAgain();
        }
    } else if (result == DialogOtherProfile) {
        SwitchProfile(session, fields.selectedProfileName);
        connectAgain();
    }
    // Taken from the state after the dialog. A cancel while logged in keeps the window. A
    // reconnect that was cancelled leaves LoggedIn false, because Connect reset it, so the window
    // closes.
    outcome.closeWindow = !session.login.LoggedIn;
    return outcome;
}

} // namespace tovek
