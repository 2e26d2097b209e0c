#pragma once

#include <QByteArray>
#include <QString>

// The one CP949 codec of the program: ini files, server traffic with UTF8 off, login values.
namespace tovek {

QByteArray ToCp949(const QString &text);
QString FromCp949(const QByteArray &bytes);

// The longest prefix of at most maxBytes bytes that does not split a two-byte character.
QByteArray CutCp949(const QByteArray &bytes, qsizetype maxBytes);
// The same on text: the longest prefix whose CP949 form has at most maxBytes bytes.
QString CutToCp949Bytes(const QString &text, qsizetype maxBytes);

} // namespace tovek
