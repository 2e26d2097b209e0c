#pragma once

#include <QString>

#include <memory>

class QLockFile;

namespace tovek {

// The one guard between processes: the client holds it for its whole run, the binder
// only checks that nobody holds it. A lock left behind by a crashed process is taken over.
class SingleInstanceLock final
{
public:
    // folder empty: LockFolder() (TOVEK_RUNTIME_DIR, else the user's runtime folder, else temp).
    explicit SingleInstanceLock(const QString &folder = QString());
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock &) = delete;
    SingleInstanceLock &operator=(const SingleInstanceLock &) = delete;

    // True when this object now holds the lock (also when it held it already).
    bool TryAcquire();
    void Release();
    bool IsHeld() const;
    QString FilePath() const { return path; }

    // True when another live process holds the lock; never takes it for long.
    static bool IsHeldByOther(const QString &folder = QString());

    static QString LockFolder();
    static constexpr const char *LockName = "quorvin_webhard.lock";

private:
    QString path;
    std::unique_ptr<QLockFile> lock;
};

} // namespace tovek
