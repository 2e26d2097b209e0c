#pragma once

#include <QStringList>

// tovekctl check: the connection check against a server.
int RunCheckCommand(const QStringList &args);
