#pragma once

#include "core/protocol/ConnectUi.h"
#include "tests/support/ScriptedUi.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace tovek::test {

// The main window as the connection logic sees it, for tests: boxes go to a ScriptedUi,
// the dialogs answer from scripts, the display calls are recorded. An unscripted dialog
// cancels (200) and an unscripted Yes-only box is closed without Yes, so a flow that asks
// more than the test expects ends instead of looping.
class ScriptedConnectUi final : public ConnectUi
{
public:
    using SetupStep = std::function<int(SetupFields &)>;
    using LoginStep = std::function<int(LoginFields &)>;

    // Ui, forwarded to boxes.
    void ShowInfo(const QString &message) override;
    Answer AskConfirm(const QString &message, bool withCancel = false) override;
    void ShowError(const QString &caption, const QString &message) override;
    void SetBusy(bool busy) override { boxes.SetBusy(busy); }
    void ProcessEvents() override {}

    int ShowSetupDialog(SetupFields &fields) override;
    int ShowLoginDialog(LoginFields &fields) override;
    bool AskYesOnly(const QString &message) override;

    void SetCaption(const QString &text) override { caption = text; }
    void SetStatusText(int panel, const QString &text) override;
    void SetServerSizeText(const QString &text) override { serverSizeText = text; }
    void SetImage4Visible(bool visible) override { image4Visible = visible; }
    void SetSetupButtonVisible(bool visible) override { setupButtonVisible = visible; }
    void ResetServerView(bool focusServerList) override;

    // Script helpers.
    void QueueSetup(SetupStep step) { setupScript.push_back(std::move(step)); }
    void QueueLogin(LoginStep step) { loginScript.push_back(std::move(step)); }
    // Login dialog answering 100 with these values typed in.
    void QueueLogin(const QString &userId, const QString &password);
    // Setup dialog answering 100 with these values typed in.
    void QueueSetupAccept(const QString &userId, const QString &key, const QString &iniUrl,
                          bool selfEnc = false, bool testServer = false);
    // Either dialog answering only a result, with the fields as shown.
    void QueueSetupResult(int result);
    void QueueLoginResult(int result);

    // The order in which things happened: "setup", "login", "info:<text>", "error:<text>",
    // "ask:<text>", "reset".
    QStringList events;
    ScriptedUi boxes;
    std::vector<SetupFields> setupShown;
    std::vector<LoginFields> loginShown;
    std::deque<SetupStep> setupScript;
    std::deque<LoginStep> loginScript;
    std::deque<bool> yesAnswers;

    QString caption;
    QString status[4];
    QString serverSizeText;
    std::optional<bool> image4Visible;
    std::optional<bool> setupButtonVisible;
    int resetCount = 0;
};

} // namespace tovek::test
