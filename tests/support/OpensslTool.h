#pragma once

#include "core/app/BuildSettings.h"

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

namespace tovek::test {

// Runs a public tool (openssl, php) as an independent second implementation and returns its
// standard output; a tool that is missing or fails makes the calling test fail.
inline QByteArray RunTool(const QString &program, const QStringList &args,
                          const QByteArray &input = {})
{
    const QString exe = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(exe.isEmpty()) << program.toStdString() << " is not installed";
    if (exe.isEmpty())
        return {};
    QProcess p;
    p.start(exe, args);
    if (!p.waitForStarted()) {
        ADD_FAILURE() << "cannot start " << program.toStdString();
        return {};
    }
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(-1);
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": "
                               << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// `openssl enc -aes-256-cbc -nopad` over whole blocks; key and IV zero-filled to 32 and 16
// bytes (a longer one cut) the way the text cipher takes them.
inline QByteArray OpensslAesCbc(bool encrypt, const QByteArray &key, const QByteArray &iv,
                                const QByteArray &data)
{
    QByteArray k = key.left(32);
    k.append(32 - k.size(), '\0');
    QByteArray v = iv.left(16);
    v.append(16 - v.size(), '\0');
    QStringList args{QStringLiteral("enc"),          QStringLiteral("-aes-256-cbc"),
                     QStringLiteral("-nopad"),       QStringLiteral("-K"),
                     QString::fromLatin1(k.toHex()), QStringLiteral("-iv"),
                     QString::fromLatin1(v.toHex())};
    if (!encrypt)
        args << QStringLiteral("-d");
    return RunTool(QStringLiteral("openssl"), args, data);
}

// Zero fill up to whole 16-byte blocks, an empty text giving one block; written out here
// again so the cross-checks do not lean on the code under test.
inline QByteArray ZeroFill16(const QByteArray &plain)
{
    QByteArray d = plain;
    const qsizetype want = d.isEmpty() ? 16 : (d.size() + 15) / 16 * 16;
    d.append(want - d.size(), '\0');
    return d;
}

// A profile value as stored by openssl alone: zero-filled, AES-256-CBC with the storage key
// and IV, in Base64.
inline QByteArray OpensslStored(const QByteArray &plain)
{
    return OpensslAesCbc(true, BuildSettings::StorageKey, BuildSettings::StorageIV,
                         ZeroFill16(plain))
        .toBase64();
}

// The other way: a stored Base64 value decrypted by openssl, its zero fill kept.
inline QByteArray OpensslStoredPlain(const QByteArray &base64)
{
    return OpensslAesCbc(false, BuildSettings::StorageKey, BuildSettings::StorageIV,
                         QByteArray::fromBase64(base64));
}

} // namespace tovek::test
