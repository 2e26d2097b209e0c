#pragma once

#include "core/protocol/ConnectUi.h"
#include "core/ui/Ui.h"

#include <QString>

namespace tovek {

// Everything the main window's flows ask a person: the boxes of Ui, the box with a lone
// Yes button, and the two profile dialogs. GuiUi answers with real windows; tests script it.
class WindowUi : public Ui
{
public:
    // Information box whose only button is Yes; true only when Yes closed it.
    virtual bool AskYesOnly(const QString &message) = 0;
    // Fill the dialog from fields, show it modally, read it back; 100, 150 or cancel.
    virtual int ShowSetupDialog(SetupFields &fields) = 0;
    virtual int ShowLoginDialog(LoginFields &fields) = 0;
};

} // namespace tovek
