#include "core/platform/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

namespace tovek {

namespace {

QString PathIn(const QString &folder)
{
    const QString dir = folder.isEmpty() ? SingleInstanceLock::LockFolder() : folder;
    QDir().mkpath(dir);
    return QDir(dir).filePath(QString::fromLatin1(SingleInstanceLock::LockName));
}

} // namespace

QString SingleInstanceLock::LockFolder()
{
    // Tests and side-by-side installations point this elsewhere so they never meet a real client.
    const QString overridden = qEnvironmentVariable("TOVEK_RUNTIME_DIR");
    if (!overridden.isEmpty())
        return overridden;
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir;
}

SingleInstanceLock::SingleInstanceLock(const QString &folder)
    : path(PathIn(folder)), lock(std::make_unique<QLockFile>(path))
{
    // A lock is never stale while its process lives (QLockFile checks the pid and host),
    // so the age test is switched off: a long-running client keeps its lock.
    lock->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock()
{
    Release();
}

bool SingleInstanceLock::TryAcquire()
{
    if (lock->isLocked())
        return true;
    // QLockFile removes a lock whose owner process is gone before it gives up.
    return lock->tryLock(0);
}

void SingleInstanceLock::Release()
{
    if (lock && lock->isLocked())
        lock->unlock();
}

bool SingleInstanceLock::IsHeld() const
{
    return lock->isLocked();
}

bool SingleInstanceLock::IsHeldByOther(const QString &folder)
{
    SingleInstanceLock probe(folder);
    if (!probe.TryAcquire())
        return true;
    probe.Release();
    return false;
}

} // namespace tovek
