/*
 * Checks a per-folder lock that only one holder can have at a time. A SingleInstanceLock is bound
 * to a folder that holds quorvin_webhard.lock. TryAcquire takes the lock, Release or the
 * destructor gives it up, and the static IsHeldByOther probes it without taking it. A lock file
 * naming a process that has ended on this host can be taken over, and TOVEK_RUNTIME_DIR picks the
 * folder for the default constructor.
 */
#include "core/platform/SingleInstance.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

TEST(SingleInstanceLock, SecondHolderRefusedUntilFirstReleases)
{
    QTemporaryDir dir;
    SingleInstanceLock first(dir.path());
    SingleInstanceLock second(dir.path());

    ASSERT_TRUE(first.TryAcquire());
    EXPECT_TRUE(first.TryAcquire()) << "acquiring again must not drop the held lock";
    EXPECT_FALSE(second.TryAcquire());
    EXPECT_TRUE(SingleInstanceLock::IsHeldByOther(dir.path()));

    first.Release();
    EXPECT_FALSE(SingleInstanceLock::IsHeldByOther(dir.path()));
    EXPECT_TRUE(second.TryAcquire());
    // After the hand-over the first object is refused in turn, so Release fully gave up its claim.
    EXPECT_FALSE(first.TryAcquire());
}

TEST(SingleInstanceLock, ProbeLeavesNoLockBehind)
{
    QTemporaryDir dir;
    EXPECT_FALSE(SingleInstanceLock::IsHeldByOther(dir.path()));
    // The probe must not create the lock file either.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("quorvin_webhard.lock"))));
    SingleInstanceLock lock(dir.path());
    EXPECT_TRUE(lock.TryAcquire());
}

TEST(SingleInstanceLock, DestructorReleases)
{
    QTemporaryDir dir;
    {
        SingleInstanceLock lock(dir.path());
        ASSERT_TRUE(lock.TryAcquire());
    }
    EXPECT_FALSE(SingleInstanceLock::IsHeldByOther(dir.path()));
}

TEST(SingleInstanceLock, LockOfDeadProcessIsTakenOver)
{
    // A process that has ended: its pid is free, as after a crash.
    QProcess gone;
    gone.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(gone.waitForFinished());
    // processId() gives 0 once a QProcess has finished, so the fixed fallback is normally the pid
    // that gets written.
    const qint64 deadPid = gone.processId() ? gone.processId() : 999999;

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("quorvin_webhard.lock")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file holds a pid, a name and this host's name, one per line, so the lock looks like one
    // left by a local process.
    file.write(QByteArray::number(deadPid) + "\ntovek\n" + QSysInfo::machineHostName().toUtf8() +
               "\n");
    file.close();

    SingleInstanceLock lock(dir.path());
    EXPECT_TRUE(lock.TryAcquire());
}

TEST(SingleInstanceLock, EnvironmentChoosesFolder)
{
    QTemporaryDir dir;
    qputenv("TOVEK_RUNTIME_DIR", dir.path().toUtf8());
    EXPECT_EQ(SingleInstanceLock::LockFolder(), dir.path());
    SingleInstanceLock lock;
    EXPECT_EQ(lock.FilePath(), dir.filePath(QStringLiteral("quorvin_webhard.lock")));
    // Unset at the end, so later tests in the same process use the default folder again.
    qunsetenv("TOVEK_RUNTIME_DIR");
}

} // namespace
} // namespace tovek::test
