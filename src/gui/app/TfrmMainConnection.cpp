// The window side of connecting, logging out and the setup button, and the display calls
// the connection logic makes on the window.
#include "gui/app/TfrmMain.h"

#include "core/protocol/Connect.h"
#include "core/protocol/Session.h"
#include "gui/app/WindowUi.h"

#include <QApplication>
#include <QLabel>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

namespace tovek {

// A second call while a connection is running returns at once; the rollback guard puts connecting_
// back to its earlier value on every return, including the early return after close(), so
// btnSetupClick is also locked out for the whole run.
void TfrmMain::StartConnection()
{
    if (connecting_)
        return;
    const QScopedValueRollback<bool> running(connecting_, true);

    SetStatusText(PanelLocalFolder, LocalFolder());
    SetCaption(ConnectingCaption(session_));
    // The old server rows go before connecting, and repaint() draws them cleared, with the new
    // caption and local folder, before the steps below rather than at the next pass of the event
    // loop.
    serverListModel->removeRows(0, serverListModel->rowCount());
    repaint();

    if (onStartVersionCheck)
        onStartVersionCheck();

    // Pending events are handled before Connect starts, so the cleared view and focus change take
    // effect first.
    ProcessEvents();
    activePane = 2;
    VST_Server->setFocus();

    // Any result other than LoggedIn closes the window; onConnected only runs after ShowConnected
    // has updated the window.
    if (Connect(session_, *this) != ConnectResult::LoggedIn) {
        close();
        return;
    }
    ShowConnected(session_, *this);
    AfterConnected();
}

void TfrmMain::btnSetupClick()
{
    // The setup button stays clickable while a request of a running connection waits.
    if (connecting_)
        return;
    const QScopedValueRollback<bool> running(connecting_, true);

    // The outcome can ask for both: AfterConnected runs first, then the window closes.
    const SetupOutcome outcome = SetupButtonClick(session_, *this);
    if (outcome.connected)
        AfterConnected();
    if (outcome.closeWindow)
        close();
}

void TfrmMain::Logout()
{
    tovek::Logout(session_, *this);
}

void TfrmMain::AfterConnected()
{
    // Unset callback means nothing happens after connecting.
    if (onConnected)
        onConnected();
}

void TfrmMain::ClearServerView()
{
    serverTreeModel->removeRows(0, serverTreeModel->rowCount());
    serverListModel->removeRows(0, serverListModel->rowCount());
}

// ---- ConnectUi: boxes and dialogs go to whoever answers them

void TfrmMain::ShowInfo(const QString &message)
{
    ui_.ShowInfo(message);
}

Ui::Answer TfrmMain::AskConfirm(const QString &message, bool withCancel)
{
    return ui_.AskConfirm(message, withCancel);
}

void TfrmMain::ShowError(const QString &caption, const QString &message)
{
    ui_.ShowError(caption, message);
}

bool TfrmMain::AskYesOnly(const QString &message)
{
    return ui_.AskYesOnly(message);
}

int TfrmMain::ShowSetupDialog(SetupFields &fields)
{
    return ui_.ShowSetupDialog(fields);
}

int TfrmMain::ShowLoginDialog(LoginFields &fields)
{
    return ui_.ShowLoginDialog(fields);
}

void TfrmMain::ProcessEvents()
{
    ui_.ProcessEvents();
}

// ---- ConnectUi: what the logic writes on the window

void TfrmMain::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

void TfrmMain::SetStatusText(int panel, const QString &text)
{
    // Out-of-range panel numbers are ignored here; StatusText answers them with an empty string.
    if (panel >= 0 && panel < int(StatusPanels.size()))
        StatusPanels[panel]->setText(text);
}

QString TfrmMain::StatusText(int panel) const
{
    return panel >= 0 && panel < int(StatusPanels.size()) ? StatusPanels[panel]->text() : QString();
}

void TfrmMain::SetServerSizeText(const QString &text)
{
    lblServerSize->setText(text);
    // Drawn at once, without waiting for the event loop.
    lblServerSize->repaint();
}

void TfrmMain::SetImage4Visible(bool visible)
{
    Image4->setVisible(visible);
}

void TfrmMain::SetSetupButtonVisible(bool visible)
{
    btnSetup->setVisible(visible);
}

void TfrmMain::ResetServerView(bool focusServerList)
{
    SetStatusText(PanelLocalFolder, LocalFolder());
    ClearServerView();
    repaint();
    // Same focus move as in StartConnection: pane 2 is the server list.
    if (focusServerList) {
        activePane = 2;
        VST_Server->setFocus();
    }
}

} // namespace tovek
