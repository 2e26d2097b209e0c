/*
 * Converts between UTF-8 and CP949 through iconv and cuts CP949 byte strings without splitting a
 * two-byte character. Convert is the shared loop. It grows the output on demand and puts one '?'
 * in place of each sequence it cannot convert, so a conversion never fails part way.
 */
#include "core/text/Cp949.h"

#include <iconv.h>

#include <cerrno>

namespace tovek {
namespace {

// glibc's iconv knows CP949 (the Unified Hangul Code superset of EUC-KR).
QByteArray Convert(const char *to, const char *from, const QByteArray &in)
{
    // Empty input and an unavailable converter both give an empty result.
    if (in.isEmpty())
        return {};
    const bool fromUtf8 = qstrcmp(from, "UTF-8") == 0;
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray out;
    // Four output bytes per input byte plus slack covers most text at once. E2BIG below handles
    // the rest.
    out.resize(in.size() * 4 + 16);
    char *inPtr = const_cast<char *>(in.constData());
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        // A return other than -1 means all input was consumed.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype used = outPtr - out.data();
            // Doubling keeps the bytes written so far; outPtr is rebuilt because resize may move
            // the buffer.
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // An unmappable or broken sequence: keep a replacement and go on with the next byte.
        if (outLeft < 4) {
            const qsizetype used = outPtr - out.data();
            out.resize(out.size() * 2);
            outPtr = out.data() + used;
            outLeft = size_t(out.size() - used);
        }
        *outPtr++ = '?';
        --outLeft;
        // One replacement per character: from UTF-8 its continuation bytes go with it.
        size_t skip = 1;
        if (fromUtf8) {
            // In the other direction, only one byte is skipped per bad sequence.
            while (skip < inLeft && (static_cast<unsigned char>(inPtr[skip]) & 0xC0) == 0x80)
                ++skip;
        }
        inPtr += skip;
        inLeft -= skip;
    }
    out.resize(outPtr - out.data());
    iconv_close(cd);
    return out;
}

} // namespace

QByteArray ToCp949(const QString &text)
{
    return Convert("CP949", "UTF-8", text.toUtf8());
}

QString FromCp949(const QByteArray &bytes)
{
    return QString::fromUtf8(Convert("UTF-8", "CP949", bytes));
}

QByteArray CutCp949(const QByteArray &bytes, qsizetype maxBytes)
{
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype i = 0;
    while (i < bytes.size()) {
        // Any byte of 0x80 or above is taken as the lead of a two-byte character. For example, "A"
        // followed by one Hangul character with maxBytes 2 gives just "A".
        const qsizetype step = (static_cast<unsigned char>(bytes[i]) >= 0x80) ? 2 : 1;
        if (i + step > maxBytes)
            break;
        i += step;
    }
    return bytes.left(i);
}

QString CutToCp949Bytes(const QString &text, qsizetype maxBytes)
{
    const QByteArray bytes = ToCp949(text);
    // Text that fits is returned unconverted, so characters CP949 lacks survive. Only a cut text
    // goes through the '?' round trip.
    if (bytes.size() <= maxBytes)
        return text;
    return FromCp949(CutCp949(bytes, maxBytes));
}

} // namespace tovek
