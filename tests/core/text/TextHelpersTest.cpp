/*
 * Checks the text and file helpers: trimming, ASCII-only case-insensitive search and replace with
 * 1-based positions, and URL encoding with a fixed keep-set. It also covers size and time
 * formatting, text and line splitting, name validation on CP949 bytes, zero padding, file size
 * lookup and directory creation. Where both QString and QByteArray overloads exist, one table
 * drives both.
 */
#include "core/text/TextHelpers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

// Lets tables of UTF-8 char literals feed the QString overloads.
QString U(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

TEST(TrimText, RemovesEverythingUpToBlankAtBothEnds)
{
    // Every character up to and including space, control characters included, is trimmed at both
    // ends; the inner space stays.
    EXPECT_EQ(TrimText(U(" \t\r\n\x01 abc d \x1f\n")), U("abc d"));
    EXPECT_EQ(TrimText(U("   ")), QString());
    // For byte arrays, NUL also counts as blank.
    EXPECT_EQ(TrimBytes(QByteArray(" \0x\0 ", 5)), QByteArray("x"));
    // Wider blanks are text, not fill.
    EXPECT_EQ(TrimText(U("\u3000a")), U("\u3000a"));
}

// Positions are 1-based and 0 means no match. For "abc" in "xABCy", a search from 1 or 2 returns
// 2, but from 3 returns 0 because the only match starts before the start position.
TEST(FindNoCase, Cases)
{
    const struct {
        const char *needle;
        const char *text;
        int start;
        int expected;
    } cases[] = {
        {"abc", "xABCy", 1, 2}, {"abc", "xABCy", 2, 2}, {"abc", "xABCy", 3, 0},
        {"", "abc", 1, 0},      {"abcd", "abc", 1, 0},  {"b", "abab", 3, 4},
        {"x", "x", 1, 1},       {"[", "{", 1, 0}, // only letters fold
    };
    for (const auto &c : cases) {
        // Both overloads must agree on every row, including 0 for an empty needle or one longer
        // than the text.
        EXPECT_EQ(FindNoCase(QByteArray(c.needle), QByteArray(c.text), c.start), c.expected)
            << c.needle << " in " << c.text;
        EXPECT_EQ(FindNoCase(U(c.needle), U(c.text), c.start), c.expected);
    }
    // Non-ASCII bytes must match exactly: 0xE1 is not folded onto 0xC1.
    EXPECT_EQ(FindNoCase(QByteArray("\xe1"), QByteArray("\xc1"), 1), 0);
    // Case is ignored, so ".ini" is found in "Work.INI".
    EXPECT_TRUE(ContainsNoCase(U("Work.INI"), U(".ini")));
}

// Every occurrence is replaced regardless of case, so "a.ini.Ini" becomes "a". An empty search
// text leaves the input unchanged.
TEST(ReplaceAllNoCase, Cases)
{
    const struct {
        const char *text;
        const char *find;
        const char *repl;
        const char *expected;
    } cases[] = {
        {"Work.INI", ".ini", "", "Work"},
        {"a.ini.Ini", ".ini", "", "a"},
        {"HTTP://host/http://", "http://", "", "host/"},
        {"aaa", "a", "bb", "bbbbbb"},
        {"", "x", "y", ""},
        {"abc", "", "y", "abc"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ReplaceAllNoCase(QByteArray(c.text), QByteArray(c.find), QByteArray(c.repl)),
                  QByteArray(c.expected));
        EXPECT_EQ(ReplaceAllNoCase(U(c.text), U(c.find), U(c.repl)), U(c.expected));
    }
}

TEST(UrlEncode, KeepsTheListedBytesAndEncodesTheRest)
{
    // Space becomes %20, '+' becomes %2B and '?' becomes %3F, while '/', '=' and '&' stay as they
    // are.
    EXPECT_EQ(UrlEncode("a b+c/d?e=f&g"), QByteArray("a%20b%2Bc/d%3Fe=f&g"));
    EXPECT_EQ(UrlEncode("~"), QByteArray("%7E"));
    EXPECT_EQ(UrlEncode("\xb0"), QByteArray("%B0"));
    EXPECT_EQ(UrlEncode(QByteArray("\0", 1)), QByteArray("%00"));
    QByteArray all;
    for (int c = 0; c < 256; ++c)
        all += char(c);
    // The full keep-set: letters, digits and !$&'()*-./:=@_ ; every other byte becomes '%' plus
    // two uppercase hex digits.
    const QByteArray keep =
        "!$&'()*-./0123456789:=@ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
    QByteArray expected;
    for (int c = 0; c < 256; ++c) {
        if (keep.contains(char(c)))
            expected += char(c);
        else
            expected +=
                QByteArray("%") + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
    }
    EXPECT_EQ(UrlEncode(all), expected);
}

// Counts below 1 MiB show as whole KB, any positive count shows as at least 1 KB, and negative
// counts show as 0 KB.
TEST(FormatSize, Cases)
{
    const struct {
        qint64 bytes;
        const char *text;
    } cases[] = {
        {-5, "0 KB"},
        {0, "0 KB"},
        {1, "1 KB"},
        {1023, "1 KB"},
        {1024, "1 KB"},
        {1536, "2 KB"},
        {2560, "2 KB"},
        {3584, "4 KB"},
        {1048575, "1024 KB"},
        {1048576, "1.00 MB"},
        {1073741823, "1024.00 MB"},
        {1073741824, "1.00 GB"},
        {1610612736, "1.50 GB"},
        {5368709120LL * 1024, "5120.00 GB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FormatSize(c.bytes), U(c.text)) << c.bytes;
}

// Below 1024 bytes the count is grouped by the given locale, with "1,000" in the US and "1.000" in
// Germany; from 1024 up the text matches FormatSize in every locale.
TEST(FormatFileSize, CasesWithPinnedLocales)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    const struct {
        qint64 bytes;
        const char *us;
        const char *de;
    } cases[] = {
        {0, "0 bytes", "0 bytes"},
        {999, "999 bytes", "999 bytes"},
        {1000, "1,000 bytes", "1.000 bytes"},
        {1023, "1,023 bytes", "1.023 bytes"},
        {1024, "1 KB", "1 KB"},
        {1536, "2 KB", "2 KB"},
        {2560, "2 KB", "2 KB"},
        {1048575, "1024 KB", "1024 KB"},
        {1048576, "1.00 MB", "1.00 MB"},
        {1572864, "1.50 MB", "1.50 MB"},
        {1073741824, "1.00 GB", "1.00 GB"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(FormatFileSize(c.bytes, us), U(c.us)) << c.bytes;
        EXPECT_EQ(FormatFileSize(c.bytes, de), U(c.de)) << c.bytes;
    }
    // The C locale leaves grouping out unless asked; the list pattern always groups.
    EXPECT_EQ(FormatFileSize(1000, QLocale::c()), U("1,000 bytes"));
}

TEST(FormatHMS, Cases)
{
    // Hours do not wrap at 24, so 360000 s gives 100:00:00; 3725 s is 1 h 2 min 5 s.
    const struct {
        qint64 s;
        const char *text;
    } cases[] = {{0, "00:00:00"},
                 {59, "00:00:59"},
                 {3725, "01:02:05"},
                 {86399, "23:59:59"},
                 {360000, "100:00:00"}};
    for (const auto &c : cases)
        EXPECT_EQ(FormatHMS(c.s), U(c.text));
}

TEST(SplitText, Cases)
{
    const struct {
        const char *text;
        const char *sep;
        // Empty pieces are kept, an empty text gives one empty piece, and the separator must match
        // case exactly.
        QStringList pieces;
    } cases[] = {
        {"a,b", ",", {U("a"), U("b")}},   {"a,,b", ",", {U("a"), QString(), U("b")}},
        {"a,", ",", {U("a"), QString()}}, {"", ",", {QString()}},
        {"x", "###_SEP_###", {U("x")}},   {"1###_SEP_###2", "###_SEP_###", {U("1"), U("2")}},
        {"aXb", "x", {U("aXb")}}, // case matters
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitText(U(c.text), U(c.sep)), c.pieces) << c.text;
}

TEST(SplitLines, Cases)
{
    const struct {
        const char *text;
        // CRLF counts as one line break, and a lone CR or LF counts as one each. A trailing break
        // yields a final empty line.
        QStringList lines;
    } cases[] = {
        {"a\r\nb", {U("a"), U("b")}},
        {"a\nb\rc", {U("a"), U("b"), U("c")}},
        {"a\n\r\nb", {U("a"), QString(), U("b")}}, // LF then CRLF: an empty line between
        {"a\r\r\nb", {U("a"), QString(), U("b")}},
        {"a\r\n", {U("a"), QString()}},
        {"", {QString()}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SplitLines(U(c.text)), c.lines) << QByteArray(c.text).toHex().toStdString();
}

TEST(IsValidName, Cases)
{
    const struct {
        QByteArray name;
        // Empty names, all-space names and names containing : " ' | / ? * < > or a backslash
        // (0x5c) are rejected. A byte of 0x80 or above makes the next byte go unchecked, so 0x5c
        // 0x81 fails.
        bool valid;
    } cases[] = {
        {"report.txt", true}, {"  ", false},   {"", false},
        {"a:b", false},       {" a ", true},   {"\xc7\xd1\xb1\xdb", true}, // a Korean name
        {"\x81\x5c", true}, // the second byte of a two-byte character is not checked
        {"\x5c\x81", false},  {"a\"b", false}, {"a'b", false},
        {"a|b", false},       {"a/b", false},  {"a?b", false},
        {"a*b", false},       {"a<b", false},  {"a>b", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidName(c.name), c.valid) << c.name.toHex().toStdString();
    // The QString overload accepts a Korean name with an inner space.
    EXPECT_TRUE(IsValidName(U("한글 폴더")));
    EXPECT_FALSE(IsValidName(U("a:b")));
}

TEST(ZeroPadToMultiple, Cases)
{
    // Pads with NUL bytes up to the next multiple. Empty input still gets one full block of 16, an
    // exact multiple is left unchanged, and 17 bytes grow to 32.
    EXPECT_EQ(ZeroPadToMultiple({}, 16), QByteArray(16, '\0'));
    EXPECT_EQ(ZeroPadToMultiple("abc", 16), QByteArray("abc") + QByteArray(13, '\0'));
    EXPECT_EQ(ZeroPadToMultiple(QByteArray(16, 'a'), 16), QByteArray(16, 'a'));
    EXPECT_EQ(ZeroPadToMultiple(QByteArray(17, 'a'), 16).size(), 32);
    EXPECT_EQ(ZeroPadToMultiple(QByteArray(11, 'k'), 32).size(), 32);
}

TEST(FileHelpers, GetFileSize64AndForceDirs)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QFile f(tmp.filePath(QStringLiteral("data.bin")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(5000, 'x'));
    f.close();
    EXPECT_EQ(GetFileSize64(f.fileName()), 5000);
    // A wildcard path resolves to the matching file's size; a missing path or a directory gives 0.
    EXPECT_EQ(GetFileSize64(tmp.filePath(QStringLiteral("*.bin"))), 5000);
    EXPECT_EQ(GetFileSize64(tmp.filePath(QStringLiteral("missing"))), 0);
    EXPECT_EQ(GetFileSize64(tmp.path()), 0);

    // Doubled and trailing slashes are tolerated, and every level of a/b/c is created.
    const QString deep = tmp.filePath(QStringLiteral("a//b/c/"));
    ForceDirs(deep);
    EXPECT_TRUE(QDir(tmp.filePath(QStringLiteral("a/b/c"))).exists());
    // A level under a file cannot be made; the call stays silent.
    ForceDirs(f.fileName() + QStringLiteral("/sub"));
    EXPECT_FALSE(QFileInfo::exists(f.fileName() + QStringLiteral("/sub")));
}

} // namespace
} // namespace tovek::test
