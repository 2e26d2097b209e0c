#pragma once

#include <QString>
#include <QStringList>

namespace tovek {

// Blocks until no process with this id runs any more; no time-out. An id of no running
// process returns at once.
void WaitForProcessEnd(qint64 pid);

// Whether a process with this id exists (a zombie counts until it is reaped).
bool ProcessExists(qint64 pid);

// Starts a program on its own, not a child that ends with us. False when it cannot start.
bool StartProgram(const QString &path, const QStringList &arguments = {},
                  qint64 *startedPid = nullptr);

} // namespace tovek
