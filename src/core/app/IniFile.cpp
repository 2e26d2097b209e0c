/*
 * Holds an ini file as a list of byte lines without line ends and answers each lookup by scanning
 * those lines again, so edits never leave an index out of step. SetBytes and ToBytes convert
 * between raw content and lines, and Load and Save wrap them around the disk. SectionRange finds a
 * section's body, and Value, SetValue and Entries walk that body through ParseKeyLine.
 */
#include "core/app/IniFile.h"

#include <QFile>
#include <QSaveFile>

namespace tovek {
namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs are trimmed; CR is already gone after SetBytes. Example: "  a b\t" gives "a
// b", and an all-blank line gives an empty array because b meets e.
QByteArray TrimBlanks(const QByteArray &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsBlank(s.at(b)))
        ++b;
    while (e > b && IsBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

// Section and key names match regardless of letter case, so [general] finds "General".
bool SameNoCase(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

bool IniFile::Load(const QString &path)
{
    // Clearing first means a failed load leaves no lines from an earlier file.
    m_lines.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    SetBytes(f.readAll());
    return true;
}

bool IniFile::Save(const QString &path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ToBytes();
    // A short write cancels, so the file already on disk stays as it was; commit puts the new file
    // in place.
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

void IniFile::SetBytes(const QByteArray &content)
{
    // Splitting on LF alone reads both LF and CR LF files. The empty piece after a final newline
    // is dropped so that loading and saving does not add a blank line each time: "a\r\nb\r\n"
    // splits into "a\r", "b\r", "" and ends as "a", "b".
    m_lines = content.split('\n');
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    for (QByteArray &line : m_lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
}

QByteArray IniFile::ToBytes() const
{
    QByteArray out;
    for (const QByteArray &line : m_lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

// The name is the trimmed text up to the first ']', or the rest of the line when there is none: "
// [ General ] ; x" gives "General".
std::optional<QByteArray> IniFile::SectionName(const QByteArray &line)
{
    const QByteArray t = TrimBlanks(line);
    if (!t.startsWith('['))
        return std::nullopt;
    const qsizetype close = t.indexOf(']');
    return TrimBlanks(t.mid(1, close < 0 ? -1 : close - 1));
}

// The key is the trimmed text before the first '=', so a value may itself hold '='. Example: Name
// = "a=b" gives key "Name" and value a=b once the quotes are removed.
std::optional<IniFile::KeyLine> IniFile::ParseKeyLine(const QByteArray &line)
{
    const QByteArray t = TrimBlanks(line);
    if (t.isEmpty() || t.startsWith(';'))
        return std::nullopt;
    const qsizetype eq = t.indexOf('=');
    if (eq <= 0)
        return std::nullopt;
    KeyLine kl{TrimBlanks(t.left(eq)), TrimBlanks(t.mid(eq + 1))};
    const QByteArray &v = kl.value;
    // The quotes come off only when the same quote character opens and closes a value of two or
    // more characters; a lone quote stays.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        kl.value = v.mid(1, v.size() - 2);
    return kl;
}

// The first matching header wins, and its body ends at the next header. Lines "[A]", "k=1", "[B]"
// give {1, 2} for A and the empty {3, 3} for B.
QPair<qsizetype, qsizetype> IniFile::SectionRange(const QByteArray &section) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const auto name = SectionName(m_lines.at(i));
        if (!name || !SameNoCase(*name, section))
            continue;
        qsizetype end = i + 1;
        while (end < m_lines.size() && !SectionName(m_lines.at(end)))
            ++end;
        return {i + 1, end};
    }
    return {-1, -1};
}

// Only the first matching key counts; a later duplicate is never read.
std::optional<QByteArray> IniFile::Value(const QByteArray &section, const QByteArray &key) const
{
    const auto [first, end] = SectionRange(section);
    for (qsizetype i = first; first >= 0 && i < end; ++i) {
        const auto kl = ParseKeyLine(m_lines.at(i));
        if (kl && SameNoCase(kl->key, key))
            return kl->value;
    }
    return std::nullopt;
}

QByteArray IniFile::ReadString(const QByteArray &section, const QByteArray &key,
                               const QByteArray &fallback) const
{
    return Value(section, key).value_or(fallback);
}

void IniFile::SetValue(const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const QByteArray line = key + '=' + value;
    const auto [first, end] = SectionRange(section);
    if (first < 0) {
        m_lines << '[' + section + ']' << line;
        return;
    }
    // lastFilled starts on the header, so an empty section gets the key right after it. Otherwise
    // the key goes after the last non-blank line, keeping blank lines before the next header:
    // "[A]", "x=1", "", "[B]" becomes "[A]", "x=1", "y=v", "", "[B]".
    qsizetype lastFilled = first - 1;
    for (qsizetype i = first; i < end; ++i) {
        const auto kl = ParseKeyLine(m_lines.at(i));
        if (kl && SameNoCase(kl->key, key)) {
            m_lines[i] = line;
            return;
        }
        if (!TrimBlanks(m_lines.at(i)).isEmpty())
            lastFilled = i;
    }
    m_lines.insert(lastFilled + 1, line);
}

// A key that appears twice is listed twice; comments and blank lines are left out.
QList<QPair<QByteArray, QByteArray>> IniFile::Entries(const QByteArray &section) const
{
    QList<QPair<QByteArray, QByteArray>> out;
    const auto [first, end] = SectionRange(section);
    for (qsizetype i = first; first >= 0 && i < end; ++i) {
        if (const auto kl = ParseKeyLine(m_lines.at(i)))
            out.append({kl->key, kl->value});
    }
    return out;
}

} // namespace tovek
