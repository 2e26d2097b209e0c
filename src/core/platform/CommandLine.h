#pragma once

#include <QString>
#include <QStringList>

namespace tovek {

// What the client's command line asks for. Arguments are read by position; a missing one
// reads as empty.
struct StartArgs {
    enum class Form { Normal, HandOver };
    Form form = Form::Normal;

    // Hand-over: wait for pid to end, move source onto target, start target.
    qint64 pid = 0;
    QString target;
    QString source;

    // Normal start: all optional.
    QString profileName;
    QString userId;
    QString serviceName;
};

// args without the program name. The hand-over form is taken only when argument 1 is a
// non-zero number and arguments 2 and 3 both name existing files.
StartArgs ParseCommandLine(const QStringList &args);

// The arguments of the hand-over form, in the order ParseCommandLine reads them.
QStringList HandOverArguments(qint64 pid, const QString &target, const QString &source);

} // namespace tovek
