#pragma once

#include "gui/app/WindowUi.h"
#include "tests/support/ScriptedConnectUi.h"

#include <QCoreApplication>

namespace tovek::test {

// The person in front of the main window, for tests: boxes and dialogs answer from the
// scripts of a ScriptedConnectUi (events, boxes, QueueLogin, QueueSetup...). The window's
// own display is read from the real controls.
class ScriptedWindowUi final : public WindowUi
{
public:
    void ShowInfo(const QString &message) override { script.ShowInfo(message); }
    Answer AskConfirm(const QString &message, bool withCancel = false) override
    {
        return script.AskConfirm(message, withCancel);
    }
    void ShowError(const QString &caption, const QString &message) override
    {
        script.ShowError(caption, message);
    }
    void SetBusy(bool busy) override { script.SetBusy(busy); }
    void ProcessEvents() override { QCoreApplication::processEvents(); }
    bool AskYesOnly(const QString &message) override { return script.AskYesOnly(message); }
    int ShowSetupDialog(SetupFields &fields) override { return script.ShowSetupDialog(fields); }
    int ShowLoginDialog(LoginFields &fields) override { return script.ShowLoginDialog(fields); }

    ScriptedConnectUi script;
};

} // namespace tovek::test
