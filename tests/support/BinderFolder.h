/*
 * Shared fixture for the binder tests. Each test gets a temporary folder for the client, tovek.ini
 * and the joined output, a separate lock folder that is passed to BindSettingsFile, and a
 * ScriptedUi that records messages. WriteInputs must run before a join can succeed; it also keeps
 * the written bytes in client and profile for comparison.
 */
#pragma once

#include "core/app/BindSettings.h"
#include "tests/support/ScriptedUi.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tovek::test {

// Declared inline so that every test file including this header shares one definition.
inline const QString kJoined = QStringLiteral("합치기가 성공 했습니다!");

// A binder folder: a fake client executable, a profile file, and a lock folder of its own
// so no real client on this machine is seen.
class BinderFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(lockDir.isValid());
    }

    QString Path(const QString &name) const { return dir.filePath(name); }

    void Write(const QString &name, const QByteArray &bytes, bool executable = false)
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        file.close();
        // Execute permission is added after closing, keeping the existing bits.
        if (executable)
            file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    QByteArray Read(const QString &name) const
    {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void WriteInputs()
    {
        client = QByteArray("\x7f"
                            "ELF fake client ") +
                 QByteArray(5000, '\x90');
        // 21 header bytes plus 279 filler bytes make exactly 300.
        profile = "[General]\r\nPublicKey=" + QByteArray(300 - 21, 'k');
        ASSERT_EQ(profile.size(), 300);
        Write(BinderFiles::Client(), client, true);
        Write(BinderFiles::Ini(), profile);
    }

    BindOutcome Bind() { return BindSettingsFile(dir.path(), ui, {}, {}, lockDir.path()); }

    QTemporaryDir dir;
    QTemporaryDir lockDir;
    ScriptedUi ui;
    QByteArray client;
    QByteArray profile;
};

} // namespace tovek::test
