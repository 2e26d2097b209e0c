#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace tovek {

// A Windows-style ini file held as its lines, in the file's own bytes (CP949 for the
// program's files). Keys, sections, comments and lines it is not asked to change stay as
// they are; a save rewrites the file with CR LF line ends through a temporary file, so a
// failed save never leaves a half-written file.
class IniFile
{
public:
    // Reads path; false (and no lines) when it is missing or unreadable.
    bool Load(const QString &path);
    bool Save(const QString &path) const;

    void SetBytes(const QByteArray &content);
    QByteArray ToBytes() const;

    // The first value of key in section (names compared without ASCII case), blanks around it
    // and one pair of enclosing quotes removed; nothing when the key is absent.
    std::optional<QByteArray> Value(const QByteArray &section, const QByteArray &key) const;
    QByteArray ReadString(const QByteArray &section, const QByteArray &key,
                          const QByteArray &fallback = {}) const;

    // Replaces the key's line, or adds "key=value" at the end of the section (a missing
    // section is added at the end of the file).
    void SetValue(const QByteArray &section, const QByteArray &key, const QByteArray &value);

    // Every key of section with its value, in file order.
    QList<QPair<QByteArray, QByteArray>> Entries(const QByteArray &section) const;

private:
    struct KeyLine {
        QByteArray key;
        QByteArray value;
    };
    static std::optional<QByteArray> SectionName(const QByteArray &line);
    static std::optional<KeyLine> ParseKeyLine(const QByteArray &line);
    // Index range [first, end) of the section's body lines; first == -1 when absent.
    QPair<qsizetype, qsizetype> SectionRange(const QByteArray &section) const;

    QList<QByteArray> m_lines;
};

} // namespace tovek
