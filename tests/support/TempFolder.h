#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovek::test {

// A fixture with a fresh temporary folder and whole-file reads and writes by name in it.
class TempFolder : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(tmp.isValid()); }

    QString Path(const char *name) const { return tmp.filePath(QString::fromUtf8(name)); }
    void Write(const char *name, const QByteArray &bytes)
    {
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Empty when the file cannot be read.
    QByteArray Read(const char *name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir tmp;
};

} // namespace tovek::test
