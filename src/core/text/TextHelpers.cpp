/*
 * Provides text and byte helpers for the rest of the program: ASCII case-insensitive search and
 * replace, trimming, URL encoding, size and time formatting, splitting, folder creation, name
 * checks and padding. One template search serves both QString and QByteArray, and FindNoCase wraps
 * it with 1-based results. The size formatters share the binary units and the half-even rounding.
 */
#include "core/text/TextHelpers.h"

#include "core/text/Cp949.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>

namespace tovek {
namespace {

inline unsigned char UpperAscii(unsigned char c)
{
    // Only a to z are folded, so non-ASCII characters must match exactly.
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

inline char16_t UpperAscii(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

// 0-based index of needle in hay at or after from, ASCII case ignored; -1 when none.
template <typename Char>
qsizetype IndexNoCase(const Char *needle, qsizetype nLen, const Char *hay, qsizetype hLen,
                      qsizetype from)
{
    // An empty needle never matches, so the 1-based searches return 0 and replacing leaves the
    // text unchanged.
    if (nLen == 0 || nLen > hLen || from < 0)
        return -1;
    for (qsizetype i = from; i + nLen <= hLen; ++i) {
        qsizetype j = 0;
        while (j < nLen && UpperAscii(hay[i + j]) == UpperAscii(needle[j]))
            ++j;
        if (j == nLen)
            return i;
    }
    return -1;
}

qsizetype IndexNoCase(const QByteArray &needle, const QByteArray &text, qsizetype from)
{
    return IndexNoCase(reinterpret_cast<const unsigned char *>(needle.constData()), needle.size(),
                       reinterpret_cast<const unsigned char *>(text.constData()), text.size(),
                       from);
}

qsizetype IndexNoCase(const QString &needle, const QString &text, qsizetype from)
{
    return IndexNoCase(reinterpret_cast<const char16_t *>(needle.utf16()), needle.size(),
                       reinterpret_cast<const char16_t *>(text.utf16()), text.size(), from);
}

// Bytes and text share one loop: every hit of find, left to right, without overlaps.
template <typename Text>
Text ReplaceAllNoCaseIn(const Text &text, const Text &find, const Text &replacement)
{
    if (text.isEmpty() || find.isEmpty())
        return text;
    Text out;
    qsizetype pos = 0;
    for (;;) {
        // Searching resumes after the end of each hit, so hits never overlap. For example, "aAa"
        // with "aa" replaced by "b" gives "ba".
        const qsizetype hit = IndexNoCase(find, text, pos);
        if (hit < 0)
            break;
        out += text.mid(pos, hit - pos);
        out += replacement;
        pos = hit + find.size();
    }
    out += text.mid(pos);
    return out;
}

// Exact halves go to the even neighbour.
qint64 DivRoundHalfEven(qint64 n, qint64 d)
{
    qint64 q = n / d;
    const qint64 r = n % d;
    // Above half rounds up; exactly half rounds up only from an odd quotient. For example,
    // 1536/1024 gives 2 and 2560/1024 gives 2.
    if (2 * r > d || (2 * r == d && (q % 2) != 0))
        ++q;
    return q;
}

QString TwoDecimals(qint64 bytes, qint64 unit)
{
    return QString::asprintf("%.2f", double(bytes) / double(unit));
}

constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1048576;
constexpr qint64 GiB = 1073741824;

} // namespace

QString TrimText(const QString &text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    // Everything at or below 0x20 is trimmed, control characters included. Other Unicode spaces
    // stay.
    while (b < e && text.at(b).unicode() <= 0x20)
        ++b;
    while (e > b && text.at(e - 1).unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

QByteArray TrimBytes(const QByteArray &bytes)
{
    qsizetype b = 0;
    qsizetype e = bytes.size();
    while (b < e && static_cast<unsigned char>(bytes.at(b)) <= 0x20)
        ++b;
    while (e > b && static_cast<unsigned char>(bytes.at(e - 1)) <= 0x20)
        --e;
    return bytes.mid(b, e - b);
}

int FindNoCase(const QByteArray &needle, const QByteArray &text, int start)
{
    // start is 1-based and is taken as 1 when lower. The result is the 1-based position, or 0 for
    // none.
    const qsizetype i = IndexNoCase(needle, text, qMax(start, 1) - 1);
    return i < 0 ? 0 : int(i + 1);
}

int FindNoCase(const QString &needle, const QString &text, int start)
{
    const qsizetype i = IndexNoCase(needle, text, qMax(start, 1) - 1);
    return i < 0 ? 0 : int(i + 1);
}

bool ContainsNoCase(const QString &text, const QString &needle)
{
    return FindNoCase(needle, text, 1) > 0;
}

QByteArray ReplaceAllNoCase(const QByteArray &text, const QByteArray &find,
                            const QByteArray &replacement)
{
    return ReplaceAllNoCaseIn(text, find, replacement);
}

QString ReplaceAllNoCase(const QString &text, const QString &find, const QString &replacement)
{
    return ReplaceAllNoCaseIn(text, find, replacement);
}

QByteArray UrlEncode(const QByteArray &bytes)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size() * 3);
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        // Bytes outside this set become %XX in uppercase hex. For example, a space becomes "%20".
        const bool keep = c == 0x21 || c == 0x24 || (c >= 0x26 && c <= 0x2A) ||
                          (c >= 0x2D && c <= 0x3A) || c == 0x3D || (c >= 0x40 && c <= 0x5A) ||
                          c == 0x5F || (c >= 0x61 && c <= 0x7A);
        if (keep) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

qint64 GetFileSize64(const QString &path)
{
    if (path.isEmpty())
        return 0;
    const QFileInfo direct(path);
    // An existing path that is not a file, such as a folder, counts as size 0.
    if (direct.exists())
        return direct.isFile() ? direct.size() : 0;
    // A pattern ("*.ini", "file?.bin"): the first file that matches, in listing order.
    const QString name = direct.fileName();
    // Wildcards count only in the last part of the path.
    if (!name.contains(u'*') && !name.contains(u'?'))
        return 0;
    QDirIterator it(direct.absolutePath(), {name}, QDir::Files | QDir::Hidden | QDir::System);
    if (!it.hasNext())
        return 0;
    it.next();
    return it.fileInfo().size();
}

QString FormatHMS(qint64 seconds)
{
    if (seconds < 0)
        seconds = 0;
    const qint64 h = seconds / 3600;
    const qint64 m = (seconds % 3600) / 60;
    const qint64 s = seconds % 60;
    // Hours are not capped at 24. For example, 3725 seconds gives "01:02:05".
    return QString::asprintf("%02lld:%02lld:%02lld", static_cast<long long>(h),
                             static_cast<long long>(m), static_cast<long long>(s));
}

QString FormatSize(qint64 bytes)
{
    // Above a KiB, sizes use two decimals or half-even rounding. For example, 1610612736 gives
    // "1.50 GB".
    if (bytes >= GiB)
        return TwoDecimals(bytes, GiB) + QStringLiteral(" GB");
    if (bytes >= MiB)
        return TwoDecimals(bytes, MiB) + QStringLiteral(" MB");
    if (bytes >= KiB)
        return QString::number(DivRoundHalfEven(bytes, KiB)) + QStringLiteral(" KB");
    // Any non-zero amount under a KiB shows as "1 KB". Zero and negative sizes give "0 KB".
    if (bytes >= 1)
        return QStringLiteral("1 KB");
    return QStringLiteral("0 KB");
}

QString FormatFileSize(qint64 bytes, const QLocale &locale)
{
    if (bytes >= GiB)
        return TwoDecimals(bytes, GiB) + QStringLiteral(" GB");
    if (bytes >= MiB)
        return TwoDecimals(bytes, MiB) + QStringLiteral(" MB");
    // Negative sizes also fall here and print as bytes. From 1024 on, KB are shown: 1500 gives "1
    // KB".
    if (bytes < KiB) {
        // "#,##0": grouped by thousands even where the locale would normally leave it out.
        QLocale grouped = locale;
        grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
        return grouped.toString(bytes) + QStringLiteral(" bytes");
    }
    return QString::number(DivRoundHalfEven(bytes, KiB)) + QStringLiteral(" KB");
}

QStringList SplitLines(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // CRLF counts as one break. A trailing break yields a final empty element.
    return text.split(lineBreak);
}

QStringList SplitText(const QString &text, const QString &separator)
{
    QStringList pieces;
    if (separator.isEmpty()) {
        pieces << text;
        return pieces;
    }
    // The appended separator makes the last piece end like the others. For example, "a," with ","
    // gives "a" and "", and empty text gives one empty piece.
    QString work = text + separator;
    while (!work.isEmpty()) {
        const qsizetype at = work.indexOf(separator);
        if (at < 0) {
            // Only reachable when separators overlap their own ends ("aa" in "aaa").
            pieces << work;
            break;
        }
        pieces << work.left(at);
        work.remove(0, at + separator.size());
    }
    return pieces;
}

void ForceDirs(const QString &path)
{
    const QString p = QDir::fromNativeSeparators(path);
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return;
    // The root is kept as it is: "/" on an absolute path (like a drive), else the first part.
    QString current;
    qsizetype first = 0;
    if (p.startsWith(u'/')) {
        current = QString();
    } else {
        current = parts.first();
        first = 1;
    }
    for (qsizetype i = first; i < parts.size(); ++i) {
        // Levels are made one at a time because mkdir creates a single level. A relative path's
        // first part is taken as the root and is never created itself.
        current += u'/' + parts.at(i);
        if (!QFileInfo::exists(current))
            QDir().mkdir(current);
    }
}

bool IsValidName(const QByteArray &name)
{
    const QByteArray t = TrimBytes(name);
    if (t.isEmpty())
        return false;
    bool trail = false;
    for (const char ch : t) {
        const auto c = static_cast<unsigned char>(ch);
        // The byte after a lead byte is skipped unchecked, so a trail byte equal to a refused code
        // does not refuse the name.
        if (trail) {
            trail = false;
            continue;
        }
        if (c >= 0x80) {
            trail = true;
            continue;
        }
        // These ten ASCII codes refuse the name anywhere outside a two-byte character.
        switch (c) {
        case 0x22:
        case 0x27:
        case 0x7C:
        case 0x2F:
        case 0x3A:
        case 0x3F:
        case 0x5C:
        case 0x2A:
        case 0x3C:
        case 0x3E:
            return false;
        default:
            break;
        }
    }
    return true;
}

bool IsValidName(const QString &name)
{
    // A character CP949 cannot hold comes out as '?', which is refused: such a name could
    // not be stored or sent as the program's byte strings anyway.
    return IsValidName(ToCp949(name));
}

QByteArray ZeroPadToMultiple(const QByteArray &text, int unit)
{
    if (unit <= 0)
        return text;
    const qsizetype rest = text.size() % unit;
    // Empty text gets a full unit of zeros. For example, 5 bytes with unit 16 gets 11 zeros.
    if (!text.isEmpty() && rest == 0)
        return text;
    QByteArray out = text;
    out.append(text.isEmpty() ? unit : unit - rest, '\0');
    return out;
}

} // namespace tovek
