#pragma once

#include "core/platform/ClientStart.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace tovek {

class TfrmMain;
class TfrmLogin;
class TfrmSetup;
class WindowUi;

// The whole life of the client process: a self-update hand-over, or the window's run.
// Returns the process exit code.
int RunClient(int argc, char **argv);

// One normal run inside an existing QApplication: the pending update swap, the
// single-instance lock, the windows and the event loop until the main window closes.
struct ClientRun {
    StartContext context;
    QStringList arguments; // handed on to the new executable after an update swap
    QString lockFolder;    // empty: the user's runtime folder
};
using WindowsCreated = std::function<void(TfrmMain &, TfrmSetup &, TfrmLogin &)>;
int RunClientWindows(const ClientRun &run, WindowUi &ui, const WindowsCreated &created = {});

inline constexpr const char16_t *AlreadyRunningMessage = u"프로그램이 이미 실행중입니다.\r\n";

} // namespace tovek
