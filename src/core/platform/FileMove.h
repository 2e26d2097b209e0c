#pragma once

#include <QString>

namespace tovek {

// Moves source onto target, replacing target. Across file systems the file is copied next
// to target and renamed over it, so a running executable at target is replaced, not
// overwritten; the permissions (executable bit) of source are kept. False leaves target
// as it was and source in place.
bool MoveFileReplace(const QString &source, const QString &target);

} // namespace tovek
