#pragma once

#include "core/ui/Ui.h"

#include <QString>
#include <QStringList>

#include <deque>

namespace tovek::test {

// The ui fake of the tests: records every box in order and answers questions from a script.
// An unscripted question answers No, so a forgotten script line shows up as a failed flow.
class ScriptedUi : public Ui
{
public:
    struct Entry {
        enum class Kind { Info, Confirm, Error } kind;
        QString caption;
        QString message;
    };

    void ShowInfo(const QString &message) override;
    Answer AskConfirm(const QString &message, bool withCancel = false) override;
    void ShowError(const QString &caption, const QString &message) override;
    void SetBusy(bool busy) override;
    void ProcessEvents() override {}

    void QueueAnswer(Answer a) { answers.push_back(a); }

    // All messages shown so far (info, questions and errors), in order.
    QStringList Messages() const;
    bool Saw(const QString &message) const { return Messages().contains(message); }
    void Clear() { log.clear(); }

    std::vector<Entry> log;
    std::deque<Answer> answers;
    int busyDepth = 0;
    bool busySeen = false;
};

} // namespace tovek::test
