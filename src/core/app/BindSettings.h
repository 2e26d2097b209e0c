#pragma once

#include "core/app/SettingsBlock.h"

#include <QString>

#include <functional>

namespace tovek {

class Ui;

// File names of the binder's work, as they are on this platform.
struct BinderFiles {
    static QString Client(); // the client executable the profile is joined onto
    static QString Ini();    // the prepared profile file
    static QString Output(); // the joined copy
};

enum class BindOutcome { MissingClient, MissingIni, ClientRunning, AlreadyBound, Joined, Failed };

// Joins folder/tovek.ini onto a copy of folder/tovek, written as folder/tovek2, and tells the
// user how it went through ui (one box for every outcome). A failed join leaves no output.
// lockFolder: where the client's single-instance lock lives (empty: its usual place).
BindOutcome BindSettingsFile(const QString &folder, Ui &ui, const BlockProgress &progress = {},
                             const std::function<void()> &pumpEvents = {},
                             const QString &lockFolder = QString());

} // namespace tovek
