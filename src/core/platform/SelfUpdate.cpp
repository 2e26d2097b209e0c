#include "core/platform/SelfUpdate.h"

#include "core/platform/FileMove.h"
#include "core/platform/Process.h"

#include <QDir>
#include <QFile>

namespace tovek {

QString ExecutableFileName(const QString &baseName)
{
#ifdef Q_OS_WIN
    return baseName + QStringLiteral(".exe");
#else
    return baseName;
#endif
}

QString UpdateExecutableName()
{
    return ExecutableFileName(QStringLiteral("tovek_update"));
}

void RunHandOver(const StartArgs &args)
{
    WaitForProcessEnd(args.pid);
    MoveFileReplace(args.source, args.target);
    StartProgram(args.target);
}

SwapOutcome SwapPendingUpdate(const QString &exeFolder, const QString &exePath,
                              const QStringList &arguments)
{
    const QDir folder(exeFolder);
    const QString marker = folder.filePath(QString::fromLatin1(UpdateMarkerName));
    const QString update = folder.filePath(UpdateExecutableName());

    SwapOutcome outcome = SwapOutcome::None;
    if (QFile::exists(marker) && QFile::exists(update)) {
        outcome = SwapOutcome::Failed;
        // The new file takes the old one's right to run: a download is written as plain data,
        // and an executable that cannot run would leave no program to start next time.
        QFile::setPermissions(update, QFile::permissions(update) | QFile::permissions(exePath));
        // Removed before the new program starts, so it never sees a stale marker.
        if (MoveFileReplace(update, exePath)) {
            QFile::remove(marker);
            if (StartProgram(exePath, arguments))
                outcome = SwapOutcome::Restarted;
        }
    }
    QFile::remove(marker);
    return outcome;
}

} // namespace tovek
