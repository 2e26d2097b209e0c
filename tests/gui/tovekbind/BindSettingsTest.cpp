/*
 * Tests the binder that appends tovek.ini to a copy of the client executable, both through
 * BindSettingsFile and through its window. The BinderFolder fixture gives each test a temporary
 * folder for the inputs and the output, plus a separate lock folder, and passes both to
 * BindSettingsFile. Outcomes therefore depend only on what the test writes and on locks the test
 * takes itself. Tests check the BindOutcome, the messages ScriptedUi records and the bytes on
 * disk, and read the output back with ExtractSettings.
 */
#include "gui/binder/BindSettings.h"
#include "core/app/SettingsBlock.h"
#include "core/platform/SingleInstance.h"
#include "gui/binder/BinderUi.h"
#include "gui/binder/TfrmExeMan.h"
#include "tests/gui/dialogs/LayoutCheck.h"
#include "tests/support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace tovek::test {
namespace {

// Message expected after a successful join; several tests compare against it.
const QString kJoined = QStringLiteral("합치기가 성공 했습니다!");

// A binder folder: a fake client executable, a profile file, and a lock folder of its own
// so no real client on this machine is seen.
class BinderFolder : public ::testing::Test
{
protected:
    // Ends the test early when either temporary folder could not be made.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(lockDir.isValid());
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    // Writes the whole file and fails on a short write. When executable is set, owner execute
    // permission is added after closing, and the existing bits are kept.
    void Write(const QString &name, const QByteArray &bytes, bool executable = false)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    QByteArray Read(const QString &name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Writes the inputs: a client of 5017 bytes (a 17-byte header plus 5000 filler bytes) and a
    // 300-byte profile. The bytes are also kept in client and profile for later comparison.
    void WriteInputs()
    {
        client = QByteArray("\x7f"
                            "ELF fake client ") +
                 QByteArray(5000, '\x90');
        // "[General]\r\nPublicKey=" is 21 bytes, so 279 filler bytes make exactly 300; the
        // assertion guards this arithmetic.
        profile = "[General]\r\nPublicKey=" + QByteArray(300 - 21, 'k');
        ASSERT_EQ(profile.size(), 300);
        Write(BinderFiles::Client(), client, true);
        Write(BinderFiles::Ini(), profile);
    }

    // Runs the join in dir and checks the test's own lock folder instead of the default one.
    BindOutcome Bind() { return BindSettingsFile(dir.path(), ui, {}, {}, lockDir.path()); }

    QTemporaryDir dir;
    QTemporaryDir lockDir;
    ScriptedUi ui;
    QByteArray client;
    QByteArray profile;
};

TEST_F(BinderFolder, RefusesMissingInputsInOrder)
{
    // The client is checked before the profile. Each refused call records one message, and nothing
    // is written.
    EXPECT_EQ(Bind(), BindOutcome::MissingClient);
    Write(BinderFiles::Client(), "exe");
    EXPECT_EQ(Bind(), BindOutcome::MissingIni);
    EXPECT_EQ(ui.Messages(),
              (QStringList{QStringLiteral("현재 폴더에 웹하드 원본 tovek 가 없습니다."),
                           QStringLiteral("현재 폴더에 tovek.ini 파일이 없습니다.")}));
    EXPECT_FALSE(QFile::exists(Path(BinderFiles::Output())));
}

TEST_F(BinderFolder, JoinsTheProfileOntoACopyOfTheClient)
{
    WriteInputs();
    // A larger stale output must be replaced, not written over in place; otherwise its tail would
    // survive and the size check would fail.
    Write(BinderFiles::Output(), QByteArray(20000, 'o')); // an old output is replaced
    EXPECT_EQ(Bind(), BindOutcome::Joined);
    EXPECT_EQ(ui.Messages(), QStringList{kJoined});

    const QByteArray out = Read(BinderFiles::Output());
    // count, size, name length, "tovek.ini", content, block length, tail length, signature
    EXPECT_EQ(out.size(), client.size() + 333);
    // The client bytes come first, unchanged. The 333 extra bytes are the 300-byte profile and the
    // 9-byte name plus 24 bytes for the other six fields.
    EXPECT_TRUE(out.startsWith(client));
    EXPECT_TRUE(out.contains(profile));
    EXPECT_TRUE(HasSettingsBlock(Path(BinderFiles::Output())));
    // The joined copy keeps owner execute permission.
    EXPECT_TRUE(QFile::permissions(Path(BinderFiles::Output())) & QFileDevice::ExeOwner);
    // The client's reader finds the profile again, byte for byte.
    QTemporaryDir extracted;
    const ExtractResult back = ExtractSettings(Path(BinderFiles::Output()), extracted.path(), ui);
    EXPECT_TRUE(back.extracted);
    EXPECT_EQ(back.names, QStringList{BinderFiles::Ini()});
    QFile again(QDir(extracted.path()).filePath(BinderFiles::Ini()));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), profile);
    // Reading the block back adds no message: the list still holds only the join's.
    EXPECT_EQ(ui.Messages(), QStringList{kJoined});

    // The inputs are only read.
    EXPECT_EQ(Read(BinderFiles::Client()), client);
    EXPECT_EQ(Read(BinderFiles::Ini()), profile);

    // Joining again from the unchanged client gives the same file.
    EXPECT_EQ(Bind(), BindOutcome::Joined);
    // The same inputs give identical bytes, so the output carries nothing that varies between
    // runs.
    EXPECT_EQ(Read(BinderFiles::Output()), out);
}

TEST_F(BinderFolder, RefusesAClientThatAlreadyCarriesAProfile)
{
    WriteInputs();
    ASSERT_EQ(Bind(), BindOutcome::Joined);
    const QByteArray joined = Read(BinderFiles::Output());
    // An earlier joined output is put in place of the client, so the binder finds a settings block
    // already there.
    Write(BinderFiles::Client(), joined, true); // an earlier output handed back as the client
    QFile::remove(Path(BinderFiles::Output()));
    ui.Clear();
    EXPECT_EQ(Bind(), BindOutcome::AlreadyBound);
    EXPECT_EQ(ui.Messages(),
              QStringList{QStringLiteral("tovek 파일에 이미 tovek.ini 파일이 합쳐져 있습니다.")});
    EXPECT_FALSE(QFile::exists(Path(BinderFiles::Output())));
}

TEST_F(BinderFolder, WritesNothingWhileTheClientRuns)
{
    WriteInputs();
    // Taking the single-instance lock in lockDir makes the binder see a running client.
    SingleInstanceLock running(lockDir.path());
    ASSERT_TRUE(running.TryAcquire());
    EXPECT_EQ(Bind(), BindOutcome::ClientRunning);
    EXPECT_EQ(ui.Messages(),
              QStringList{QStringLiteral("프로그램이 실행중입니다. 종료후 시도해 주십시요!\r\n")});
    EXPECT_FALSE(QFile::exists(Path(BinderFiles::Output())));

    // The binder only looked: once the client is gone the join works and the lock is free.
    running.Release();
    ui.Clear();
    EXPECT_EQ(Bind(), BindOutcome::Joined);
    // After returning, the binder's check leaves the lock free.
    EXPECT_FALSE(SingleInstanceLock::IsHeldByOther(lockDir.path()));
}

// A disk that fills up half-way through the copy: the join fails and leaves no output.
TEST_F(BinderFolder, FailedJoinLeavesNoOutput)
{
    WriteInputs();
    Write(BinderFiles::Output(), "old output");
    // RLIMIT_FSIZE caps how large this process may grow a file. Half the client size makes the
    // copy fail partway. SIGXFSZ is ignored so that the write returns an error instead of the
    // process being killed.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = rlim_t(client.size() / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BindOutcome outcome = Bind();
    // The limit and the handler are restored right after the join, before any check, so that later
    // output and later tests are not capped.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(outcome, BindOutcome::Failed);
    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("합치기가 실패 하였습니다!")});
    EXPECT_FALSE(QFile::exists(Path(BinderFiles::Output())));
    // Only the client and the profile remain: the stale output and any partial file are gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no half-written files stay";
}

TEST_F(BinderFolder, WindowShowsItsTextsAndRunsTheJoin)
{
    WriteInputs();
    // The window takes the folder path with a trailing slash.
    TfrmExeMan window(ui, dir.path() + QStringLiteral("/"));
    // Set before the click, so the join checks the test's lock folder.
    window.SetLockFolder(lockDir.path());
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("웹하드 실행파일 관리기"));
    EXPECT_EQ(window.size(), QSize(393, 161));
    EXPECT_EQ(window.GroupBox1->title(),
              QStringLiteral(" 설정파일(tovek.ini) 을 실행 파일에 붙히기 "));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("동일 폴더에 tovek2 로 생성됩니다."));
    EXPECT_EQ(window.JvXPProgressBar1->width(), 329);
    EXPECT_EQ(window.BitBtn3->text(), QStringLiteral("합치기"));
    const QStringList clipped = ClippedTexts(window);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
    SaveScreenshot(window, QStringLiteral("tovekbind"));

    window.BitBtn3->click();
    EXPECT_EQ(ui.Messages(), QStringList{kJoined});
    // The bar counts bytes of the profile and ends full, at 300 here.
    EXPECT_EQ(window.JvXPProgressBar1->value(), window.JvXPProgressBar1->maximum());
    EXPECT_EQ(window.JvXPProgressBar1->maximum(), profile.size());
    // The button is enabled again once the join has finished.
    EXPECT_TRUE(window.BitBtn3->isEnabled());
}

// X11 and Wayland append an explicitly set display name to every window caption, which would
// turn the binder's caption into "웹하드 실행파일 관리기 — ...".
TEST(BinderApplication, LeavesTheWindowCaptionAsItIs)
{
    // The application name is process-wide, so it is saved and put back for the tests that follow.
    const QString savedName = QCoreApplication::applicationName();
    SetUpBinderApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("tovekbind"));
    // The display name equals the application name, which means no separate display name was set.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName())
        << "no display name of its own";
    QCoreApplication::setApplicationName(savedName);
}

} // namespace
} // namespace tovek::test
