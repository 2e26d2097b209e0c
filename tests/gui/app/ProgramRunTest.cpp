#include "gui/app/ClientMain.h"

#include "core/app/ProfileStore.h"
#include "core/platform/SingleInstance.h"
#include "gui/app/TfrmMain.h"
#include "tests/gui/app/ScriptedWindowUi.h"
#include "tests/support/FileHelpers.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

const QString kBuiltClient = QStringLiteral(TOVEK_BINARY_DIR "/bin/tovek");

// A program folder of its own, and a lock folder of its own, so no real client is met.
class ProgramRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid() && lockDir.isValid());
        folder = dir.path() + QLatin1Char('/');
        run.context.exeFolder = folder;
        run.context.exePath = folder + QStringLiteral("tovek");
        run.lockFolder = lockDir.path();
    }

    // Runs the windows until the main window closes; a guard ends a run that would hang.
    int RunWindows(const QStringList &args)
    {
        run.arguments = args;
        run.context.args = ParseCommandLine(args);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            ADD_FAILURE() << "the run did not end";
            QApplication::quit();
        });
        guard.start(60000);
        return RunClientWindows(run, ui, [this](TfrmMain &main, TfrmSetup &, TfrmLogin &) {
            windowsCreated = true;
            caption = main.windowTitle();
        });
    }

    QTemporaryDir dir;
    QTemporaryDir lockDir;
    QString folder;
    ClientRun run;
    ScriptedWindowUi ui;
    bool windowsCreated = false;
    QString caption;
};

TEST_F(ProgramRun, NormalRunEndsWhenSetupIsCancelledAndReleasesTheLock)
{
    WriteFile(folder + QStringLiteral("up.chk"), "ok");
    EXPECT_EQ(RunWindows({QStringLiteral("work"), QStringLiteral("kim")}), 0);
    EXPECT_TRUE(windowsCreated);
    EXPECT_EQ(caption, QStringLiteral("Tarvix 웹하드 Standard Version - work.ini"));
    EXPECT_EQ(ui.script.events, (QStringList{QStringLiteral("info:서버 설정이 되어 있지 않습니다."),
                                             QStringLiteral("setup")}));
    ASSERT_EQ(ui.script.setupShown.size(), 1u);
    EXPECT_EQ(ui.script.setupShown[0].UserID, QStringLiteral("kim"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("up.chk")));
    GlobalSettings g;
    LoadGlobalSettings(folder, g);
    EXPECT_EQ(g.LastUseWebHard, QStringLiteral("work"));
    EXPECT_FALSE(SingleInstanceLock::IsHeldByOther(lockDir.path()));
}

TEST_F(ProgramRun, SecondInstanceIsRefusedWithoutWindows)
{
    SingleInstanceLock first(lockDir.path());
    ASSERT_TRUE(first.TryAcquire());
    EXPECT_EQ(RunWindows({}), 0);
    EXPECT_FALSE(windowsCreated);
    EXPECT_EQ(ui.script.events,
              QStringList{QStringLiteral("info:프로그램이 이미 실행중입니다.\r\n")});
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("public.inf"))) << "no window was created";
    EXPECT_TRUE(first.IsHeld());
}

// ---- The built program, copied into a folder of its own

class BuiltProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo(kBuiltClient).isExecutable())
            << "build the tovek target first: " << kBuiltClient.toStdString();
        folder = dir.path() + QLatin1Char('/');
        client = folder + QStringLiteral("tovek");
        ASSERT_TRUE(QFile::copy(kBuiltClient, client));
        QFile::setPermissions(client, kExec | QFile::ReadGroup | QFile::ExeGroup);
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOVEK_RUNTIME_DIR"), lockDir.path());
    }

    // Runs the copy to its end; false when it does not end on its own.
    bool RunToEnd(const QStringList &args, int *exitCode)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(client, args);
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            return false;
        }
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return true;
    }

    // Starts the copy and waits (bounded) until its process ID stands in the lock file;
    // false when it never does.
    bool StartHoldingTheLock(QProcess &running)
    {
        running.setProcessEnvironment(env);
        running.start(client);
        if (!running.waitForStarted())
            return false;
        // Read, not probed: a probe would itself take the lock for a moment.
        const QByteArray pid = QByteArray::number(running.processId());
        for (int i = 0; i < 400 && running.state() == QProcess::Running; ++i) {
            if (LockHolder() == pid)
                return true;
            QThread::msleep(25);
        }
        return LockHolder() == pid;
    }
    QString LockFile() const { return lockDir.filePath(QStringLiteral("quorvin_webhard.lock")); }
    QByteArray LockHolder() const { return ReadFile(LockFile()).split('\n').value(0); }

    QTemporaryDir dir;
    QTemporaryDir lockDir;
    QString folder, client;
    QProcessEnvironment env;
};

TEST_F(BuiltProgram, HandOverNeedsNoDisplayAndStartsTheNewProgram)
{
    // Without any display a window could not even be created: the hand-over must not try.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));

    const QString target = folder + QStringLiteral("old_program");
    const QString source = folder + QStringLiteral("downloaded");
    const QString ran = folder + QStringLiteral("ran");
    WriteFile(target, "old");
    WriteFile(source, "#!/bin/sh\necho started > \"" + ran.toUtf8() + "\"\n", kExec);

    // The "old process" is still running when the hand-over starts, and ends later.
    const QString oldEnded = folder + QStringLiteral("old_ended");
    QProcess old;
    old.start(QStringLiteral("/bin/sh"),
              {QStringLiteral("-c"), QStringLiteral("sleep 0.5; touch '%1'").arg(oldEnded)});
    ASSERT_TRUE(old.waitForStarted());

    int code = -1;
    ASSERT_TRUE(RunToEnd({QString::number(old.processId()), target, source}, &code));
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(QFile::exists(oldEnded)) << "the hand-over did not wait for the old process";
    old.waitForFinished();
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_TRUE(QFileInfo(target).isExecutable());
    EXPECT_TRUE(AppearsSoon(ran)) << "the new program was not started";
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("public.inf")));
}

TEST_F(BuiltProgram, PendingUpdateIsSwappedInAndStarted)
{
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString ran = folder + QStringLiteral("ran");
    WriteFile(folder + QStringLiteral("up.chk"), "ok");
    WriteFile(folder + QStringLiteral("tovek_update"),
              "#!/bin/sh\necho \"$@\" > \"" + ran.toUtf8() + "\"\n", kExec);

    int code = -1;
    ASSERT_TRUE(RunToEnd({QStringLiteral("work")}, &code)) << "the old program kept running";
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("up.chk")));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("tovek_update")));
    ASSERT_TRUE(AppearsSoon(ran)) << "the swapped-in program was not started";
    EXPECT_EQ(ReadFile(ran).trimmed(), QByteArray("work"));
    EXPECT_TRUE(ReadFile(client).startsWith("#!/bin/sh"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("public.inf")))
        << "the old program made no window";
}

TEST_F(BuiltProgram, RunningClientHoldsTheLockAndACrashLeavesItFree)
{
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess running;
    // It waits in its first box (no server configured) and holds the lock meanwhile.
    EXPECT_TRUE(StartHoldingTheLock(running)) << "the running client took no lock";
    EXPECT_TRUE(SingleInstanceLock::IsHeldByOther(lockDir.path()));
    EXPECT_EQ(running.state(), QProcess::Running);

    running.kill(); // a crash: the lock file stays behind
    running.waitForFinished();
    EXPECT_TRUE(QFile::exists(LockFile()));
    SingleInstanceLock next(lockDir.path());
    EXPECT_TRUE(next.TryAcquire()) << "the lock of a crashed client was not taken over";
}

TEST_F(BuiltProgram, TerminationSignalClosesTheWindowAndReleasesTheLock)
{
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess running;
    ASSERT_TRUE(StartHoldingTheLock(running)) << "the running client took no lock";

    // It waits in a box of its connection loop; the signal ends the run as a close would.
    running.terminate();
    ASSERT_TRUE(running.waitForFinished(60000));
    EXPECT_EQ(running.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(running.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(LockFile()));
}

} // namespace
} // namespace tovek::test
