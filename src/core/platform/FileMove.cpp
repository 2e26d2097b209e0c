/*
 * Moves a file over another, first by a plain rename. When that fails, it copies into a temporary
 * file in the target's folder and renames that over the target.
 */
#include "core/platform/FileMove.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace tovek {

namespace {

bool RenameOver(const QString &from, const QString &to)
{
    // std::rename replaces an existing target in one step on POSIX systems.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

bool MoveFileReplace(const QString &source, const QString &target)
{
    const QFileInfo src(source);
    if (!src.isFile() || target.isEmpty())
        return false;
    if (src.absoluteFilePath() == QFileInfo(target).absoluteFilePath())
        return true;
#ifdef Q_OS_WIN
    if (QFile::exists(target) && !QFile::remove(target))
        return false;
    if (QFile::rename(source, target))
        return true;
#else
    if (RenameOver(source, target))
        return true;
#endif

    // Another file system: copy beside the target first so the swap itself stays one rename.
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // On any early return below, QTemporaryFile deletes this partial copy.
    QTemporaryFile out(QFileInfo(target).absolutePath() + QStringLiteral("/.tovek_move_XXXXXX"));
    if (!out.open())
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in.read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    if (!out.flush())
        return false;
    out.setPermissions(in.permissions());
    out.close();
    in.close();
#ifdef Q_OS_WIN
    if (!QFile::rename(out.fileName(), target))
        return false;
#else
    if (!RenameOver(out.fileName(), target))
        return false;
#endif
    // After the rename, the temporary name no longer belongs to the copy, so auto-removal is
    // turned off. A failed removal of the source is not reported.
    out.setAutoRemove(false);
    QFile::remove(source);
    return true;
}

} // namespace tovek
