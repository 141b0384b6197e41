/*
 * Converts between text and Windows-1252 bytes, one character per byte. byteOf is the one lookup
 * that every encoding function shares, and decode reads bytes 0x80 to 0x9F through the same table
 * in the other direction.
 */
#include "model/Cp1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80 to 0x9F.
constexpr std::array<char16_t, 32> HighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a character, or -1 when the code page has none.
int byteOf(char16_t c)
{
    // Code points below 0x80 and from 0xA0 to 0xFF equal their bytes. The rest are found by their
    // index in the table, entry i being byte 0x80 + i.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (int i = 0; i < static_cast<int>(HighControls.size()); ++i) {
        if (HighControls[static_cast<size_t>(i)] == c)
            return 0x80 + i;
    }
    return -1;
}

} // namespace

namespace Cp1252 {

QString decode(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        *out++ = (byte >= 0x80 && byte < 0xA0) ? QChar(HighControls[byte - 0x80]) : QChar(char16_t{byte});
    }
    return text;
}

bool canEncode(QChar c)
{
    return byteOf(c.unicode()) >= 0;
}

bool canEncode(const QString& text)
{
    for (const QChar c : text) {
        if (!canEncode(c))
            return false;
    }
    return true;
}

QByteArray encode(const QString& text)
{
    // The length equals the count of UTF-16 units. A character outside the Basic Multilingual
    // Plane is two surrogates, neither of which has a byte, so it becomes two '?'.
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (const QChar c : text) {
        const int byte = byteOf(c.unicode());
        *out++ = static_cast<char>(byte < 0 ? '?' : byte);
    }
    return bytes;
}

QString withoutUnencodable(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (canEncode(c))
            kept.append(c);
    }
    return kept;
}

} // namespace Cp1252
