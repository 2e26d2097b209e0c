#pragma once

#include <QString>

namespace tovek {

// Every box, question and busy indicator the core needs, without knowing who shows it:
// the windows answer with message boxes, tests with a script, tovekctl on the terminal.
class Ui
{
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Ui() = default;

    // Information box with a single Yes button.
    virtual void ShowInfo(const QString &message) = 0;
    // Yes/No box, or Yes/No/Cancel when withCancel is set.
    virtual Answer AskConfirm(const QString &message, bool withCancel = false) = 0;
    // Task-modal error box with its own caption (network and settings errors: "경 고").
    virtual void ShowError(const QString &caption, const QString &message) = 0;
    // The loading panel shown over the main window while a server operation runs.
    virtual void SetBusy(bool busy) = 0;
    // Lets the window paint and its buttons work between blocking steps.
    virtual void ProcessEvents() = 0;
};

// A Ui that shows nothing and answers No: for code paths that must not ask anybody.
class SilentUi final : public Ui
{
public:
    void ShowInfo(const QString &) override {}
    Answer AskConfirm(const QString &, bool) override { return Answer::No; }
    void ShowError(const QString &, const QString &) override {}
    void SetBusy(bool) override {}
    void ProcessEvents() override {}
};

} // namespace tovek
