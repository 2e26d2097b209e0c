#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>

// Small routines nearly every part of the program calls. They hold no state.
namespace tovek {

// Removes spaces and control characters (every code point up to 0x20) from both ends.
QString TrimText(const QString &text);
QByteArray TrimBytes(const QByteArray &bytes);

// 1-based position of needle in text at or after start, ASCII case ignored; 0 when none.
int FindNoCase(const QByteArray &needle, const QByteArray &text, int start = 1);
int FindNoCase(const QString &needle, const QString &text, int start = 1);
bool ContainsNoCase(const QString &text, const QString &needle);

QByteArray ReplaceAllNoCase(const QByteArray &text, const QByteArray &find,
                            const QByteArray &replacement);
QString ReplaceAllNoCase(const QString &text, const QString &find, const QString &replacement);

// Query-value encoding, byte by byte, upper-case hexadecimal.
QByteArray UrlEncode(const QByteArray &bytes);

// Size of the file at path; 0 when it does not exist.
qint64 GetFileSize64(const QString &path);

QString FormatHMS(qint64 seconds);
QString FormatSize(qint64 bytes);
// Grouping of the byte counts follows the locale (the system's by default).
QString FormatFileSize(qint64 bytes, const QLocale &locale = QLocale());

// Pieces of text between separators; an empty text gives one empty piece.
QStringList SplitText(const QString &text, const QString &separator);
// Lines of text, broken at CRLF, LF or a lone CR; an empty text gives one empty line.
QStringList SplitLines(const QString &text);

// Creates every missing folder level of path (native separators); failures are silent.
void ForceDirs(const QString &path);

// Whether name may be used as a file, folder or profile name (judged on its CP949 bytes).
bool IsValidName(const QString &name);
// The same test on the bytes themselves (a two-byte character's second byte is never checked).
bool IsValidName(const QByteArray &name);

// text unchanged if its length is a non-zero multiple of unit, else zero bytes appended.
QByteArray ZeroPadToMultiple(const QByteArray &text, int unit);

} // namespace tovek
