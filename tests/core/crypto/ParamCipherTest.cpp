/*
 * Checks the parameter ciphers against outside references. MD5 is tested against the RFC 1321
 * suite, the self cipher's block chaining against a PHP version run on the command line, and the
 * AES mode against openssl. EncryptParams chooses the mode from the third ParamKeys field. Self
 * mode returns upper-case hex, and AES mode returns base64 of CBC over the zero-padded text.
 */
#include "core/crypto/ParamCipher.h"

#include "core/app/BuildSettings.h"
#include "core/crypto/TextCipher.h"
#include "tests/support/OpensslTool.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace tovek::test {
namespace {

// RFC 1321, appendix A.5.
TEST(Md5, Rfc1321TestSuite)
{
    const struct {
        const char *text;
        const char *digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Md5(c.text).toHex(), QByteArray(c.digest)) << c.text;
        // Md5 returns the raw 16-byte digest, and Md5Hex returns the same digest as lower-case hex
        // text.
        EXPECT_EQ(Md5(c.text).size(), 16);
        EXPECT_EQ(Md5Hex(c.text), QString::fromLatin1(c.digest)) << c.text;
    }
}

TEST(Md5, HexTrimsBlanksAndControlsAtBothEnds)
{
    // Blanks and controls are trimmed only at the ends, so an inner space still changes the
    // digest.
    EXPECT_EQ(Md5Hex("  abc\t\r\n"), Md5Hex("abc"));
    EXPECT_NE(Md5Hex("a bc"), Md5Hex("abc"));
}

TEST(SelfCipher, ShapeOfOutput)
{
    // Empty plain text gives empty output, with no padding block.
    EXPECT_TRUE(SelfEncryptText({}, "key").isEmpty());
    const QByteArray out = SelfEncryptText(QByteArray(20, 'z'), "key");
    // Output is two hex digits for each input byte, so 20 bytes give 40 characters and there is no
    // padding to 16.
    EXPECT_EQ(out.size(), 40);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]+$"))
                    .match(QString::fromLatin1(out))
                    .hasMatch());
    // The first block is the plain text XOR MD5(key); an empty key is still a key.
    const QByteArray k = Md5("");
    // The expected block is built byte by byte: z XOR byte i of MD5 of the empty key.
    QByteArray first;
    for (int i = 0; i < 16; ++i)
        first += char('z' ^ k.at(i));
    EXPECT_EQ(SelfEncryptText(QByteArray(16, 'z'), {}), first.toHex().toUpper());
}

TEST(SelfCipher, OneChangedByteChangesItselfAndEveryLaterBlock)
{
    const QByteArray a = "0123456789abcdef0123456789abcdefXYZ";
    QByteArray b = a;
    b[5] = '#';
    const QByteArray ea = QByteArray::fromHex(SelfEncryptText(a, "secret"));
    const QByteArray eb = QByteArray::fromHex(SelfEncryptText(b, "secret"));
    // Only byte 5 differs in the first block, because that block is a plain XOR with a key block
    // that does not depend on the text.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(ea[i] != eb[i], i == 5) << i;
    // Later blocks run on a different key block, so equal plain bytes encrypt differently.
    int differing = 0;
    // The next key block is MD5 of the key, the previous key block and the previous plain block,
    // so one changed plain byte changes the whole next key block.
    for (qsizetype i = 16; i < a.size(); ++i)
        differing += ea[i] != eb[i];
    // At least 15 of the 19 later bytes must differ. A few may still match by chance.
    EXPECT_GE(differing, 15);
}

// MD5 chaining written again in PHP, run by the PHP command line.
QByteArray PhpSelfEncrypt(const QByteArray &plain, const QByteArray &key)
{
    // Each piece of up to 16 bytes is XORed with the front of the current key block, and the key
    // block then becomes the raw MD5 of the key, the old key block and that piece.
    const QString code = QStringLiteral("$key = hex2bin($argv[1]); $plain = hex2bin($argv[2]);"
                                        "$k = md5($key, true); $out = '';"
                                        "for ($i = 0; $i < strlen($plain); $i += 16) {"
                                        "  $p = substr($plain, $i, 16);"
                                        "  $out .= $p ^ substr($k, 0, strlen($p));"
                                        "  $k = md5($key . $k . $p, true);"
                                        "}"
                                        "echo strtoupper(bin2hex($out));");
    // Key and text go through the command line as hex, so an empty key or non-ASCII bytes arrive
    // intact.
    return RunTool(QStringLiteral("php"),
                   {QStringLiteral("-r"), code, QStringLiteral("--"),
                    QString::fromLatin1(key.toHex()), QString::fromLatin1(plain.toHex())});
}

TEST(ParamCipher, BothModesMatchIndependentImplementations)
{
    // svc_name carries non-ASCII bytes, so the test encrypts the bytes exactly as given.
    const QByteArray params =
        "mode=login&user_id=admin&user_pass=tv123&svc_name=\xc7\xd1\xb1\xdb&wid=TOVEKID";
    // The cases cover the default key, a plain text that is an exact multiple of 16 bytes, an
    // empty key and a 50-byte key with doubled text.
    const struct {
        QByteArray key;
        QByteArray plain;
    } cases[] = {
        {BuildSettings::DefaultKey, params},
        {BuildSettings::DefaultKey, QByteArray(32, 'x')},
        {"", "x"},
        {QByteArray(50, 'k'), params + params},
    };
    for (const auto &c : cases) {
        const ParamKeys self{c.key, BuildSettings::ParamIV, true};
        const QByteArray php = PhpSelfEncrypt(c.plain, c.key);
        // An empty result means php did not run, so the case stops rather than comparing against
        // nothing.
        ASSERT_FALSE(php.isEmpty());
        EXPECT_EQ(EncryptParams(c.plain, self), php) << c.plain.toStdString();

        const ParamKeys aes{c.key, BuildSettings::ParamIV, false};
        // The openssl reference runs CBC over the zero-padded text with the build's ParamIV, and
        // EncryptParams must return the base64 of that result.
        const QByteArray ossl =
            OpensslAesCbc(true, c.key, BuildSettings::ParamIV, ZeroFill16(c.plain));
        ASSERT_FALSE(ossl.isEmpty());
        EXPECT_EQ(EncryptParams(c.plain, aes), ossl.toBase64()) << c.plain.toStdString();
    }
}

} // namespace
} // namespace tovek::test
