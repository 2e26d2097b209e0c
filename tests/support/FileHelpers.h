#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

namespace tovek::test {

// Owner may read, write and run: what a program file needs.
inline const QFile::Permissions kExec = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Writes a whole file anew; perms, when given, are set afterwards.
inline void WriteFile(const QString &path, const QByteArray &content, QFile::Permissions perms = {})
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(content);
    f.close();
    if (perms)
        f.setPermissions(perms);
}

// The whole file; empty when it cannot be read.
inline QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Waits (bounded, about ten seconds) for a file that a detached program writes.
inline bool AppearsSoon(const QString &path)
{
    for (int i = 0; i < 400 && !QFile::exists(path); ++i)
        QThread::msleep(25);
    return QFile::exists(path);
}

} // namespace tovek::test
