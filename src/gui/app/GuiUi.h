#pragma once

#include "gui/app/WindowUi.h"

#include <QPointer>
#include <QString>

class QWidget;

namespace tovek {

class TfrmLogin;
class TfrmSetup;

// The boxes and dialogs of the running client: application-modal message boxes with the
// program's caption, and the profile dialogs created once at start.
class GuiUi final : public WindowUi
{
public:
    static constexpr const char16_t *Caption = u"Tarvix 웹하드";

    void ShowInfo(const QString &message) override;
    Answer AskConfirm(const QString &message, bool withCancel = false) override;
    void ShowError(const QString &caption, const QString &message) override;
    void SetBusy(bool busy) override;
    void ProcessEvents() override;

    bool AskYesOnly(const QString &message) override;
    int ShowSetupDialog(SetupFields &fields) override;
    int ShowLoginDialog(LoginFields &fields) override;

    // Boxes are centred over this window when it is visible.
    void SetParentWindow(QWidget *window) { parent_ = window; }
    void SetDialogs(TfrmSetup *setup, TfrmLogin *login);

private:
    QWidget *BoxParent() const;

    QPointer<QWidget> parent_;
    TfrmSetup *setup_ = nullptr;
    TfrmLogin *login_ = nullptr;
    int busyDepth_ = 0;
};

} // namespace tovek
