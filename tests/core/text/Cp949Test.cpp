#include "core/text/Cp949.h"

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

TEST(Cp949, RoundTripAndByteCuts)
{
    const QString korean = QString::fromUtf8("한글a파일");
    const QByteArray bytes = QByteArray::fromHex("c7d1b1db61c6c4c0cf");
    EXPECT_EQ(ToCp949(korean), bytes);
    EXPECT_EQ(FromCp949(bytes), korean);
    // A character of the CP949 extension beyond EUC-KR (똠 = 0x8C63).
    EXPECT_EQ(ToCp949(QString::fromUtf8("똠")), QByteArray::fromHex("8c63"));

    const struct {
        qsizetype max;
        const char *hex;
    } cuts[] = {{0, ""},
                {1, ""},
                {2, "c7d1"},
                {3, "c7d1"},
                {4, "c7d1b1db"},
                {5, "c7d1b1db61"},
                {6, "c7d1b1db61"},
                {9, "c7d1b1db61c6c4c0cf"},
                {100, "c7d1b1db61c6c4c0cf"}};
    for (const auto &c : cuts)
        EXPECT_EQ(CutCp949(bytes, c.max).toHex(), QByteArray(c.hex)) << c.max;
    EXPECT_EQ(CutToCp949Bytes(korean, 5), QString::fromUtf8("한글a"));
    EXPECT_EQ(CutToCp949Bytes(korean, 4), QString::fromUtf8("한글"));
}

TEST(Cp949, EachCharacterItCannotHoldBecomesOneQuestionMark)
{
    const struct {
        const char *utf8;
        QByteArray cp949;
    } cases[] = {
        {"caf\u00e9", "caf?"},                  // two UTF-8 bytes
        {"a\u0e01b", "a?b"},                    // three UTF-8 bytes (Thai)
        {"a\U0001F600b", "a?b"},                // four UTF-8 bytes
        {"\u00e9\u00e9\ud55c", "??\xc7\xd1"}, // the next character is not lost
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToCp949(QString::fromUtf8(c.utf8)).toHex().toStdString(), c.cp949.toHex().toStdString())
            << c.utf8;
    // A byte limit counts the one replacement, not the bytes of the character.
    EXPECT_EQ(CutToCp949Bytes(QString::fromUtf8("caf\u00e9xyz"), 5), QStringLiteral("caf?x"));
}

} // namespace
} // namespace tovek::test
