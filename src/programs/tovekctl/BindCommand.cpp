/*
 * Implements tovekctl bind. It checks that exactly three arguments are given, refuses an input
 * that is missing or is not a file, and refuses an EXE that already has a settings block. It then
 * has TMaker write OUT from the EXE with the INI joined in. A wrong argument count returns
 * ExitUsage; every other failure prints to stderr and returns ExitFailed.
 */
#include "Commands.h"

#include "core/app/SettingsBlock.h"

#include <QFileInfo>

namespace tovek::ctl {
namespace {

const char *const BindUsage =
    "Usage: tovekctl bind EXE INI OUT\n"
    "\n"
    "Writes OUT: a copy of the client program EXE with a settings block holding the profile\n"
    "file INI, which the client writes out beside itself at every start. EXE and INI are only\n"
    "read; an EXE that already carries a settings block is refused. OUT is replaced, and\n"
    "nothing is left behind when the join fails.\n";

} // namespace

int RunBindCommand(const QStringList &args)
{
    if (WantsHelp(args)) {
        PrintOut(QString::fromLatin1(BindUsage));
        return ExitOk;
    }
    if (args.size() != 3)
        return UsageError(QStringLiteral("bind takes EXE, INI and OUT"), QStringLiteral("bind"));
    const QString exe = args.at(0);
    const QString ini = args.at(1);
    const QString out = args.at(2);
    // Both inputs are checked before any other work, so a bad path is reported by name; OUT is not
    // checked because it is the file being written.
    for (const QString &in : {exe, ini}) {
        if (!QFileInfo(in).isFile()) {
            PrintErr(QStringLiteral("tovekctl: %1 does not exist or is not a file\n").arg(in));
            return ExitFailed;
        }
    }
    if (HasSettingsBlock(exe)) {
        PrintErr(QStringLiteral("tovekctl: %1 already carries a settings block\n").arg(exe));
        return ExitFailed;
    }
    TMaker maker;
    maker.sourcePath = exe;
    maker.files = {ini};
    maker.outputPath = out;
    // On failure, the lastError text from TMaker is shown after the prefix.
    if (!maker.Make()) {
        PrintErr(QStringLiteral("tovekctl: join failed: %1\n").arg(maker.lastError));
        return ExitFailed;
    }
    return ExitOk;
}

} // namespace tovek::ctl
