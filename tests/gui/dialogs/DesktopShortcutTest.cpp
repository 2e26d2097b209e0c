// The desktop entry is core code; it is tested here beside the dialog that makes it.
#include "core/platform/DesktopShortcut.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace tovek::test {
namespace {

// Reads a file as UTF-8. A file that cannot be opened gives an empty string, so a missing entry
// fails the content comparison.
QString ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One program path with the exact Exec and Path lines its entry must hold. These are C literals,
// so each doubled backslash stands for one backslash in the entry.
struct EntryCase {
    const char *executable;
    const char *execLine;
    const char *pathLine;
};

// The program's path names the case in test lists.
void PrintTo(const EntryCase &c, std::ostream *os)
{
    *os << c.executable;
}

class DesktopEntry : public ::testing::TestWithParam<EntryCase>
{
};

// Quotes, '$', '%' and backslashes in the program's path must survive the two escape layers
// of the Exec key, or the launcher starts something else (or nothing).
TEST_P(DesktopEntry, StartsTheProgramInItsFolder)
{
    const EntryCase c = GetParam();
    // The text is split on '\n' and searched by whole lines, so an expected line must equal a
    // line, not merely occur inside one.
    const QStringList lines = DesktopEntryText(QString::fromUtf8(c.executable)).split(u'\n');
    EXPECT_EQ(lines.first(), QStringLiteral("[Desktop Entry]"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Type=Application")));
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.execLine))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.pathLine))) << lines.join(u'\n').toStdString();
}

// In the third case, $ becomes \\$, " becomes \\" and % becomes %% inside the quoted Exec value,
// while Path keeps $ and % as they are. In the last case one backslash becomes four in Exec and
// two in Path.
INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopEntry,
    ::testing::Values(EntryCase{"/opt/tovek/tovek", "Exec=\"/opt/tovek/tovek\"", "Path=/opt/tovek"},
                      EntryCase{"/home/kim/웹 하드/tovek", "Exec=\"/home/kim/웹 하드/tovek\"",
                                "Path=/home/kim/웹 하드"},
                      EntryCase{"/srv/a$b/100%/to\"vek", "Exec=\"/srv/a\\\\$b/100%%/to\\\\\"vek\"",
                                "Path=/srv/a$b/100%"},
                      EntryCase{"/srv/back\\slash/tovek", "Exec=\"/srv/back\\\\\\\\slash/tovek\"",
                                "Path=/srv/back\\\\slash"}));

TEST(DesktopShortcut, WritesAnExecutableEntryNamedAfterTheProgramAndReplacesAnOldOne)
{
    QTemporaryDir dir;
    const QString desktop = dir.filePath(QStringLiteral("Desktop")); // made when missing
    const QString entry = QDir(desktop).filePath(QStringLiteral("tovek2.desktop"));
    QDir().mkpath(desktop);
    {
        // An old 4096-byte entry comes first, so equal contents afterwards show it was replaced
        // whole, not overwritten only at its start.
        QFile old(entry);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(4096, 'x'));
    }
    const DesktopShortcutResult made =
        CreateDesktopShortcut(dir.filePath(QStringLiteral("bin/tovek2")), desktop);
    ASSERT_TRUE(made.ok) << made.message.toStdString();
    EXPECT_EQ(made.path, entry);
    EXPECT_EQ(ReadAll(entry), DesktopEntryText(dir.filePath(QStringLiteral("bin/tovek2"))));
    // The entry must be executable by its owner, not just written.
    EXPECT_TRUE(QFile::permissions(entry) & QFileDevice::ExeOwner);

    QTemporaryDir other;
    // A nested folder that does not exist yet. The call must create it and name the entry after
    // the last part of the program path, giving tovek.desktop.
    const QString missing = other.filePath(QStringLiteral("not/yet/there"));
    EXPECT_TRUE(CreateDesktopShortcut(dir.filePath(QStringLiteral("bin/tovek")), missing).ok);
    EXPECT_TRUE(QFile::exists(QDir(missing).filePath(QStringLiteral("tovek.desktop"))));
}

TEST(DesktopShortcut, ReportsAFolderThatCannotHoldIt)
{
    QTemporaryDir dir;
    // A plain file is given as the desktop folder, so creation must fail with ok false and a
    // message that is not empty.
    const QString file = dir.filePath(QStringLiteral("plain"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const DesktopShortcutResult made =
        CreateDesktopShortcut(QStringLiteral("/opt/tovek/tovek"), file);
    EXPECT_FALSE(made.ok);
    EXPECT_FALSE(made.message.isEmpty());
}

} // namespace
} // namespace tovek::test
