/*
 * Terminal helpers shared by the tovekctl commands: output in the local 8-bit encoding, flushed
 * after every message, plus the usage-error message and the help check.
 */
#include "Commands.h"

#include <cstdio>

namespace tovek::ctl {

void PrintOut(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void PrintErr(const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

int UsageError(const QString &message, const QString &helpCommand)
{
    const QString help = helpCommand.isEmpty()
                             ? QStringLiteral("tovekctl --help")
                             : QStringLiteral("tovekctl %1 --help").arg(helpCommand);
    PrintErr(QStringLiteral("tovekctl: %1\nTry '%2'.\n").arg(message, help));
    return ExitUsage;
}

bool WantsHelp(const QStringList &args)
{
    for (const QString &a : args) {
        // A -- stops the search, so a TEXT of --help given after -- is not taken as a help
        // request.
        if (a == QLatin1String("--"))
            return false;
        if (a == QLatin1String("--help") || a == QLatin1String("-h"))
            return true;
    }
    return false;
}

} // namespace tovek::ctl
