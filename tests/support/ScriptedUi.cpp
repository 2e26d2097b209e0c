/*
 * Stands in for the message boxes: every box is appended to log, confirmations answer from the
 * answers queue (No when it is empty), and SetBusy counts nesting.
 */
#include "tests/support/ScriptedUi.h"

namespace tovek::test {

void ScriptedUi::ShowInfo(const QString &message)
{
    log.push_back({Entry::Kind::Info, QString(), message});
}

Ui::Answer ScriptedUi::AskConfirm(const QString &message, bool)
{
    log.push_back({Entry::Kind::Confirm, QString(), message});
    if (answers.empty())
        return Answer::No;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
}

void ScriptedUi::ShowError(const QString &caption, const QString &message)
{
    log.push_back({Entry::Kind::Error, caption, message});
}

void ScriptedUi::SetBusy(bool busy)
{
    // busyDepth goes back to 0 when calls are balanced; busySeen stays true once any busy call was
    // made.
    busyDepth += busy ? 1 : -1;
    busySeen = busySeen || busy;
}

QStringList ScriptedUi::Messages() const
{
    QStringList out;
    for (const Entry &e : log)
        out << e.message;
    return out;
}

} // namespace tovek::test
