/*
 * Turns a return's fields into the bytes of a client file. clientFileBytes walks the items in file
 * order through forEachItem and hands each place to a Writer, which picks the item's text, check,
 * option or number by its encoding and appends it as a CR LF line to a buffer that only grows.
 * When forEachItem reports failure, the bytes are dropped and the Writer's kept issue goes to the
 * caller through its pointer. numberItem and singleItem shape the number items the Writer writes.
 */
#include "io/ClientFileWriter.h"

#include "model/Cp1252.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Room for the items of an empty return and then some.
constexpr qsizetype InitialCapacity = 128 * 1024;
constexpr int DoubleDigits = 15;

// "0.75" -> ".75", "1e-05" -> "1E-05", as the number items are written.
QByteArray numberText(const char* begin, const char* end)
{
    QByteArray text(begin, end - begin);
    text.replace('e', 'E');
    // The zero before the point goes but the sign stays: "-0.5" becomes "-.5".
    if (text.startsWith("0."))
        text.remove(0, 1);
    else if (text.startsWith("-0."))
        text.remove(1, 1);
    return text;
}

// Copies the text as it stands when it is ASCII without a double quote, as
// nearly every text is; false when it is not, and `out` is to be written again.
bool copyPlain(QStringView value, char* __restrict out)
{
    const char16_t* __restrict in = value.utf16();
    // OR-ing every unit lets one test at the end catch any unit of 0x80 or above. Each unit's low
    // byte is written before that test, and encode overwrites the same bytes when false comes
    // back.
    char16_t bits = 0;
    bool quote = false;
    for (qsizetype i = 0, count = value.size(); i < count; ++i) {
        const char16_t u = in[i];
        out[i] = static_cast<char>(u);
        bits |= u;
        quote |= u == u'"';
    }
    return bits < 0x80 && !quote;
}

// Fills a buffer of bytes that grows as needed; its size is settled at the end.
class Writer {
public:
    // m_size counts the bytes filled, not the buffer's size, so take() truncates to it.
    explicit Writer(const ReturnFields& fields) : m_fields(fields) { m_out.resize(InitialCapacity); }

    bool write(const ItemPlace& place)
    {
        switch (place.encoding) {
        case ItemEncoding::Text: return text(place, textOf(place));
        case ItemEncoding::Integer: line(QByteArray::number(m_fields.check(place.field))); return true;
        case ItemEncoding::Boolean: line(m_fields.option(place.field) ? "#TRUE#" : "#FALSE#"); return true;
        case ItemEncoding::Number: line(number(place.value)); return true;
        }
        return true;
    }

    QByteArray take()
    {
        m_out.truncate(m_size);
        return std::move(m_out);
    }
    const std::optional<ItemIssue>& refusal() const { return m_refused; }

private:
    QStringView textOf(const ItemPlace& place) const
    {
        switch (place.kind) {
        case ItemRowKind::VersionTag: return m_tag;
        case ItemRowKind::Fields: return m_fields.text(place.field);
        case ItemRowKind::Values: return valueText(m_fields, place.value);
        case ItemRowKind::Sheet: return itemSheet(m_fields, place.sheet).cell(place.row, place.column);
        }
        return m_tag;
    }

    QByteArray number(ItemValue value) const
    {
        const double n = valueNumber(m_fields, value);
        return isSinglePrecision(value) ? singleItem(static_cast<float>(n)) : numberItem(n);
    }

    // Room for `count` more bytes; returns where they go.
    char* room(qsizetype count)
    {
        // The buffer at least doubles: with 131072 bytes, 131070 filled and 10 asked for, it grows
        // to 262144.
        if (m_size + count > m_out.size())
            m_out.resize(std::max(2 * m_out.size(), m_size + count));
        char* at = m_out.data() + m_size;
        m_size += count;
        return at;
    }

    void line(QByteArrayView bytes)
    {
        char* out = room(bytes.size() + 2);
        std::memcpy(out, bytes.data(), static_cast<size_t>(bytes.size()));
        out[bytes.size()] = '\r';
        out[bytes.size() + 1] = '\n';
    }

    bool text(const ItemPlace& place, QStringView value)
    {
        const qsizetype count = value.size();
        // Two quotes plus CR LF. encode writes exactly one byte per UTF-16 unit, as copyPlain
        // does, so `count` bytes hold the text either way.
        char* out = room(count + 4);
        *out++ = '"';
        if (!copyPlain(value, out) && !encode(place, value, out))
            return false;
        out += count;
        *out++ = '"';
        *out++ = '\r';
        *out++ = '\n';
        return true;
    }

    bool encode(const ItemPlace& place, QStringView value, char* out)
    {
        for (const QChar c : value) {
            const char16_t u = c.unicode();
            // A quote becomes an apostrophe. ASCII and 0xA0 to 0xFF keep their byte, which is the
            // same in Windows-1252. Anything else needs the code page's table.
            if (u == u'"')
                *out++ = '\'';
            else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
                *out++ = static_cast<char>(u);
            else if (Cp1252::canEncode(c))
                *out++ = Cp1252::encode(QString(c)).front();
            else
                return refuse(place, c);
        }
        return true;
    }

    bool refuse(const ItemPlace& place, QChar c)
    {
        // Four upper-case hex digits at least: 0x100 becomes "0100".
        const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        m_refused =
            ItemIssue{place.item, describeItem(place),
                      QStringLiteral("holds the character U+%1, which the file's code page cannot store").arg(code)};
        return false;
    }

    const ReturnFields& m_fields;
    const QString m_tag = Edition::clientFileTag();
    QByteArray m_out;
    qsizetype m_size = 0;
    std::optional<ItemIssue> m_refused;
};

} // namespace

QByteArray clientFileBytes(const ReturnFields& fields, std::optional<ItemIssue>* refused)
{
    Writer writer(fields);
    // Each item is written in turn; a text write that refuses a character makes the callback
    // return false.
    if (forEachItem([&](const ItemPlace& place) { return writer.write(place); }))
        return writer.take();
    if (refused)
        *refused = writer.refusal();
    return {};
}

QByteArray numberItem(double value)
{
    // Zero and infinities or NaN are written as "0", so no "inf" or "nan" text reaches the file.
    if (value == 0.0 || !std::isfinite(value))
        return QByteArrayLiteral("0");
    std::array<char, 32> buffer{};
    char* const end = buffer.data() + buffer.size();
    // With fifteen significant digits in general form, 123456789012345678 comes out as
    // "1.23456789012346e+17", then "1.23456789012346E+17".
    char* last = std::to_chars(buffer.data(), end, value, std::chars_format::general, DoubleDigits).ptr;
    // At the edges of the double range fifteen digits may round out of it;
    // the shortest exact digits always read back.
    double readBack = 0.0;
    // Only the error code matters here; readBack itself is not used.
    if (std::from_chars(buffer.data(), last, readBack).ec != std::errc())
        last = std::to_chars(buffer.data(), end, value).ptr;
    return numberText(buffer.data(), last);
}

QByteArray singleItem(float value)
{
    if (value == 0.0f || !std::isfinite(value))
        return QByteArrayLiteral("0");
    std::array<char, 32> buffer{};
    // The shortest round-trip form: 1.1f gives "1.1" rather than its full float digits.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return numberText(buffer.data(), result.ptr);
}
