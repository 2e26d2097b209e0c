/*
 * Process helpers: an existence check by signal 0, waiting for a process to end, and starting a
 * detached program. On Windows builds ProcessExists always reports false, so waiting there returns
 * at once.
 */
#include "core/platform/Process.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace tovek {

bool ProcessExists(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_UNIX
    // EPERM: it exists but belongs to somebody else.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return false;
#endif
}

void WaitForProcessEnd(qint64 pid)
{
    if (pid <= 0)
        return;
#if defined(Q_OS_LINUX) && defined(SYS_pidfd_open)
    // A pidfd becomes readable when the process ends; no polling, no pid reuse race.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (fd >= 0) {
        pollfd p{fd, POLLIN, 0};
        while (::poll(&p, 1, -1) < 0 && errno == EINTR) {
        }
        ::close(fd);
        return;
    }
    // ESRCH means the process is already gone. Other errors, such as a kernel without pidfd_open,
    // fall back to checking every 50 ms.
    if (errno == ESRCH)
        return;
#endif
    while (ProcessExists(pid))
        QThread::msleep(50);
}

bool StartProgram(const QString &path, const QStringList &arguments, qint64 *startedPid)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // The program starts in its own folder, so relative paths it uses resolve there.
    process.setWorkingDirectory(QFileInfo(path).absolutePath());
    return process.startDetached(startedPid);
}

} // namespace tovek
