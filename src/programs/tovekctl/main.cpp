/*
 * Entry point of the command-line tool. It reads the first argument as a command name and passes
 * the remaining arguments to the matching Run...Command function, whose return value becomes the
 * process exit code. With no arguments it prints the usage to standard error and returns
 * ExitUsage. A help word prints the same text to standard output and returns ExitOk.
 */
#include "CheckCommand.h"
#include "Commands.h"

#include <QCoreApplication>

using namespace tovek::ctl;

namespace {

const char *const Usage =
    "Usage: tovekctl <command> [arguments]\n"
    "\n"
    "Commands:\n"
    "  profile show FILE.ini              print every key of a profile, values decrypted\n"
    "  profile set FILE.ini Key=value...  create or edit a profile file\n"
    "  bind EXE INI OUT                   write OUT: EXE with a settings block holding INI\n"
    "  encrypt [--self] [--key KEY] [--iv IV] [--utf8] TEXT\n"
    "                                     print the encrypted parameter text of TEXT\n"
    "  check ...                          check the connection to a server\n"
    "\n"
    "Every command takes --help.\n";

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // mid(1) drops the program path, so args holds only what the user typed.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        PrintErr(QString::fromLatin1(Usage));
        return ExitUsage;
    }
    // takeFirst removes the command word, so each command runner sees only its own arguments.
    const QString command = args.takeFirst();
    if (command == QLatin1String("--help") || command == QLatin1String("-h") ||
        command == QLatin1String("help")) {
        PrintOut(QString::fromLatin1(Usage));
        return ExitOk;
    }
    if (command == QLatin1String("profile"))
        return RunProfileCommand(args);
    if (command == QLatin1String("bind"))
        return RunBindCommand(args);
    if (command == QLatin1String("encrypt"))
        return RunEncryptCommand(args);
    if (command == QLatin1String("check"))
        return RunCheckCommand(args);
    // Any other first word, including options other than the three help spellings, goes through
    // UsageError.
    return UsageError(QStringLiteral("unknown command '%1'").arg(command), QStringLiteral(""));
}
