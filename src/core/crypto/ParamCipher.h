#pragma once

#include <QByteArray>
#include <QString>

// Encryption of a command's parameter text: AES mode (Base64) or self mode (hexadecimal).
namespace tovek {

// Raw 16-byte MD5 digest.
QByteArray Md5(const QByteArray &bytes);
// MD5 of the text with spaces and control characters trimmed, as 32 lower-case hex digits.
QString Md5Hex(const QByteArray &text);

// The MD5-chained XOR stream of servers without mcrypt; upper-case hexadecimal.
QByteArray SelfEncryptText(const QByteArray &plain, const QByteArray &key);

struct ParamKeys {
    QByteArray key;      // the profile's PublicKey
    QByteArray iv;       // ParamIV
    bool selfEncryption = false;
};

QByteArray EncryptParams(const QByteArray &params, const ParamKeys &keys);

} // namespace tovek
