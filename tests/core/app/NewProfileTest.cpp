/*
 * Checks CreateNewProfile against a folder that already holds two profiles. A parameterised table
 * pairs a typed name with the expected status, message and stored name. Each case counts the
 * listed profiles afterwards, which proves that a refused name creates no file. A separate test
 * aims the function at a plain file to get the create-failed status, and shows that the name is
 * still normalised in that case.
 */
#include "core/app/NewProfile.h"
#include "core/app/ProfileStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace tovek::test {
namespace {

// Writes the smallest file that ListProfileNames counts as a profile, a General section with an
// empty PublicKey. The ASSERT only returns from this helper, not from the calling test.
void TouchProfile(const QString &folder, const QString &name)
{
    QFile file(QDir(folder).filePath(name + QStringLiteral(".ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[General]\r\nPublicKey=\r\n");
}

struct NewNameCase {
    const char *typed;
    NewProfileStatus status;
    const char *message;   // empty: accepted
    const char *createdAs; // the stored name, and the file made when accepted
};

// What is typed names the case in test lists.
void PrintTo(const NewNameCase &c, std::ostream *os)
{
    *os << "typed \"" << c.typed << '"';
}

class NewProfileName : public ::testing::TestWithParam<NewNameCase>
{
};

// The folder already holds the profiles xabc and main.
TEST_P(NewProfileName, AcceptsOrRefusesTheName)
{
    const NewNameCase c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    TouchProfile(folder.path(), QStringLiteral("xabc"));
    TouchProfile(folder.path(), QStringLiteral("main"));

    // The folder is passed with a trailing slash here but without one in
    // ReportsAFileThatCannotBeMade, so both forms of the folder path are exercised.
    const NewProfileResult made =
        CreateNewProfile(folder.path() + QStringLiteral("/"), QString::fromUtf8(c.typed));
    EXPECT_EQ(made.status, c.status);
    EXPECT_EQ(made.message, QString::fromUtf8(c.message));
    // An empty message marks an accepted case. A refused case must leave only xabc and main in the
    // listing.
    if (*c.message) {
        EXPECT_EQ(ListProfileNames(folder.path()).size(), 2) << "a refused name makes no file";
    } else {
        EXPECT_EQ(made.name, QString::fromUtf8(c.createdAs));
        EXPECT_TRUE(QFile::exists(
            folder.filePath(QString::fromUtf8(c.createdAs) + QStringLiteral(".ini"))));
        EXPECT_EQ(ListProfileNames(folder.path()).size(), 3);
    }
}

const char *const kExists = "존재하는 아이디 입니다. 다시 입력해 주십시요!";
const char *const kInvalid = "사용할수 없는 아이디입니다.";

// abc is new even though xabc contains it. Blanks are trimmed and the name is lowercased, so "
// Team " is stored as team. Existing names match without regard to case or trailing blanks. A
// slash or an asterisk makes the name invalid, and a name of only blanks counts as empty.
INSTANTIATE_TEST_SUITE_P(
    Names, NewProfileName,
    ::testing::Values(
        // a name inside an existing one is still new
        NewNameCase{"abc", NewProfileStatus::Created, "", "abc"},
        NewNameCase{" Team ", NewProfileStatus::Created, "", "team"},
        NewNameCase{"Main", NewProfileStatus::Exists, kExists, ""},
        NewNameCase{"MAIN ", NewProfileStatus::Exists, kExists, ""},
        NewNameCase{"a/b", NewProfileStatus::InvalidName, kInvalid, ""},
        NewNameCase{"a*b", NewProfileStatus::InvalidName, kInvalid, ""},
        NewNameCase{"   ", NewProfileStatus::Empty, "웹하드 아이디를 입력해 주십시요!", ""}));

TEST(NewProfile, ReportsAFileThatCannotBeMade)
{
    // A program folder that is really a file: nothing can be created in it.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString notAFolder = dir.filePath(QStringLiteral("plain"));
    QFile plain(notAFolder);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    // The result name is team even though creation fails, so the name is trimmed and lowercased
    // before the file is attempted.
    const NewProfileResult made = CreateNewProfile(notAFolder, QStringLiteral("Team"));
    EXPECT_EQ(made.status, NewProfileStatus::CreateFailed);
    EXPECT_EQ(made.name, QStringLiteral("team"));
    EXPECT_EQ(made.message,
              QStringLiteral(
                  "알수없는 이유로 생성에 실패 하였습니다.\r\n다른 이름을 사용해 주십시요!"));
}

} // namespace
} // namespace tovek::test
