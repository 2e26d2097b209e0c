/*
 * Answers the connection logic's UI calls for tests: each call appends a tag to events in call
 * order, message boxes are passed on to the ScriptedUi in boxes, and the setup and login dialogs
 * and the Yes-only box take their answers from the front of their queues. A dialog whose queue is
 * empty returns DialogCancel and a Yes-only box with no queued answer returns false, so an
 * unexpected extra prompt ends the flow.
 */
#include "tests/support/ScriptedConnectUi.h"

namespace tovek::test {

void ScriptedConnectUi::ShowInfo(const QString &message)
{
    events << QStringLiteral("info:") + message;
    boxes.ShowInfo(message);
}

Ui::Answer ScriptedConnectUi::AskConfirm(const QString &message, bool withCancel)
{
    events << QStringLiteral("ask:") + message;
    return boxes.AskConfirm(message, withCancel);
}

void ScriptedConnectUi::ShowError(const QString &caption, const QString &message)
{
    events << QStringLiteral("error:") + message;
    boxes.ShowError(caption, message);
}

int ScriptedConnectUi::ShowSetupDialog(SetupFields &fields)
{
    events << QStringLiteral("setup");
    // The fields are copied before the step edits them, so setupShown holds what the dialog was
    // opened with.
    setupShown.push_back(fields);
    if (setupScript.empty())
        return DialogCancel;
    SetupStep step = std::move(setupScript.front());
    setupScript.pop_front();
    return step(fields);
}

int ScriptedConnectUi::ShowLoginDialog(LoginFields &fields)
{
    events << QStringLiteral("login");
    loginShown.push_back(fields);
    if (loginScript.empty())
        return DialogCancel;
    LoginStep step = std::move(loginScript.front());
    loginScript.pop_front();
    return step(fields);
}

bool ScriptedConnectUi::AskYesOnly(const QString &message)
{
    events << QStringLiteral("ask:") + message;
    // The entry is logged straight into boxes.log rather than through AskConfirm, so it does not
    // use up an answer queued in boxes.answers.
    boxes.log.push_back({ScriptedUi::Entry::Kind::Confirm, QString(), message});
    if (yesAnswers.empty())
        return false;
    const bool yes = yesAnswers.front();
    yesAnswers.pop_front();
    return yes;
}

void ScriptedConnectUi::SetStatusText(int panel, const QString &text)
{
    // Panels outside 0 to 3 are dropped, since status holds four entries.
    if (panel >= 0 && panel < 4)
        status[panel] = text;
}

void ScriptedConnectUi::ResetServerView(bool)
{
    events << QStringLiteral("reset");
    ++resetCount;
}

void ScriptedConnectUi::QueueLogin(const QString &userId, const QString &password)
{
    QueueLogin([userId, password](LoginFields &f) {
        f.UserID = userId;
        f.Password = password;
        return DialogAccept;
    });
}

void ScriptedConnectUi::QueueSetupAccept(const QString &userId, const QString &key,
                                         const QString &iniUrl, bool selfEnc, bool testServer)
{
    // Captured by value, since the step runs after this call has returned.
    QueueSetup([=](SetupFields &f) {
        f.UserID = userId;
        f.PublicKey = key;
        f.IniURL = iniUrl;
        f.SelfEncryption = selfEnc;
        f.TestServerMode = testServer;
        return DialogAccept;
    });
}

void ScriptedConnectUi::QueueSetupResult(int result)
{
    QueueSetup([result](SetupFields &) { return result; });
}

void ScriptedConnectUi::QueueLoginResult(int result)
{
    QueueLogin([result](LoginFields &) { return result; });
}

} // namespace tovek::test
