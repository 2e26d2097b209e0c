#pragma once

#include "core/ui/Ui.h"

class QWidget;

namespace tovek {

// Message boxes of the binder, captioned with the application title.
class BinderUi final : public Ui
{
public:
    static constexpr const char16_t *Title = u"Tarvix웹하드";

    void SetParentWindow(QWidget *window) { parent_ = window; }

    void ShowInfo(const QString &message) override;
    Answer AskConfirm(const QString &message, bool withCancel = false) override;
    void ShowError(const QString &caption, const QString &message) override;
    void SetBusy(bool) override {}
    void ProcessEvents() override;

private:
    QWidget *parent_ = nullptr;
};

// Application-wide settings of the binder program: its name and icon. The application title
// captions the message boxes only; it is no display name, which window systems would append
// to the window's caption.
void SetUpBinderApplication();

} // namespace tovek
