#include "core/app/BindSettings.h"
#include "core/app/SettingsBlock.h"
#include "core/platform/SingleInstance.h"
#include "tests/support/BinderFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace tovek::test {
namespace {

TEST_F(BinderFolder, RefusesMissingInputsInOrder)
{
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
    Write(BinderFiles::Output(), QByteArray(20000, 'o')); // an old output is replaced
    EXPECT_EQ(Bind(), BindOutcome::Joined);
    EXPECT_EQ(ui.Messages(), QStringList{kJoined});

    const QByteArray out = Read(BinderFiles::Output());
    // count, size, name length, "tovek.ini", content, block length, tail length, signature
    EXPECT_EQ(out.size(), client.size() + 333);
    EXPECT_TRUE(out.startsWith(client));
    EXPECT_TRUE(out.contains(profile));
    EXPECT_TRUE(HasSettingsBlock(Path(BinderFiles::Output())));
    EXPECT_TRUE(QFile::permissions(Path(BinderFiles::Output())) & QFileDevice::ExeOwner);
    // The client's reader finds the profile again, byte for byte.
    QTemporaryDir extracted;
    const ExtractResult back = ExtractSettings(Path(BinderFiles::Output()), extracted.path(), ui);
    EXPECT_TRUE(back.extracted);
    EXPECT_EQ(back.names, QStringList{BinderFiles::Ini()});
    QFile again(QDir(extracted.path()).filePath(BinderFiles::Ini()));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), profile);
    EXPECT_EQ(ui.Messages(), QStringList{kJoined});

    // The inputs are only read.
    EXPECT_EQ(Read(BinderFiles::Client()), client);
    EXPECT_EQ(Read(BinderFiles::Ini()), profile);

    // Joining again from the unchanged client gives the same file.
    EXPECT_EQ(Bind(), BindOutcome::Joined);
    EXPECT_EQ(Read(BinderFiles::Output()), out);
}

TEST_F(BinderFolder, RefusesAClientThatAlreadyCarriesAProfile)
{
    WriteInputs();
    ASSERT_EQ(Bind(), BindOutcome::Joined);
    const QByteArray joined = Read(BinderFiles::Output());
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
    EXPECT_FALSE(SingleInstanceLock::IsHeldByOther(lockDir.path()));
}

// A disk that fills up half-way through the copy: the join fails and leaves no output.
TEST_F(BinderFolder, FailedJoinLeavesNoOutput)
{
    WriteInputs();
    Write(BinderFiles::Output(), "old output");
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = rlim_t(client.size() / 2);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const BindOutcome outcome = Bind();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(outcome, BindOutcome::Failed);
    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("합치기가 실패 하였습니다!")});
    EXPECT_FALSE(QFile::exists(Path(BinderFiles::Output())));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2) << "no half-written files stay";
}

} // namespace
} // namespace tovek::test
