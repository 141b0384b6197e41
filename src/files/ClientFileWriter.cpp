/*
 * Writes a ReturnFields to the bytes of a client file. forEachItem hands each item place to
 * Writer, which appends one CRLF-ended line per item: quoted text, an integer, #TRUE# or #FALSE#,
 * or a number. A text character the code page cannot hold stops the write and records an
 * ItemIssue; clientFileBytes then returns empty bytes and passes the issue to the caller.
 */
#include "files/ClientFileWriter.h"

#include "model/Cp1252.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {

// Room for the items of an empty return and then some.
constexpr qsizetype InitialCapacity = 128 * 1024;
// Significant digits used for double items.
constexpr int DoubleDigits = 15;

// "0.75" -> ".75", "1e-05" -> "1E-05", as the number items are written.
QByteArray numberText(const char* begin, const char* end)
{
    QByteArray text(begin, end - begin);
    text.replace('e', 'E');
    if (text.startsWith("0."))
        text.remove(0, 1);
    else if (text.startsWith("-0."))
        text.remove(1, 1);
    return text;
}

class Writer {
public:
    explicit Writer(const ReturnFields& fields) : m_fields(fields) { m_out.reserve(InitialCapacity); }

    bool write(const ItemPlace& place)
    {
        switch (place.encoding) {
        case ItemEncoding::Text: return text(place, textOf(place));
        case ItemEncoding::Integer: line(QByteArray::number(m_fields.check(place.field))); return true;
        case ItemEncoding::Boolean: line(m_fields.option(place.field) ? "#TRUE#" : "#FALSE#"); return true;
        case ItemEncoding::Number: line(number(place.value)); return true;
        }
        // An encoding outside the enum writes no line but lets the write go on.
        return true;
    }

    // Moves the buffer out, leaving it empty; meant to be called once, after a complete write.
    QByteArray take() { return std::move(m_out); }
    const std::optional<ItemIssue>& refusal() const { return m_refused; }

private:
    const QString& textOf(const ItemPlace& place) const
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
        // Single-precision items are cast to float first and written in float's shortest form, so
        // 0.1 comes out as ".1" rather than in double's longer digits.
        return isSinglePrecision(value) ? singleItem(static_cast<float>(n)) : numberItem(n);
    }

    void line(QByteArrayView bytes)
    {
        m_out.append(bytes);
        m_out.append("\r\n", 2);
    }

    bool text(const ItemPlace& place, const QString& value)
    {
        const qsizetype start = m_out.size();
        // Reserves one byte per character plus the two quotes and CRLF; each character writes
        // exactly one byte. On a refusal the partly written bytes stay in m_out, but the result is
        // thrown away.
        m_out.resize(start + value.size() + 4);
        char* out = m_out.data() + start;
        *out++ = '"';
        for (const QChar c : value) {
            const char16_t u = c.unicode();
            // The double quote delimits the text, so inside a value it is written as an
            // apostrophe.
            if (u == u'"')
                *out++ = '\'';
            else if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
                *out++ = static_cast<char>(u);
            else if (Cp1252::canEncode(c))
                *out++ = Cp1252::encode(QString(c)).front();
            else
                return refuse(place, c);
        }
        *out++ = '"';
        *out++ = '\r';
        *out++ = '\n';
        return true;
    }

    bool refuse(const ItemPlace& place, QChar c)
    {
        // The code point as four or more upper-case hex digits: 0x3B1 gives "03B1".
        const QString code = QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        m_refused =
            ItemIssue{place.item, describeItem(place),
                      QStringLiteral("holds the character U+%1, which the file's code page cannot store").arg(code)};
        return false;
    }

    const ReturnFields& m_fields;
    const QString m_tag = Edition::clientFileTag();
    QByteArray m_out;
    std::optional<ItemIssue> m_refused;
};

} // namespace

QByteArray clientFileBytes(const ReturnFields& fields, std::optional<ItemIssue>* refused)
{
    Writer writer(fields);
    if (forEachItem([&](const ItemPlace& place) { return writer.write(place); }))
        return writer.take();
    // The caller may pass null when it does not want the refusal.
    if (refused)
        *refused = writer.refusal();
    return {};
}

QByteArray numberItem(double value)
{
    // Zero (including negative zero), NaN and the infinities are all written as "0".
    if (value == 0.0 || !std::isfinite(value))
        return QByteArrayLiteral("0");
    std::array<char, 32> buffer{};
    // General format with 15 significant digits switches to an exponent for small values: 0.000012
    // gives "1.2e-05", which numberText writes as "1.2E-05".
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, DoubleDigits);
    return numberText(buffer.data(), result.ptr);
}

QByteArray singleItem(float value)
{
    if (value == 0.0f || !std::isfinite(value))
        return QByteArrayLiteral("0");
    std::array<char, 32> buffer{};
    // With no precision given, to_chars writes the shortest text that reads back as the same
    // float.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return numberText(buffer.data(), result.ptr);
}
