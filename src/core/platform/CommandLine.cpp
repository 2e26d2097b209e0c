/*
 * Reads the client's command-line arguments by position and builds the hand-over arguments in the
 * same order.
 */
#include "core/platform/CommandLine.h"

#include <QFileInfo>

namespace tovek {

namespace {

QString Arg(const QStringList &args, int index)
{
    return index < args.size() ? args.at(index) : QString();
}

bool IsFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

} // namespace

StartArgs ParseCommandLine(const QStringList &args)
{
    StartArgs result;
    const QString first = Arg(args, 0);
    const QString second = Arg(args, 1);
    const QString third = Arg(args, 2);

    bool isNumber = false;
    const qint64 pid = first.trimmed().toLongLong(&isNumber);
    // For example, "4321", "/x/tovek", "/x/new" with both files present give a hand-over. "0",
    // "abc" or a missing file fall through, and the same three strings become profile name, user
    // id and service name.
    if (isNumber && pid != 0 && IsFile(second) && IsFile(third)) {
        result.form = StartArgs::Form::HandOver;
        result.pid = pid;
        result.target = second;
        result.source = third;
        return result;
    }
    result.profileName = first;
    result.userId = second;
    result.serviceName = third;
    return result;
}

QStringList HandOverArguments(qint64 pid, const QString &target, const QString &source)
{
    return {QString::number(pid), target, source};
}

} // namespace tovek
