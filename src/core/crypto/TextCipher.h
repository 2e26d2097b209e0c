#pragma once

#include <QByteArray>

// AES-256-CBC over zero-filled text with a Base64 result: protects stored profile values and
// is the AES mode of the parameter cipher. Any key length runs as a 256-bit key.
namespace tovek {

QByteArray AesEncryptText(const QByteArray &key, const QByteArray &iv, const QByteArray &plain);
// The zero fill stays on the result; callers trim.
QByteArray AesDecryptText(const QByteArray &key, const QByteArray &iv, const QByteArray &base64);

// The raw cipher call the text cipher runs on (whole blocks, no padding): key 32, iv 16 bytes.
QByteArray AesCbcEncryptBlocks(const QByteArray &key32, const QByteArray &iv16, const QByteArray &blocks);
QByteArray AesCbcDecryptBlocks(const QByteArray &key32, const QByteArray &iv16, const QByteArray &blocks);

QByteArray Base64Encode(const QByteArray &bytes);
QByteArray Base64Decode(const QByteArray &text);

} // namespace tovek
