#pragma once

#include <QString>

namespace tovek {

enum class NewProfileStatus { Created, Empty, InvalidName, Exists, CreateFailed };

struct NewProfileResult {
    NewProfileStatus status = NewProfileStatus::Empty;
    QString name;    // the typed name trimmed, in lower case: how the profile is stored
    QString message; // the box to show the user; empty when the profile was made
};

// Checks a typed name for a new profile and, when it is free, creates its empty ini file
// (name.ini, in lower case) in folder. A name already used in any letter case is refused.
NewProfileResult CreateNewProfile(const QString &folder, const QString &typed);

} // namespace tovek
