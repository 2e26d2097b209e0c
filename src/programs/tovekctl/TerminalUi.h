#pragma once

#include "core/ui/Ui.h"

namespace tovek::ctl {

// The core's boxes on a terminal: notices on stdout, errors on stderr. Nobody is there to
// answer, so a question is printed and answered with assumeYes (No unless set).
class TerminalUi final : public Ui
{
public:
    explicit TerminalUi(bool assumeYes = false) : m_assumeYes(assumeYes) {}

    void ShowInfo(const QString &message) override;
    Answer AskConfirm(const QString &message, bool withCancel = false) override;
    void ShowError(const QString &caption, const QString &message) override;
    void SetBusy(bool) override {}
    void ProcessEvents() override {}

private:
    bool m_assumeYes;
};

} // namespace tovek::ctl
