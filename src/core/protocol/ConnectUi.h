#pragma once

#include "core/ui/Ui.h"

#include <QString>
#include <QStringList>

namespace tovek {

// Modal results of the login and setup dialogs.
inline constexpr int DialogAccept = 100;
inline constexpr int DialogOtherProfile = 150;
inline constexpr int DialogCancel = 200;

// What the setup dialog shows and gives back. The core fills it before showing and reads
// it after; the dialog edits the values in place.
struct SetupFields {
    QStringList profiles;        // cmbWebHard items
    int selectedProfile = -1;    // -1: none selected
    QString selectedProfileName; // after 150: the profile chosen (or just created)
    QString UserID;
    QString PublicKey;
    QString IniURL;
    bool TestServerMode = false;
    bool SelfEncryption = false;
};

// What the login dialog shows and gives back.
struct LoginFields {
    QStringList profiles;
    int selectedProfile = -1;
    QString selectedProfileName; // after 150
    QString UserID;
    QString Password;
};

// Status bar panels of the main window.
enum StatusPanel {
    PanelLocalFolder = 0,
    PanelUploadLimit = 1,
    PanelConnection = 2,
    PanelQuota = 3
};

// The main window as the connection and login logic sees it: the boxes of Ui, the two
// dialogs, and the few display elements the logic writes.
class ConnectUi : public Ui
{
public:
    // Return 100, 150 or another value (cancel).
    virtual int ShowSetupDialog(SetupFields &fields) = 0;
    virtual int ShowLoginDialog(LoginFields &fields) = 0;
    // Information box whose only button is Yes; true only when Yes was pressed.
    virtual bool AskYesOnly(const QString &message) = 0;

    virtual void SetCaption(const QString &caption) = 0;
    virtual void SetStatusText(int panel, const QString &text) = 0;
    virtual void SetServerSizeText(const QString &text) = 0; // lblServerSize, repainted
    virtual void SetImage4Visible(bool visible) = 0;         // entry to user management
    virtual void SetSetupButtonVisible(bool visible) = 0;    // btnSetup
    // Panel 0 shows the current local folder, the server tree and list are emptied, the
    // window repaints; with focusServerList also activePane = 2 and focus on VST_Server.
    virtual void ResetServerView(bool focusServerList) = 0;
};

} // namespace tovek
