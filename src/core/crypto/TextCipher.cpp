/*
 * AES-256-CBC helpers over OpenSSL. Every public function first copies the key and IV into
 * fixed-size buffers, then RunCbc does one cipher pass with padding off. The text functions add
 * zero fill and Base64 around that pass, while the block functions pass whole blocks straight
 * through.
 */
#include "core/crypto/TextCipher.h"

#include "core/text/TextHelpers.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>

namespace tovek {
namespace {

constexpr int KeyBytes = 32;
constexpr int BlockBytes = 16;

// The working copy of the key: any length in, always 32 bytes (zero-filled or cut), wiped
// whatever way the caller leaves.
class KeyCopy
{
public:
    explicit KeyCopy(const QByteArray &key)
    {
        std::memset(bytes, 0, sizeof bytes);
        // Shorter keys keep a zero tail and longer ones are cut. For example, a 10-byte key
        // becomes 10 key bytes plus 22 zeros, and a 40-byte key keeps its first 32.
        std::memcpy(bytes, key.constData(), size_t(qMin<qsizetype>(key.size(), KeyBytes)));
    }
    // The buffer is cleansed in the destructor, so it is wiped on every return path of the
    // callers.
    ~KeyCopy() { OPENSSL_cleanse(bytes, sizeof bytes); }
    KeyCopy(const KeyCopy &) = delete;
    KeyCopy &operator=(const KeyCopy &) = delete;

    unsigned char bytes[KeyBytes];
};

struct IvCopy {
    explicit IvCopy(const QByteArray &iv)
    {
        std::memset(bytes, 0, sizeof bytes);
        // The IV gets the same zero-fill-or-cut rule, at 16 bytes.
        std::memcpy(bytes, iv.constData(), size_t(qMin<qsizetype>(iv.size(), BlockBytes)));
    }
    unsigned char bytes[BlockBytes];
};

struct CtxFree {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};

// AES-256-CBC over whole blocks, OpenSSL's own padding off. Empty on a failure or when the
// input is not whole blocks.
QByteArray RunCbc(bool encrypt, const unsigned char *key, const unsigned char *iv,
                  const QByteArray &in)
{
    // With padding off, input that is not whole blocks would make the final step fail, so it is
    // refused up front; empty input also yields empty.
    if (in.size() % BlockBytes != 0)
        return {};
    if (in.isEmpty())
        return {};
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return {};
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1)
        return {};
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    // The update step may write up to one block more than its input, so the buffer gets that room;
    // resize then cuts it to what was actually written.
    QByteArray out(in.size() + BlockBytes, '\0');
    int len = 0;
    int fin = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len,
                         reinterpret_cast<const unsigned char *>(in.constData()),
                         int(in.size())) != 1)
        return {};
    if (EVP_CipherFinal_ex(ctx.get(), o + len, &fin) != 1)
        return {};
    out.resize(len + fin);
    return out;
}

} // namespace

QByteArray AesCbcEncryptBlocks(const QByteArray &key32, const QByteArray &iv16,
                               const QByteArray &blocks)
{
    const KeyCopy k(key32);
    const IvCopy v(iv16);
    return RunCbc(true, k.bytes, v.bytes, blocks);
}

QByteArray AesCbcDecryptBlocks(const QByteArray &key32, const QByteArray &iv16,
                               const QByteArray &blocks)
{
    const KeyCopy k(key32);
    const IvCopy v(iv16);
    return RunCbc(false, k.bytes, v.bytes, blocks);
}

QByteArray AesEncryptText(const QByteArray &key, const QByteArray &iv, const QByteArray &plain)
{
    const KeyCopy k(key);
    const IvCopy v(iv);
    return Base64Encode(RunCbc(true, k.bytes, v.bytes, ZeroPadToMultiple(plain, BlockBytes)));
}

QByteArray AesDecryptText(const QByteArray &key, const QByteArray &iv, const QByteArray &base64)
{
    const KeyCopy k(key);
    const IvCopy v(iv);
    QByteArray data = Base64Decode(base64);
    // Only whole blocks decrypt; a damaged value loses its broken end rather than everything.
    data.truncate(data.size() - data.size() % BlockBytes);
    // For example, 37 decoded bytes are cut to 32 before this call; fewer than 16 leave nothing,
    // and RunCbc then returns empty.
    return RunCbc(false, k.bytes, v.bytes, data);
}

QByteArray Base64Encode(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64Encoding);
}

QByteArray Base64Decode(const QByteArray &text)
{
    return QByteArray::fromBase64(text, QByteArray::Base64Encoding);
}

} // namespace tovek
