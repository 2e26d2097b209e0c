/*
 * Tests the profile store in four areas: listing profile files in a folder, loading and saving a
 * Profile's General values, and loading and saving the plain public.inf global settings. The
 * encrypted values in the test files are built with the openssl helpers, so the reader is checked
 * against bytes the code under test did not write. Every save is read back twice, once through
 * IniFile and once through LoadProfile. The last test checks that IniFile edits keep the lines
 * they do not touch.
 */
#include "core/app/ProfileStore.h"

#include "core/app/BuildSettings.h"
#include "core/app/IniFile.h"
#include "core/text/Cp949.h"
#include "tests/support/OpensslTool.h"
#include "tests/support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

// Shorthand for a QString from a UTF-8 literal, needed for the Korean test values.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

class ProfileFolder : public TempFolder
{
protected:
    // Pairs a profile name with the name plus .ini, the file that LoadProfile and SaveProfile open
    // inside the folder.
    Profile Named(const char *name)
    {
        Profile p;
        p.ProfileName = U(name);
        p.IniFileName = p.ProfileName + QStringLiteral(".ini");
        return p;
    }
};

TEST_F(ProfileFolder, ListsOnlyFilesThatHoldAKey)
{
    Write("a.ini", "[General]\r\nPublicKey=\r\n");
    Write("b.ini", "[General]\r\nUserID=x\r\n");
    Write("quorvin.ini", "[General]\r\nPublicKey=\r\n");
    Write("Quorvin.ini", "[General]\r\nPublicKey=\r\n"); // only the exact name is excluded
    Write("Work.INI", "PublicKey=abc");
    Write("notes.txt", "PublicKey=abc");
    Write("lower.ini", "publickey=abc"); // the marker is matched with case
    // A folder named like a profile must not be listed.
    ASSERT_TRUE(QDir(tmp.path()).mkdir(QStringLiteral("c.ini")));
    // Comments before the key are read through; a file far beyond any profile's size is not
    // loaded at all (here sparse, so it costs no disk).
    Write("padded.ini", QByteArray(200 * 1024, ';') + "\r\n[General]\r\nPublicKey=\r\n");
    Write("huge.ini", "[General]\r\nPublicKey=\r\n");
    // The key stays at the front while the file grows to 64 MiB, so only a size limit can keep
    // this file out of the listing.
    ASSERT_TRUE(QFile::resize(Path("huge.ini"), 64LL * 1024 * 1024));

    const QStringList names = ListProfileNames(tmp.path());
    // The names are compared as a set because the test does not fix the listing order.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()),
              (QSet<QString>{U("a"), U("Work"), U("Quorvin"), U("padded")}));
    const QString text = ListProfiles(tmp.path());
    // Only the length is compared because the order may vary. The expected length is four names
    // with a CR LF after each.
    EXPECT_EQ(text.size(), U("a\r\nWork\r\nQuorvin\r\npadded\r\n").size());
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    // A folder that does not exist gives an empty text, not an error.
    EXPECT_TRUE(ListProfiles(tmp.filePath(QStringLiteral("none"))).isEmpty());
}

TEST_F(ProfileFolder, LoadsValuesByTheStoredForms)
{
    // An empty or absent UserID loads as admin. SelfEnc is true only for 1, and a trailing blank
    // is allowed, but yes gives false. A VersionNo that decrypts to something other than a number
    // loads as 0.
    const struct {
        const char *label;
        QByteArray lines;
        QString key, user, url;
        int version;
        bool selfEnc;
    } cases[] = {
        {"empty values", "PublicKey=\r\nUserID=\r\nIniURL=\r\n", QString(), U("admin"), QString(),
         0, false},
        {"no keys at all", "", QString(), U("admin"), QString(), 0, false},
        {"self 1 and blank", "SelfEnc=1 \r\n", QString(), U("admin"), QString(), 0, true},
        {"self yes", "SelfEnc=yes\r\n", QString(), U("admin"), QString(), 0, false},
        {"filled",
         "PublicKey=" + OpensslStored("  srv_key  ") + "\r\nUserID=" + OpensslStored("kim") +
             "\r\nIniURL=" + OpensslStored("h/q.php") + "\r\nVersionNo=" + OpensslStored("17") +
             "\r\nSelfEnc=0\r\nUserPass=secret\r\n",
         U("srv_key"), U("kim"), U("h/q.php"), 17, false},
        {"bad number", "VersionNo=" + OpensslStored("x1"), QString(), U("admin"), QString(), 0,
         false},
    };
    for (const auto &c : cases) {
        Write("p.ini", "[General]\r\n" + c.lines);
        Profile p = Named("p");
        // VersionNo starts at 99, so each case proves that loading overwrites it, with 0 when the
        // value is missing or bad.
        p.VersionNo = 99;
        LoadProfile(tmp.path(), p);
        SCOPED_TRACE(c.label);
        // Decrypted values are trimmed, so the stored "  srv_key  " loads as srv_key.
        EXPECT_EQ(p.PublicKey, c.key);
        EXPECT_EQ(p.UserID, c.user);
        EXPECT_EQ(p.IniURL, c.url);
        EXPECT_EQ(p.VersionNo, c.version);
        EXPECT_EQ(p.SelfEncryption, c.selfEnc);
        // IV is set to the build's ParamIV in every case, whatever the file holds.
        EXPECT_EQ(p.IV, QString::fromLatin1(BuildSettings::ParamIV));
    }
}

TEST_F(ProfileFolder, ReadsAFileWrittenElsewhereWithAKoreanValue)
{
    // Built without the code under test: openssl output, CP949 bytes, Windows line ends.
    const QByteArray korean = QByteArray::fromHex("c8abb1e6b5bf"); // "홍길동"
    Write("elsewhere.ini", "[General]\r\nPublicKey=" + OpensslStored("k3y") +
                               "\r\nPublicIV=\r\n"
                               "UserID=" +
                               OpensslStored(korean) +
                               "\r\nIniURL=" + OpensslStored("example.org/webhard/quorvin.php") +
                               "\r\nVersionString=" + OpensslStored("1.2.3") + "\r\nSelfEnc=1\r\n");
    Profile p = Named("elsewhere");
    LoadProfile(tmp.path(), p);
    EXPECT_EQ(p.PublicKey, U("k3y"));
    // The decrypted UserID bytes are CP949 and are converted, so the value compares equal to the
    // Unicode text.
    EXPECT_EQ(p.UserID, U("홍길동"));
    EXPECT_EQ(p.IniURL, U("example.org/webhard/quorvin.php"));
    EXPECT_EQ(p.VersionString, U("1.2.3"));
    EXPECT_TRUE(p.SelfEncryption);
}

// A missing file empties only PublicKey and leaves the other fields as they were.
TEST_F(ProfileFolder, MissingFileOnlyEmptiesTheKey)
{
    Profile p = Named("absent");
    p.UserID = U("previous");
    p.IniURL = U("old/url");
    LoadProfile(tmp.path(), p);
    EXPECT_TRUE(p.PublicKey.isEmpty());
    EXPECT_EQ(p.UserID, U("previous"));
    EXPECT_EQ(p.IniURL, U("old/url"));
}

TEST_F(ProfileFolder, SaveWritesStoredFormsOthersCanDecrypt)
{
    // The comment line, the foreign section and the unknown UserPass key must all survive the
    // save.
    Write("s.ini", "; kept comment\r\n[Other]\r\nA=1\r\n[General]\r\nUserPass=by another tool\r\n");
    Profile p = Named("s");
    p.PublicKey = U("my key");
    p.UserID = U("홍길동");
    p.IniURL = U("host/webhard/quorvin.php");
    p.VersionNo = 12;
    p.VersionString = U("1.1.2");
    p.SelfEncryption = true;
    p.UpdateUrl = U(" http://up/x ");
    // The third argument is the login flag. SaveRulesForEmptyValuesAndLogin shows that false
    // refuses the save.
    ASSERT_TRUE(SaveProfile(tmp.path(), p, true));

    const QByteArray bytes = Read("s.ini");
    EXPECT_FALSE(bytes.contains("\n\n")) << "every line end is CR LF";
    // Equal counts of CR LF and LF mean no bare LF is left anywhere in the file.
    EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
    EXPECT_TRUE(bytes.startsWith("; kept comment\r\n[Other]\r\nA=1\r\n[General]\r\n"));

    IniFile ini;
    ini.SetBytes(bytes);
    // The profile neither reads nor writes UserPass, so the other tool's value stays.
    EXPECT_EQ(ini.ReadString("General", "UserPass"), QByteArray("by another tool"));
    // SelfEnc is written in plain text as 1 or 0, not encrypted.
    EXPECT_EQ(ini.ReadString("General", "SelfEnc"), QByteArray("1"));
    // UpdateUrl is written in plain text with its blanks kept, unlike the encrypted values, which
    // are trimmed on load.
    EXPECT_TRUE(bytes.contains("\r\nUpdateUrl= http://up/x \r\n")) << "written untrimmed";
    const struct {
        const char *key;
        QByteArray plain;
    } stored[] = {{"PublicKey", "my key"},
                  {"UserID", QByteArray::fromHex("c8abb1e6b5bf")},
                  {"IniURL", "host/webhard/quorvin.php"},
                  {"VersionNo", "12"},
                  {"VersionString", "1.1.2"}};
    for (const auto &s : stored) {
        // Each encrypted value is decrypted by the openssl helper and compared with ZeroFill16 of
        // its plain bytes. UserID's plain bytes are its CP949 form.
        EXPECT_EQ(OpensslStoredPlain(ini.ReadString("General", s.key)), ZeroFill16(s.plain))
            << s.key;
    }

    // Loading the saved file back restores every field the save wrote.
    Profile back = Named("s");
    LoadProfile(tmp.path(), back);
    EXPECT_EQ(back.PublicKey, p.PublicKey);
    EXPECT_EQ(back.UserID, p.UserID);
    EXPECT_EQ(back.IniURL, p.IniURL);
    EXPECT_EQ(back.VersionNo, 12);
    EXPECT_EQ(back.VersionString, p.VersionString);
    EXPECT_TRUE(back.SelfEncryption);
}

TEST_F(ProfileFolder, SaveRulesForEmptyValuesAndLogin)
{
    Write("e.ini", "[General]\r\nPublicKey=old\r\nUserID=" + OpensslStored("keepme") +
                       "\r\nVersionNo=" + OpensslStored("7") + "\r\n");
    Profile p = Named("e");
    p.PublicKey = U("   ");
    p.UserID = U(" ");
    p.VersionNo = 0;

    // With the login flag false the save returns false and the file keeps PublicKey=old.
    EXPECT_FALSE(SaveProfile(tmp.path(), p, false));
    EXPECT_TRUE(Read("e.ini").contains("PublicKey=old")) << "nothing is saved before login";
    Profile unnamed;
    // A Profile with no name names no file, so the save fails even after login.
    EXPECT_FALSE(SaveProfile(tmp.path(), unnamed, true));

    ASSERT_TRUE(SaveProfile(tmp.path(), p, true));
    IniFile ini;
    ASSERT_TRUE(ini.Load(Path("e.ini")));
    // The blank PublicKey is trimmed to nothing and overwrites old with an empty value. Value
    // distinguishes that empty value from a missing key.
    EXPECT_EQ(ini.Value("General", "PublicKey"), QByteArray());
    EXPECT_EQ(ini.ReadString("General", "SelfEnc"), QByteArray("0"));
    // An empty UpdateUrl writes no key at all.
    EXPECT_FALSE(ini.Value("General", "UpdateUrl").has_value());
    Profile back = Named("e");
    LoadProfile(tmp.path(), back);
    EXPECT_TRUE(back.PublicKey.isEmpty());
    EXPECT_EQ(back.UserID, U("keepme")) << "an empty user ID leaves the stored one";
    // VersionNo 0 is not written, so the stored 7 survives and loads back.
    EXPECT_EQ(back.VersionNo, 7);

    // A profile missing on disk is not created by a save before login.
    EXPECT_FALSE(SaveProfile(tmp.path(), Named("fresh"), false));
    // The fresh profile has no file, and the refused save creates none.
    EXPECT_FALSE(QFile::exists(Path("fresh.ini")));
}

// The new file holds a General section with exactly these four keys, all empty, which is already
// enough to be listed.
TEST_F(ProfileFolder, CreateProfileFileWritesTheFourEmptyKeys)
{
    ASSERT_TRUE(CreateProfileFile(tmp.path(), U("new.ini")));
    EXPECT_EQ(Read("new.ini"),
              QByteArray("[General]\r\nPublicKey=\r\nPublicIV=\r\nUserID=\r\nIniURL=\r\n"));
    EXPECT_EQ(ListProfileNames(tmp.path()), QStringList{U("new")});
}

// A VersionNo below 11, or one that is not a number, reads as 11. VersionCheckTime must be a whole
// number that fits in 32 signed bits, negatives included, or it reads as 0. LastUseWebHard is
// stored as CP949.
TEST_F(ProfileFolder, GlobalSettingsRules)
{
    const struct {
        const char *version;
        int versionRead;
        const char *time;
        qint64 timeRead;
    } cases[] = {
        {"5", 11, "1700000000", 1700000000},
        {"10", 11, "-5", -5},
        {"12", 12, "2147483647", 2147483647},
        {"abc", 11, "2147483648", 0}, // beyond 32 bits
        {"", 11, "12x", 0},
    };
    for (const auto &c : cases) {
        Write("public.inf", QByteArray("[General]\r\nVersionNo=") + c.version +
                                "\r\nVersionCheckTime=" + c.time +
                                "\r\nLastUseWebHard=" + ToCp949(U("회사")) + "\r\n");
        GlobalSettings g;
        LoadGlobalSettings(tmp.path(), g);
        EXPECT_EQ(g.VersionNo, c.versionRead) << c.version;
        EXPECT_EQ(g.VersionCheckTime, c.timeRead) << c.time;
        EXPECT_EQ(g.LastUseWebHard, U("회사"));
    }

    // Unlike LoadProfile, a missing public.inf leaves every field of the struct as it was.
    QFile::remove(Path("public.inf"));
    GlobalSettings untouched;
    untouched.VersionNo = 33;
    untouched.LastUseWebHard = U("x");
    LoadGlobalSettings(tmp.path(), untouched);
    EXPECT_EQ(untouched.VersionNo, 33);
    EXPECT_EQ(untouched.LastUseWebHard, U("x"));

    GlobalSettings g{14, 1765000000, U("작업")};
    ASSERT_TRUE(SaveGlobalSettings(tmp.path(), g));
    // The save writes plain decimals in a fixed key order, with CR LF line ends and LastUseWebHard
    // in CP949.
    EXPECT_EQ(Read("public.inf"),
              QByteArray("[General]\r\nVersionNo=14\r\nVersionCheckTime=1765000000\r\n"
                         "LastUseWebHard=") +
                  ToCp949(U("작업")) + "\r\n");
    GlobalSettings back;
    LoadGlobalSettings(tmp.path(), back);
    EXPECT_EQ(back.VersionNo, 14);
    EXPECT_EQ(back.VersionCheckTime, 1765000000);
    EXPECT_EQ(back.LastUseWebHard, U("작업"));
}

// Lookups ignore the case of sections and keys and strip the blanks and double quotes around a
// value. A key before any section does not belong to General. SetValue replaces a key under its
// new spelling, appends a new key after the last line of its section but before the blank line,
// and adds a missing section at the end. ToBytes turns every line end into CR LF.
TEST(IniFile, KeepsWhatItDoesNotWrite)
{
    IniFile ini;
    ini.SetBytes("top=1\n[general]\n Key = \"quoted value\" \n\n[Next]\nKey=other\n");
    EXPECT_EQ(ini.ReadString("General", "key"), QByteArray("quoted value"));
    EXPECT_EQ(ini.ReadString("Next", "Key"), QByteArray("other"));
    EXPECT_FALSE(ini.Value("General", "top").has_value());
    ini.SetValue("General", "Added", "v");
    ini.SetValue("Next", "KEY", "changed");
    ini.SetValue("Third", "x", "");
    EXPECT_EQ(ini.ToBytes(),
              QByteArray("top=1\r\n[general]\r\n Key = \"quoted value\" \r\nAdded=v\r\n\r\n"
                         "[Next]\r\nKEY=changed\r\n[Third]\r\nx=\r\n"));
}

} // namespace
} // namespace tovek::test
