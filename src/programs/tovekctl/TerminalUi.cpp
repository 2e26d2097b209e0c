/*
 * Sends the core's notices and questions to standard output and its errors to standard error,
 * trimming each text and ending it with a newline, and answers every question from the fixed
 * assume-yes flag.
 */
#include "TerminalUi.h"

#include "Commands.h"

namespace tovek::ctl {

void TerminalUi::ShowInfo(const QString &message)
{
    PrintOut(message.trimmed() + u'\n');
}

Ui::Answer TerminalUi::AskConfirm(const QString &message, bool)
{
    // The printed suffix records which answer was taken, so the output of a run shows each
    // decision.
    PrintOut(message.trimmed() +
             (m_assumeYes ? QStringLiteral(" [yes]\n") : QStringLiteral(" [no]\n")));
    return m_assumeYes ? Answer::Yes : Answer::No;
}

void TerminalUi::ShowError(const QString &caption, const QString &message)
{
    PrintErr(QStringLiteral("%1: %2\n").arg(caption.trimmed(), message.trimmed()));
}

} // namespace tovek::ctl
