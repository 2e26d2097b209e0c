#pragma once

#include <QString>

// Desktop shortcuts to the program: a freedesktop .desktop entry in the user's desktop folder.
namespace tovek {

struct DesktopShortcutResult {
    bool ok = false;
    QString path;    // the entry written (or that could not be written)
    QString message; // for the user when ok is false
};

// The text of an entry that starts executable in its own folder.
QString DesktopEntryText(const QString &executable);

// Writes <desktopFolder>/<executable's name without extension>.desktop, replacing an old one,
// with the executable bit set. desktopFolder empty: the user's desktop folder.
DesktopShortcutResult CreateDesktopShortcut(const QString &executable,
                                            const QString &desktopFolder = QString());

} // namespace tovek
