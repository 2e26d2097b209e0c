/*
 * Drives the setup dialog through its setters, its widgets and simulated clicks and keys. The
 * tests check how the test-server box swaps the field values, how OK validates the key and
 * address, how choosing another profile closes the dialog, and how the shortcut button reports
 * back. Each test gets a fresh fixture: a temporary folder, a ScriptedUi that records messages
 * instead of showing them, a TfrmNewWebHard on that folder, and a TfrmSetup built on both. Tests
 * read ui.Messages() to see what the dialog would have told the user.
 */
#include "core/app/BuildSettings.h"
#include "core/platform/DesktopShortcut.h"
#include "gui/dialogs/DialogResults.h"
#include "gui/dialogs/TfrmNewWebHard.h"
#include "gui/dialogs/TfrmSetup.h"
#include "tests/support/ScriptedUi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace tovek::test {
namespace {

class SetupDialog : public ::testing::Test
{
protected:
    // Sets the values a caller hands the dialog before showing it; the tests compare the boxes
    // against these.
    void Fill(const QString &user, const QString &key, const QString &url, bool selfEnc)
    {
        setup.SetUserID(user);
        setup.SetPublicKey(key);
        setup.SetIniURL(url);
        setup.SetSelfEncryption(selfEnc);
    }

    // Members are built in declaration order, so folder and ui exist before they are passed to
    // newWebHard and setup; reordering these would hand the dialogs objects not yet constructed.
    QTemporaryDir folder;
    ScriptedUi ui;
    TfrmNewWebHard newWebHard{ui, folder.path()};
    TfrmSetup setup{ui, newWebHard};
};

TEST_F(SetupDialog, TestServerTickFillsAndUntickRestoresExactly)
{
    // Blanks kept on purpose: the boxes come back exactly as they were, not trimmed.
    Fill(QStringLiteral(" kim "), QStringLiteral("my key"), QStringLiteral("HTTP://Host/x.php "),
         true);
    setup.show();
    // The value typed after opening is not what unticking brings back: the ID expected after the
    // second click is the one set before show().
    setup.edtUserID->setText(QStringLiteral("typed after opening"));

    // Clicks near the left edge at mid-height, where the tick mark sits, so the toggle goes
    // through the mouse path rather than setChecked().
    QTest::mouseClick(setup.chkTest, Qt::LeftButton, {}, QPoint(8, setup.chkTest->height() / 2));
    ASSERT_TRUE(setup.chkTest->isChecked());
    // Ticking replaces all four fields with the build's test-server values and turns
    // self-encryption off.
    EXPECT_EQ(setup.edtUserID->text(), QString::fromUtf8(BuildSettings::TestServerUser));
    EXPECT_EQ(setup.edtPublicKey->text(), QString::fromUtf8(BuildSettings::DefaultKey));
    EXPECT_EQ(setup.edtIniUrl->text(), QString::fromUtf8(BuildSettings::TestServerIniUrl));
    EXPECT_FALSE(setup.chkSelfEnc->isChecked());

    QTest::mouseClick(setup.chkTest, Qt::LeftButton, {}, QPoint(8, setup.chkTest->height() / 2));
    ASSERT_FALSE(setup.chkTest->isChecked());
    EXPECT_EQ(setup.edtUserID->text(), QStringLiteral(" kim ")); // what the dialog opened with
    EXPECT_EQ(setup.edtPublicKey->text(), QStringLiteral("my key"));
    EXPECT_EQ(setup.edtIniUrl->text(), QStringLiteral("HTTP://Host/x.php "));
    EXPECT_TRUE(setup.chkSelfEnc->isChecked());
    // After unticking, the dialog reports that it is no longer in test mode.
    EXPECT_FALSE(setup.TestServerMode());
}

TEST_F(SetupDialog, CallerSettingTestModeLeavesTheBoxesAlone)
{
    Fill(QStringLiteral("kim"), QStringLiteral("k"), QStringLiteral("h/x.php"), true);
    // Setting the mode from code only changes the flag; unlike a click, it does not overwrite the
    // user, key or self-encryption values.
    setup.SetTestServerMode(true);
    EXPECT_EQ(setup.UserID(), QStringLiteral("kim"));
    EXPECT_TRUE(setup.SelfEncryption());
    EXPECT_TRUE(setup.TestServerMode());
}

// One OK-button case: the inputs, the single message expected, and the address box text
// afterwards.
struct AddressCase {
    const char *key;
    const char *address;
    const char *message;  // empty: closes with 100
    const char *boxAfter; // edtIniUrl afterwards
};

// The inputs name the case in test lists.
void PrintTo(const AddressCase &c, std::ostream *os)
{
    *os << "key \"" << c.key << "\" address \"" << c.address << '"';
}

// Runs the SetupDialog fixture once per AddressCase.
class SetupOk : public SetupDialog, public ::testing::WithParamInterface<AddressCase>
{
};

TEST_P(SetupOk, ChecksTheKeyAndStripsTheSchemeFromTheAddress)
{
    const AddressCase c = GetParam();
    Fill(QStringLiteral("kim"), QString::fromUtf8(c.key), QString::fromUtf8(c.address), false);
    setup.show();
    // OK validates the fields and rewrites the address box. It then either shows one message and
    // stays open, or accepts.
    setup.btnOK->click();
    EXPECT_EQ(setup.edtIniUrl->text(), QString::fromUtf8(c.boxAfter));
    // An empty message string selects the accept branch.
    if (*c.message) {
        EXPECT_EQ(ui.Messages(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_TRUE(setup.isVisible());
    } else {
        EXPECT_TRUE(ui.Messages().isEmpty());
        EXPECT_EQ(setup.result(), DialogResult::Accept);
        // The returned address is the box text with surrounding blanks trimmed, so blanks left in
        // the box never reach IniURL().
        EXPECT_EQ(setup.IniURL(), QString::fromUtf8(c.boxAfter).trimmed());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, SetupOk,
    ::testing::Values(
        AddressCase{"k", "HTTP://host.kr/webhard/quorvin.php", "", "host.kr/webhard/quorvin.php"},
        AddressCase{"k", " hTtP://a/http://b ", "", "a/b"},
        AddressCase{"k", "http://", "웹하드 서버 설정 파일의 주소가 입력되어 있지 않습니다!", ""},
        AddressCase{"k", "   ", "웹하드 서버 설정 파일의 주소가 입력되어 있지 않습니다!", ""},
        // The key is checked first; the address is not touched then.
        AddressCase{"  ", "http://h/x.php", "128비트 암호키가 입력되어 있지 않습니다!",
                    "http://h/x.php"}));

TEST_F(SetupDialog, EmptyKeyIsClearedAndFocused)
{
    Fill(QStringLiteral("kim"), QStringLiteral("   "), QStringLiteral("h/x.php"), false);
    setup.show();
    QTest::keyClick(setup.edtUserID, Qt::Key_Return); // Enter in the ID box acts as OK
    EXPECT_EQ(ui.Messages(),
              QStringList{QStringLiteral("128비트 암호키가 입력되어 있지 않습니다!")});
    // The blank key is cleared rather than left as spaces, and focus moves to the key box so the
    // user can type at once.
    EXPECT_TRUE(setup.edtPublicKey->text().isEmpty());
    EXPECT_EQ(setup.focusWidget(), setup.edtPublicKey);
}

TEST_F(SetupDialog, EmptyUserIdIsAccepted)
{
    // OK does not check the user ID; only the key and the address are checked.
    Fill(QString(), QStringLiteral("k"), QStringLiteral("h/x.php"), false);
    setup.show();
    setup.btnOK->click();
    EXPECT_EQ(setup.result(), DialogResult::Accept);
}

TEST_F(SetupDialog, ChoosingAnotherProfileCloses150)
{
    setup.SetProfiles({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a"));
    setup.show();
    // Calling SetProfiles again with a different current profile while the dialog is open does not
    // close it; only the user's choice in the combo does.
    setup.SetProfiles({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("b"));
    EXPECT_TRUE(setup.isVisible());
    // Index 0 is "a", not the current "b", so the dialog closes with the OtherProfile result.
    setup.cmbWebHard->setCurrentIndex(0);
    EXPECT_EQ(setup.result(), DialogResult::OtherProfile);
    EXPECT_FALSE(setup.isVisible());
}

TEST_F(SetupDialog, ShortcutButtonWritesTheEntryAndSaysSo)
{
    QTemporaryDir places;
    const QString desktop = places.filePath(QStringLiteral("Desktop"));
    // Points the shortcut at a program path and a desktop folder inside the temporary folder, so
    // the real desktop is never touched.
    setup.SetShortcutPlaces(places.filePath(QStringLiteral("bin/tovek")), desktop);
    setup.show();
    // The button writes tovek.desktop into the desktop folder, shows one confirmation, and leaves
    // the dialog open.
    setup.BitBtn3->click();
    EXPECT_EQ(ui.Messages(), QStringList{QStringLiteral("생성 되었습니다!")});
    EXPECT_TRUE(QFile::exists(QDir(desktop).filePath(QStringLiteral("tovek.desktop"))));
    EXPECT_TRUE(setup.isVisible());

    // A desktop "folder" that is a file cannot take the entry: the user is told so.
    ui.Clear();
    // The desktop path now names the entry just written, so creating the entry inside it fails.
    setup.SetShortcutPlaces(places.filePath(QStringLiteral("bin/tovek")),
                            QDir(desktop).filePath(QStringLiteral("tovek.desktop")));
    setup.BitBtn3->click();
    // Only the start of the failure message is fixed, so the check uses startsWith.
    ASSERT_EQ(ui.Messages().size(), 1);
    EXPECT_TRUE(
        ui.Messages().first().startsWith(QStringLiteral("바탕화면 바로가기를 만들지 못했습니다.")));
}

} // namespace
} // namespace tovek::test
