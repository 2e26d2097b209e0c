/*
 * Writes a launcher entry for the program. DesktopEntryText builds the text, escaping each value
 * and quoting the executable for the Exec key. CreateDesktopShortcut saves it atomically into the
 * desktop folder and marks it executable. Every failure returns the same user message naming the
 * path.
 */
#include "core/platform/DesktopShortcut.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace tovek {

namespace {

// Escapes of a string value in a desktop entry (applied to every value we write).
QString EscapeValue(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s");
        else
            out += c;
    }
    return out;
}

// One quoted argument of the Exec key; '%' would start a field code.
QString QuoteExecArgument(const QString &argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        if (c == u'%')
            out += u'%';
        out += c;
    }
    out += u'"';
    return out;
}

} // namespace

QString DesktopEntryText(const QString &executable)
{
    const QFileInfo info(executable);
    const QString program = info.absoluteFilePath();
    const QString folder = info.absolutePath();
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Version=1.0\n");
    text += QStringLiteral("Name=") + EscapeValue(info.completeBaseName()) + u'\n';
    // There are two layers: quote first, then value-escape, because readers undo the value escapes
    // before the Exec quoting. For example, /home/a$b becomes "/home/a\$b" and then "/home/a\\$b"
    // in the file.
    text += QStringLiteral("Exec=") + EscapeValue(QuoteExecArgument(program)) + u'\n';
    text += QStringLiteral("Path=") + EscapeValue(folder) + u'\n';
    text += QStringLiteral("Terminal=false\n");
    return text;
}

DesktopShortcutResult CreateDesktopShortcut(const QString &executable, const QString &desktopFolder)
{
    DesktopShortcutResult result;
    QString folder = desktopFolder;
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString name = QFileInfo(executable).completeBaseName() + QStringLiteral(".desktop");
    result.path = QDir(folder).filePath(name);

    const auto fail = [&result] {
        result.message = QStringLiteral("바탕화면 바로가기를 만들지 못했습니다.\r\n\r\n") +
                         QDir::toNativeSeparators(result.path);
        return result;
    };
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return fail();

    // QSaveFile writes to a temporary file and replaces an existing entry only on commit, so a
    // failed write leaves the old entry intact.
    QSaveFile file(result.path);
    if (!file.open(QIODevice::WriteOnly))
        return fail();
    file.write(DesktopEntryText(executable).toUtf8());
    if (!file.commit())
        return fail();
    const QFileDevice::Permissions exec = QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                          QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // Execute bits for everyone are added on top of the file's current permissions.
    if (!QFile::setPermissions(result.path, QFile::permissions(result.path) | exec))
        return fail();
    result.ok = true;
    return result;
}

} // namespace tovek
