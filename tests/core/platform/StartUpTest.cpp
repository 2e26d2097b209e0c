/*
 * Checks the pieces used when the client starts or replaces itself. ParseCommandLine reads
 * arguments either as a hand-over (process id, target, source) or as profile, user and service by
 * position, and HandOverArguments writes the first form. MoveFileReplace, WaitForProcessEnd,
 * ProcessExists and StartProgram are run on real files and processes. SwapPendingUpdate is shown
 * to install a downloaded executable only when a marker file lies beside it, and each case ends
 * with the marker removed.
 */
#include "core/platform/CommandLine.h"
#include "core/platform/FileMove.h"
#include "core/platform/Process.h"
#include "core/platform/SelfUpdate.h"
#include "tests/support/FileHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <ostream>

namespace tovek::test {
namespace {

TEST(CommandLine, FormsByPosition)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    WriteFile(a, "x");
    WriteFile(b, "y");
    const QString missing = dir.filePath(QStringLiteral("none"));

    // A hand-over needs a numeric first argument such as 1234 (not 0) and two more arguments
    // naming existing files. Anything else falls back to the positional form, which keeps every
    // argument as given.
    struct Case {
        QStringList args;
        bool handOver;
        QString profile, user, service;
    } cases[] = {
        {{}, false, {}, {}, {}},
        {{QStringLiteral("work")}, false, QStringLiteral("work"), {}, {}},
        {{QStringLiteral("work"), QStringLiteral("kim")},
         false,
         QStringLiteral("work"),
         QStringLiteral("kim"),
         {}},
        {{QStringLiteral("work"), QStringLiteral("kim"), QStringLiteral("svc")},
         false,
         QStringLiteral("work"),
         QStringLiteral("kim"),
         QStringLiteral("svc")},
        {{QStringLiteral("1234"), a, b}, true, {}, {}, {}},
        // Zero and text are not a process id: a normal start with a profile of that name.
        {{QStringLiteral("0"), a, b}, false, QStringLiteral("0"), a, b},
        {{QStringLiteral("abc"), a, b}, false, QStringLiteral("abc"), a, b},
        // Both paths must be existing files.
        {{QStringLiteral("1234"), a, missing}, false, QStringLiteral("1234"), a, missing},
        {{QStringLiteral("1234"), dir.path(), b}, false, QStringLiteral("1234"), dir.path(), b},
        {{QStringLiteral("1234"), a}, false, QStringLiteral("1234"), a, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const StartArgs r = ParseCommandLine(c.args);
        EXPECT_EQ(r.form == StartArgs::Form::HandOver, c.handOver);
        if (c.handOver) {
            EXPECT_EQ(r.pid, c.args[0].toLongLong());
            EXPECT_EQ(r.target, c.args[1]);
            EXPECT_EQ(r.source, c.args[2]);
        } else {
            EXPECT_EQ(r.profileName, c.profile);
            EXPECT_EQ(r.userId, c.user);
            EXPECT_EQ(r.serviceName, c.service);
        }
    }
    // What the update writes is what the start reads.
    const StartArgs back = ParseCommandLine(HandOverArguments(77, a, b));
    EXPECT_EQ(back.form, StartArgs::Form::HandOver);
    EXPECT_EQ(back.pid, 77);
}

TEST(MoveFileReplace, ReplacesTargetAndKeepsExecutableBit)
{
    QTemporaryDir dir;
    const QString src = dir.filePath(QStringLiteral("new"));
    const QString dst = dir.filePath(QStringLiteral("old"));
    // Only the source has the exec bit, so the bit at the target must come from the new file.
    WriteFile(src, "new program", kExec);
    // The longer old content checks that the target is replaced whole, not overwritten in place.
    WriteFile(dst, "old program that is longer");
    ASSERT_TRUE(MoveFileReplace(src, dst));
    EXPECT_FALSE(QFile::exists(src));
    EXPECT_EQ(ReadFile(dst), QByteArray("new program"));
    EXPECT_TRUE(QFileInfo(dst).isExecutable());
}

TEST(MoveFileReplace, AcrossFileSystemsCopiesAndRemovesSource)
{
    // /dev/shm is a tmpfs of its own on Linux; the rename there fails with EXDEV.
    if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        GTEST_SKIP() << "no second file system";
    QTemporaryDir shm(QStringLiteral("/dev/shm/tovek_test_XXXXXX"));
    QTemporaryDir dir;
    const QString src = shm.filePath(QStringLiteral("new"));
    const QString dst = dir.filePath(QStringLiteral("old"));
    // 200 KiB written with the exec bit, so the copy across file systems must carry both the
    // content and the permission.
    QByteArray big(200 * 1024, 'z');
    WriteFile(src, big, kExec);
    WriteFile(dst, "old");
    ASSERT_TRUE(MoveFileReplace(src, dst));
    EXPECT_FALSE(QFile::exists(src));
    EXPECT_EQ(ReadFile(dst), big);
    EXPECT_TRUE(QFileInfo(dst).isExecutable());
    // Hidden files are counted too, so a dot-named temporary copy would show up here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1)
        << "no temporary copy left behind";
}

TEST(MoveFileReplace, MissingSourceLeavesTarget)
{
    QTemporaryDir dir;
    const QString dst = dir.filePath(QStringLiteral("old"));
    WriteFile(dst, "old");
    // The move fails and the target keeps its old content.
    EXPECT_FALSE(MoveFileReplace(dir.filePath(QStringLiteral("none")), dst));
    EXPECT_EQ(ReadFile(dst), QByteArray("old"));
}

TEST(Process, WaitReturnsForGoneAndEndedProcesses)
{
    QProcess done;
    done.start(QStringLiteral("/bin/true"));
    ASSERT_TRUE(done.waitForFinished());
    WaitForProcessEnd(done.processId()); // 0 after the end: returns at once
    WaitForProcessEnd(0x3ffffff0);       // no such process

    // A process that runs for 0.3 s gives the wait something to block on.
    QProcess sleeper;
    sleeper.start(QStringLiteral("/bin/sleep"), {QStringLiteral("0.3")});
    ASSERT_TRUE(sleeper.waitForStarted());
    const qint64 pid = sleeper.processId();
    EXPECT_TRUE(ProcessExists(pid));
    WaitForProcessEnd(pid);
    // The wait returned once the process ended, but QProcess may still need to collect it, hence
    // the fallback waitForFinished.
    EXPECT_TRUE(sleeper.state() == QProcess::NotRunning || sleeper.waitForFinished(5000));
    EXPECT_EQ(sleeper.exitCode(), 0);
}

TEST(Process, StartProgramRunsDetachedAndRefusesMissing)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("prog"));
    const QString out = dir.filePath(QStringLiteral("ran"));
    // The script writes its first argument into out. The start is detached, so the file appearing
    // is the only sign that the program ran with that argument.
    WriteFile(script, "#!/bin/sh\necho \"$1\" > \"" + out.toUtf8() + "\"\n", kExec);
    EXPECT_TRUE(StartProgram(script, {QStringLiteral("hello")}));
    ASSERT_TRUE(AppearsSoon(out));
    EXPECT_FALSE(StartProgram(dir.filePath(QStringLiteral("missing"))));
}

struct SwapCase {
    const char *name;
    bool marker;
    bool update;
    SwapOutcome outcome;
    bool updateLeft;
    // Defaults to true because most cases want a runnable update file.
    bool updateExecutable = true; // as the download left it
};

// Names the case in test lists (a byte dump otherwise).
void PrintTo(const SwapCase &c, std::ostream *os)
{
    *os << c.name;
}

class SwapPendingUpdateTest : public ::testing::TestWithParam<SwapCase>
{
};

TEST_P(SwapPendingUpdateTest, MarkerAndUpdateFile)
{
    const SwapCase &c = GetParam();
    QTemporaryDir dir;
    const QString exe = dir.filePath(QStringLiteral("tovek"));
    const QString marker = dir.filePath(QStringLiteral("up.chk"));
    const QString update = dir.filePath(UpdateExecutableName());
    const QString ran = dir.filePath(QStringLiteral("ran"));
    WriteFile(exe, "#!/bin/sh\nexit 0\n", kExec);
    if (c.marker)
        WriteFile(marker, "ok");
    if (c.update)
        WriteFile(update, "#!/bin/sh\necho \"$@\" > \"" + ran.toUtf8() + "\"\n",
                  c.updateExecutable ? kExec : QFileDevice::Permissions{});

    EXPECT_EQ(SwapPendingUpdate(dir.path(), exe, {QStringLiteral("work")}), c.outcome);
    // Every case ends with the marker gone, whether the swap ran or there was nothing to swap.
    EXPECT_FALSE(QFile::exists(marker));
    EXPECT_EQ(QFile::exists(update), c.updateLeft);
    // On restart the exe path holds the update and is executable even when the update file was
    // not, and "work" reaching the script shows that the given arguments go to the new program.
    if (c.outcome == SwapOutcome::Restarted) {
        EXPECT_TRUE(QFileInfo(exe).isExecutable());
        ASSERT_TRUE(AppearsSoon(ran)) << "the new executable was not started";
        EXPECT_EQ(ReadFile(ran).trimmed(), QByteArray("work"));
    } else {
        // Otherwise the old executable is untouched.
        EXPECT_EQ(ReadFile(exe), QByteArray("#!/bin/sh\nexit 0\n"));
    }
}

// Only a marker together with an update swaps. An update alone stays for later, while a marker
// alone is just removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwapPendingUpdateTest,
    ::testing::Values(SwapCase{"Both", true, true, SwapOutcome::Restarted, false},
                      // The new program takes the old one's place and its right to run.
                      SwapCase{"UpdateNotExecutable", true, true, SwapOutcome::Restarted, false,
                               false},
                      SwapCase{"UpdateWithoutMarker", false, true, SwapOutcome::None, true},
                      SwapCase{"MarkerAlone", true, false, SwapOutcome::None, false},
                      SwapCase{"Nothing", false, false, SwapOutcome::None, false}));

TEST(SwapPendingUpdate, FailedMoveKeepsUpdateAndDropsMarker)
{
    QTemporaryDir dir;
    const QString marker = dir.filePath(QStringLiteral("up.chk"));
    const QString update = dir.filePath(UpdateExecutableName());
    WriteFile(marker, "ok");
    WriteFile(update, "new", kExec);
    // The own path lies in a folder that does not exist: the move cannot succeed.
    const QString exe = dir.filePath(QStringLiteral("gone/tovek"));
    // Failed keeps the update on disk but drops the marker, so, as in the UpdateWithoutMarker
    // case, a later start would not swap.
    EXPECT_EQ(SwapPendingUpdate(dir.path(), exe), SwapOutcome::Failed);
    EXPECT_TRUE(QFile::exists(update));
    EXPECT_FALSE(QFile::exists(marker));
}

} // namespace
} // namespace tovek::test
