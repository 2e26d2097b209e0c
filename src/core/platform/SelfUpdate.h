#pragma once

#include "core/platform/CommandLine.h"

#include <QString>
#include <QStringList>

namespace tovek {

// Marker beside the executable that a complete update download lies there.
inline constexpr const char *UpdateMarkerName = "up.chk";

// Platform file name of one of our executables: "tovek_update" here, "tovek_update.exe" on Windows.
QString ExecutableFileName(const QString &baseName);
// The downloaded new executable beside the running one.
QString UpdateExecutableName();

// The hand-over of a self-update: wait until the old process is gone, move the new file
// onto the old one's path and start it. Failures are silent; nothing is shown.
void RunHandOver(const StartArgs &args);

enum class SwapOutcome {
    None,      // no pending update
    Failed,    // the move or the start failed; start-up goes on with this executable
    Restarted, // the new executable is in place and running: this process should end
};

// A pending update (marker and new executable both present) replaces exePath and is
// started with arguments. The marker is removed in every case, so a failed swap is not
// tried again at the next start.
SwapOutcome SwapPendingUpdate(const QString &exeFolder, const QString &exePath,
                              const QStringList &arguments = {});

} // namespace tovek
