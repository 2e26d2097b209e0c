/*
 * Tests the settings block that is appended to a program. TMaker copies a source program and joins
 * files onto the copy, and ExtractSettings finds a block at the end of a file and writes its
 * entries into a folder. Block lays out blocks by hand, so the reader is also checked against
 * bytes the writer did not produce, including entries whose stated sizes lie. A broken block must
 * produce one error box and write nothing outside the destination.
 */
#include "core/app/SettingsBlock.h"

#include "tests/support/ScriptedUi.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <optional>

namespace tovek::test {
namespace {

// Writes a four-byte little-endian field. The value is cut to 32 bits, so a negative stated size
// is written in two's complement.
QByteArray Le32(qint64 v)
{
    char b[4];
    qToLittleEndian(qint32(v), b);
    return QByteArray(b, 4);
}

// Makes bytes from a fixed seed, so every run and every failure sees the same data.
QByteArray Noise(int size, quint32 seed)
{
    QRandomGenerator gen(seed);
    QByteArray out(size, '\0');
    for (char &c : out)
        c = char(gen.bounded(256));
    return out;
}

// A block laid out by hand, independent of the writer: each entry may lie about its sizes.
struct RawEntry {
    QByteArray name;
    QByteArray content;
    std::optional<qint64> statedSize = {}; // unset: the real size
    std::optional<qint64> statedNameLength = {};
};

// The layout is the entry count, then for each entry its content size, name length, name and
// content, then the block length, a tail length of zero and the four signature bytes. The block
// length counts from the count field to the last content byte. A negative statedBlockLength or
// count means the true value is used.
QByteArray Block(const QList<RawEntry> &entries, qint64 statedBlockLength = -1, qint64 count = -1)
{
    QByteArray block = Le32(count < 0 ? entries.size() : count);
    for (const RawEntry &e : entries) {
        block += Le32(e.statedSize.value_or(e.content.size()));
        block += Le32(e.statedNameLength.value_or(e.name.size()));
        block += e.name + e.content;
    }
    return block + Le32(statedBlockLength < 0 ? block.size() : statedBlockLength) + Le32(0) +
           QByteArray::fromHex("2e226b3d");
}

class JoinFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        dest = tmp.filePath(QStringLiteral("dest"));
        ASSERT_TRUE(QDir().mkpath(dest));
    }
    QString Put(const QString &name, const QByteArray &bytes)
    {
        const QString path = tmp.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // A file that cannot be opened reads as empty, so comparing it with real content fails instead
    // of crashing.
    static QByteArray Get(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString Dest(const char *name) const { return QDir(dest).filePath(QString::fromUtf8(name)); }

    QTemporaryDir tmp;
    QString dest;
    ScriptedUi ui;
};

TEST_F(JoinFolder, MakeWritesTheLayoutAndExtractGivesTheFileBack)
{
    const QByteArray exe = Noise(4096, 1);
    const QByteArray ini = Noise(300, 2);
    TMaker maker;
    maker.sourcePath = Put(QStringLiteral("tovek"), exe);
    QFile::setPermissions(maker.sourcePath, QFile::permissions(maker.sourcePath) | QFile::ExeOwner);
    maker.files = {Put(QStringLiteral("tovek.ini"), ini)};
    maker.outputPath = tmp.filePath(QStringLiteral("tovek2"));
    Put(QStringLiteral("tovek2"), "an older output, replaced");
    int pumps = 0;
    // The pumpEvents hook runs once during this Make.
    maker.pumpEvents = [&pumps] { ++pumps; };
    ASSERT_TRUE(maker.Make()) << maker.lastError.toStdString();
    EXPECT_EQ(pumps, 1);

    const QByteArray joined = Get(maker.outputPath);
    // The 333 bytes are 4 count, 4 size, 4 name length, 9 name and 300 content, which make 321,
    // plus 4 block length, 4 tail length and 4 signature.
    ASSERT_EQ(joined.size(), exe.size() + 333);
    EXPECT_EQ(joined, exe + Block({{"tovek.ini", ini}}));
    EXPECT_TRUE(joined.endsWith(QByteArray::fromHex("2e226b3d")));
    // The copy keeps the owner's execute bit.
    EXPECT_TRUE(QFile::permissions(maker.outputPath) & QFile::ExeOwner) << "still a program";
    EXPECT_TRUE(HasSettingsBlock(maker.outputPath));
    EXPECT_FALSE(HasSettingsBlock(maker.sourcePath));
    EXPECT_EQ(Get(maker.sourcePath), exe) << "the source is only read";

    // An older file of the same name is replaced.
    QFile::copy(maker.sourcePath, Dest("tovek.ini"));
    // The destination already holds a copy of the source under the entry's name, so extraction
    // must overwrite it.
    const ExtractResult r = ExtractSettings(maker.outputPath, dest, ui);
    EXPECT_TRUE(r.extracted);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.names, QStringList{QStringLiteral("tovek.ini")});
    EXPECT_EQ(Get(Dest("tovek.ini")), ini);
    // A good extraction shows no message at all.
    EXPECT_TRUE(ui.log.empty());

    // Joining again from the unchanged source writes the same output again.
    ASSERT_TRUE(maker.Make());
    // Make is repeatable, so the same inputs give a byte-identical output that replaces the
    // earlier one.
    EXPECT_EQ(Get(maker.outputPath), joined);
}

TEST_F(JoinFolder, CopiesInPiecesOf2048)
{
    const QByteArray content = Noise(5000, 3);
    const QString exe = Put(QStringLiteral("exe"), Noise(100, 4) + Block({{"big.bin", content}}));
    QList<qint64> pieces;
    qint64 last = 0;
    qint64 total = 0;
    // The callback receives the running count and the whole file size. Its differences give the
    // size of each piece.
    const ExtractResult r = ExtractSettings(exe, dest, ui, [&](qint64 done, qint64 all) {
        pieces << done - last;
        last = done;
        total = all;
    });
    ASSERT_TRUE(r.extracted);
    EXPECT_EQ(Get(Dest("big.bin")), content);
    // The 5000 content bytes arrive as 2048, 2048 and then 904, which is 5000 minus 4096. The last
    // step covers the rest of the file, the 100 leading bytes and the block fields, so the count
    // ends at the file size.
    EXPECT_EQ(pieces, (QList<qint64>{2048, 2048, 904, QFileInfo(exe).size() - 5000}));
    EXPECT_EQ(total, QFileInfo(exe).size());

    TMaker maker;
    maker.sourcePath = exe;
    maker.files = {Dest("big.bin")};
    maker.outputPath = tmp.filePath(QStringLiteral("out"));
    QList<qint64> made;
    maker.progress = [&made](qint64 done, qint64) { made << done; };
    ASSERT_TRUE(maker.Make());
    // Make reports 0 before it copies anything, then the running count after each 2048-byte piece
    // of the 5000-byte file.
    EXPECT_EQ(made, (QList<qint64>{0, 2048, 4096, 5000}));
}

TEST_F(JoinFolder, NoBlockOrEmptyBlock)
{
    const QString plain = Put(QStringLiteral("plain"), Noise(64, 5));
    const ExtractResult none = ExtractSettings(plain, dest, ui);
    EXPECT_FALSE(none.extracted);
    EXPECT_FALSE(none.failed);
    // A file of only the first three signature bytes is too short to hold a block.
    EXPECT_FALSE(HasSettingsBlock(Put(QStringLiteral("tiny"), "\x2e\x22\x6b")));
    EXPECT_FALSE(HasSettingsBlock(tmp.filePath(QStringLiteral("missing"))));
    // A missing file counts as having no block, not as a failure.
    EXPECT_FALSE(ExtractSettings(tmp.filePath(QStringLiteral("missing")), dest, ui).failed);

    const ExtractResult empty =
        ExtractSettings(Put(QStringLiteral("e"), Noise(64, 6) + Block({})), dest, ui);
    // An empty block still counts as extracted but names no files and writes nothing.
    EXPECT_TRUE(empty.extracted);
    EXPECT_TRUE(empty.names.isEmpty());
    EXPECT_TRUE(QDir(dest).isEmpty());
    EXPECT_TRUE(ui.log.empty());
}

TEST_F(JoinFolder, BrokenBlocksShowTheErrorBoxAndWriteNothingOutside)
{
    const QByteArray ok = "[General]\r\nPublicKey=\r\n";
    // Stated sizes are checked against the block and the file. Each name must be a bare file name,
    // so any slash, backslash, absolute path or .. is refused.
    const struct {
        const char *label;
        QByteArray block;
    } cases[] = {
        {"block length beyond the file", Block({{"a.ini", ok}}, 1 << 20)},
        {"block length too small", Block({{"a.ini", ok}}, 2)},
        {"content beyond the block", Block({{"a.ini", ok, 5000}})},
        {"name beyond the block", Block({{"a.ini", ok, {}, 4000}})},
        {"negative name length", Block({{"a.ini", ok, {}, -3}})},
        {"more entries than present", Block({{"a.ini", ok}}, -1, 2)},
        {"folder part", Block({{"sub/a.ini", ok}})},
        {"parent folder", Block({{"../a.ini", ok}})},
        {"absolute path", Block({{"/tmp/a.ini", ok}})},
        {"backslash folder", Block({{"..\\a.ini", ok}})},
        {"dot dot alone", Block({{"..", ok}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ui.Clear();
        const QString exe = Put(QStringLiteral("broken"), Noise(200, 7) + c.block);
        const ExtractResult r = ExtractSettings(exe, dest, ui);
        EXPECT_FALSE(r.extracted);
        EXPECT_TRUE(r.failed);
        ASSERT_EQ(ui.log.size(), 1u);
        EXPECT_EQ(ui.log[0].kind, ScriptedUi::Entry::Kind::Error);
        EXPECT_EQ(ui.log[0].caption, QStringLiteral("SE error"));
        EXPECT_EQ(ui.log[0].message, QStringLiteral("Error extracting files"));
        // Neither the temporary folder above dest nor /tmp may receive the escaping name.
        EXPECT_FALSE(QFile::exists(tmp.filePath(QStringLiteral("a.ini"))));
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/a.ini")));
    }
}

TEST_F(JoinFolder, FilesBeforeAFaultStay)
{
    const QByteArray first = Noise(10, 8);
    const QString exe = Put(QStringLiteral("x"), Block({{"one.ini", first}, {"../two.ini", "x"}}));
    // The first entry is valid and the second climbs out of dest. Extraction stops at the bad
    // entry but keeps the file it already wrote.
    const ExtractResult r = ExtractSettings(exe, dest, ui);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(Get(Dest("one.ini")), first);

    // A destination that cannot be written.
    ui.Clear();
    // A destination folder that does not exist also fails, with exactly one error box.
    const ExtractResult r2 = ExtractSettings(exe, tmp.filePath(QStringLiteral("no/such")), ui);
    EXPECT_TRUE(r2.failed);
    EXPECT_EQ(ui.log.size(), 1u);
}

TEST_F(JoinFolder, MakerRefusesWhatCannotBeJoinedAndLeavesNoOutput)
{
    ASSERT_TRUE(QDir().mkpath(tmp.filePath(QStringLiteral("d"))));
    const QString source = Put(QStringLiteral("src"), Noise(50, 9));
    const struct {
        const char *label;
        QStringList files;
        QString source;
        QString output;
    } cases[] = {
        {"backslash in the name", {Put(QStringLiteral("..\\evil.ini"), "x")}, source, {}},
        {"a folder", {tmp.filePath(QStringLiteral("d"))}, source, {}},
        {"parent folder", {tmp.filePath(QStringLiteral("d/.."))}, source, {}},
        {"missing file", {tmp.filePath(QStringLiteral("missing.ini"))}, source, {}},
        {"missing source",
         {Put(QStringLiteral("ok.ini"), "x")},
         tmp.filePath(QStringLiteral("nosrc")),
         {}},
        {"output over the source", {Put(QStringLiteral("ok.ini"), "x")}, source, source},
        {"unwritable output",
         {Put(QStringLiteral("ok.ini"), "x")},
         source,
         tmp.filePath(QStringLiteral("no/such/out"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TMaker maker;
        maker.sourcePath = c.source;
        maker.files = c.files;
        maker.outputPath = c.output.isEmpty() ? tmp.filePath(QStringLiteral("out")) : c.output;
        // Every refusal must return false and leave a reason in lastError.
        EXPECT_FALSE(maker.Make());
        EXPECT_FALSE(maker.lastError.isEmpty());
        // The absence of the output is checked only for the default out path. When the output is
        // the source itself, the size check at the end proves the source was not touched.
        if (c.output.isEmpty()) {
            EXPECT_FALSE(QFile::exists(maker.outputPath));
        }
    }
    // None of the cases shrank or replaced the 50-byte source.
    EXPECT_EQ(Get(source).size(), 50);
}

} // namespace
} // namespace tovek::test
