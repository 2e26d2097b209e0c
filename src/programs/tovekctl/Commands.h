#pragma once

#include <QString>
#include <QStringList>

// The commands of tovekctl. Each takes the arguments after its own name and returns the
// process exit code: 0 done, 1 the operation failed, 2 the command line was wrong.
namespace tovek::ctl {

enum ExitCode { ExitOk = 0, ExitFailed = 1, ExitUsage = 2 };

int RunProfileCommand(const QStringList &args);
int RunBindCommand(const QStringList &args);
int RunEncryptCommand(const QStringList &args);

// Terminal output: text in the terminal's encoding, one call per message.
void PrintOut(const QString &text);
void PrintErr(const QString &text);
// A wrong command line: the message, then where to find the usage.
int UsageError(const QString &message, const QString &helpCommand);
bool WantsHelp(const QStringList &args);

} // namespace tovek::ctl
