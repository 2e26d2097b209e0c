/*
 * Checks the text cipher's building blocks and its full path against fixed vectors and an outside
 * tool. AES-256 in CBC mode over whole blocks and Base64 are tested against published vectors.
 * AesEncryptText is then checked for how it zero-fills text to 16-byte blocks, zero-fills or cuts
 * the key and IV, and Base64-encodes the result. AesDecryptText is shown to return the fill bytes
 * rather than strip them. Last, each case is compared byte for byte with the openssl command line
 * in both directions.
 */
#include "core/crypto/TextCipher.h"

#include "core/app/BuildSettings.h"
#include "tests/support/OpensslTool.h"

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

// Turns a hex literal into raw bytes, so vectors can be written exactly as published.
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt) and F.2.6 (CBC-AES256.Decrypt).
TEST(AesCbcBlocks, NistSp80038aCbcAes256)
{
    const QByteArray key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const QByteArray iv = Hex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = Hex("6bc1bee22e409f96e93d7e117393172a"
                                 "ae2d8a571e03ac9c9eb76fac45af8e51"
                                 "30c81c46a35ce411e5fbc1191a0a52ef"
                                 "f69f2445df4f9b17ad2b417be66c3710");
    const QByteArray cipher = Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"
                                  "9cfc4e967edb808d679f777bc6702c7d"
                                  "39f23369a9d9bacfa530e26304231461"
                                  "b2eb05e2c39be9fcda6c19078c6a9d1b");
    // Comparing hex strings makes a failure print readable digits instead of raw bytes.
    EXPECT_EQ(AesCbcEncryptBlocks(key, iv, plain).toHex(), cipher.toHex());
    EXPECT_EQ(AesCbcDecryptBlocks(key, iv, cipher).toHex(), plain.toHex());
    // CBC chains: the first block alone gives the first cipher block.
    EXPECT_EQ(AesCbcEncryptBlocks(key, iv, plain.left(16)), cipher.left(16));
}

TEST(AesCbcBlocks, RefusesPartialBlocks)
{
    // Three bytes are not a whole 16-byte block, so the block function returns an empty result
    // instead of padding.
    EXPECT_TRUE(AesCbcEncryptBlocks(QByteArray(32, 'k'), QByteArray(16, 'i'), "abc").isEmpty());
}

// RFC 4648, section 10.
TEST(Base64, Rfc4648Vectors)
{
    // Each pair is checked in both directions, so the encoder and decoder must be exact inverses
    // for every padding length from none to two.
    const struct {
        const char *plain;
        const char *encoded;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto &c : cases) {
        // The streamed plain text names the failing case in the output.
        EXPECT_EQ(Base64Encode(c.plain), QByteArray(c.encoded)) << c.plain;
        EXPECT_EQ(Base64Decode(c.encoded), QByteArray(c.plain)) << c.encoded;
    }
    // The standard alphabet's two last letters, not the URL-safe ones.
    EXPECT_EQ(Base64Encode(Hex("fbff")), QByteArray("+/8="));
}

TEST(TextCipher, LengthOfResultFollowsZeroFill)
{
    // Zero fill rounds up to the next multiple of 16, adds no block when the text is already full,
    // and still gives one block for empty input. So 0, 1, 15 and 16 bytes all give 16 cipher
    // bytes, 17 gives 32 and 33 gives 48. In Base64, 16 bytes take six groups of four, which is 24
    // chars.
    const struct {
        int plainBytes;
        int base64Chars;
        int cipherBytes;
    } cases[] = {{0, 24, 16},  {1, 24, 16},  {15, 24, 16}, {16, 24, 16},
                 {17, 44, 32}, {32, 44, 32}, {33, 64, 48}};
    for (const auto &c : cases) {
        const QByteArray out = AesEncryptText("key", "iv", QByteArray(c.plainBytes, 'x'));
        EXPECT_EQ(out.size(), c.base64Chars) << c.plainBytes;
        EXPECT_EQ(Base64Decode(out).size(), c.cipherBytes) << c.plainBytes;
    }
    // 16 cipher bytes leave one byte over after five groups of three, hence two '=' signs; 32
    // bytes leave two over, hence one '='.
    EXPECT_TRUE(AesEncryptText("key", "iv", {}).endsWith("=="));
    EXPECT_TRUE(AesEncryptText("key", "iv", QByteArray(17, 'x')).endsWith('='));
}

TEST(TextCipher, KeyAndIvAreZeroFilledOrCut)
{
    const QByteArray plain = "profile value";
    const QByteArray key11 = "coral_fjord";
    // key11 plus 21 zeros reaches 32 bytes, the AES-256 key size, so equal results show that short
    // keys are filled with zeros.
    const QByteArray key32 = key11 + QByteArray(21, '\0');
    const QByteArray long1 = QByteArray(32, 'K') + "tail one";
    const QByteArray long2 = QByteArray(32, 'K') + "another";
    const QByteArray iv = "tulip_zest";

    EXPECT_EQ(AesEncryptText(key11, iv, plain), AesEncryptText(key32, iv, plain));
    // Both long keys share their first 32 bytes, so equal results show that the rest is ignored.
    EXPECT_EQ(AesEncryptText(long1, iv, plain), AesEncryptText(long2, iv, plain));
    // "tulip_zest" is 10 bytes, and six zeros make 16, one AES block of IV.
    EXPECT_EQ(AesEncryptText(key11, iv, plain),
              AesEncryptText(key11, iv + QByteArray(6, '\0'), plain));
    // IVs that differ only in byte 17 encrypt alike, so the IV is cut at 16.
    EXPECT_EQ(AesEncryptText(key11, QByteArray(16, 'v') + "x", plain),
              AesEncryptText(key11, QByteArray(16, 'v') + "y", plain));
    // And the key does count within its first 32 bytes.
    EXPECT_NE(AesEncryptText(key11, iv, plain), AesEncryptText("coral_fjorD", iv, plain));
}

TEST(TextCipher, DecryptKeepsZeroFill)
{
    const QByteArray enc = AesEncryptText("k", "v", "abc");
    // Three bytes of text come back with 13 zero bytes, a full block, and the caller must strip
    // them.
    EXPECT_EQ(AesDecryptText("k", "v", enc), QByteArray("abc") + QByteArray(13, '\0'));
    // The inner zero byte survives the round trip, so cutting at the first zero would wrongly give
    // just "a"; the fill can't be found that way.
    const QByteArray zeroByteInside = QByteArray("a\0b", 3);
    EXPECT_EQ(AesDecryptText("k", "v", AesEncryptText("k", "v", zeroByteInside)).left(3),
              zeroByteInside);
}

// The same bytes from an independent implementation: the openssl command line.
TEST(TextCipher, MatchesOpensslCommandLine)
{
    const QByteArray korean = QByteArray::fromHex("c7d1b1dbc6c4c0cf"); // "한글파일" in CP949
    // Cases cover the build's stored keys, non-ASCII bytes, empty text, one full block, and a key
    // and IV longer than 32 and 16 bytes.
    const struct {
        QByteArray key;
        QByteArray iv;
        QByteArray plain;
    } cases[] = {
        {BuildSettings::StorageKey, BuildSettings::StorageIV, "http://127.0.0.1:8080/x.php"},
        {BuildSettings::StorageKey, BuildSettings::StorageIV, korean},
        {BuildSettings::DefaultKey, BuildSettings::ParamIV, QByteArray()},
        {BuildSettings::DefaultKey, BuildSettings::ParamIV, QByteArray(16, 'q')},
        {QByteArray(40, 'L'), QByteArray(20, 'I'), QByteArray(33, 'p')},
    };
    for (const auto &c : cases) {
        // The tool gets text that is already zero-filled, so any difference lies in the cipher or
        // the encoding, not in the padding.
        const QByteArray expected = OpensslAesCbc(true, c.key, c.iv, ZeroFill16(c.plain));
        // An empty answer means the tool itself failed, and the comparisons below would then mean
        // nothing.
        ASSERT_FALSE(expected.isEmpty());
        const QByteArray mine = AesEncryptText(c.key, c.iv, c.plain);
        EXPECT_EQ(mine, expected.toBase64()) << c.plain.toHex().toStdString();
        // Decrypting with the tool gives back the filled text, which checks the other direction.
        EXPECT_EQ(OpensslAesCbc(false, c.key, c.iv, Base64Decode(mine)), ZeroFill16(c.plain));
    }
}

} // namespace
} // namespace tovek::test
