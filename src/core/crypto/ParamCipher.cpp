/*
 * Encrypts command parameter text in one of two modes chosen by ParamKeys: AES through the text
 * cipher, or a self mode built only on MD5. Md5 wraps OpenSSL's one-shot digest and returns empty
 * on failure; it feeds both the self mode and Md5Hex.
 */
#include "core/crypto/ParamCipher.h"

#include "core/crypto/TextCipher.h"
#include "core/text/TextHelpers.h"

#include <openssl/evp.h>

namespace tovek {

QByteArray Md5(const QByteArray &bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &len, EVP_md5(), nullptr) != 1)
        return {};
    return QByteArray(reinterpret_cast<const char *>(digest), int(len));
}

QString Md5Hex(const QByteArray &text)
{
    return QString::fromLatin1(Md5(TrimBytes(text)).toHex());
}

QByteArray SelfEncryptText(const QByteArray &plain, const QByteArray &key)
{
    // The key stream starts as MD5 of the key, and each 16-byte block is XORed with it. A short
    // last block uses only the first bytes of the stream, so 20 plain bytes give 40 hex
    // characters.
    QByteArray k = Md5(key);
    QByteArray out;
    out.reserve(plain.size());
    for (qsizetype at = 0; at < plain.size(); at += 16) {
        const QByteArray p = plain.mid(at, 16);
        for (qsizetype i = 0; i < p.size(); ++i)
            out += char(p.at(i) ^ k.at(i));
        // The next key block chains over the plain bytes, not the cipher bytes.
        k = Md5(key + k + p);
    }
    return out.toHex().toUpper();
}

QByteArray EncryptParams(const QByteArray &params, const ParamKeys &keys)
{
    if (keys.selfEncryption)
        return SelfEncryptText(params, keys.key);
    return AesEncryptText(keys.key, keys.iv, params);
}

} // namespace tovek
