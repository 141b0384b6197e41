/*
 * Turns the items of a client file, taken one at a time from the tokenizer, into the fields,
 * checks, options, values and sheet cells of ReturnFields, with helpers that decode an item's
 * bytes as text, whole number, boolean or number. readTag takes the first item, and readItems then
 * walks the rows, skipping item 1, and handles each item by its encoding. An item that does not
 * fit is recorded as missed and reading goes on; a file cut short or an unreadable number sets the
 * damage and stops. Sheet text goes into one sheet at a time, whose unused room is given back when
 * reading moves to another sheet or ends.
 */
#include "io/ClientFileReader.h"

#include "model/Cp1252.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Longest part of a bad item quoted in a message.
constexpr qsizetype QuotedItemLength = 40;

// True when any byte lies in 0x80 to 0x9F, the only range where the code page and Latin-1 differ.
bool hasHighControlBytes(QByteArrayView bytes)
{
    for (const char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte >= 0x80 && byte < 0xA0)
            return true;
    }
    return false;
}

// Only a parse that consumes every byte counts: "12a" and "" give nothing. std::from_chars takes
// no leading '+', which itemNumber strips first.
template <typename Number> std::optional<Number> parseWhole(QByteArrayView bytes)
{
    Number value{};
    const auto [end, error] = std::from_chars(bytes.begin(), bytes.end(), value);
    if (error != std::errc() || end != bytes.end() || bytes.isEmpty())
        return std::nullopt;
    return value;
}

// Quotes at most 40 bytes and adds "..." past that, so a 50-byte quoted item reads as the text
// "<its first 40 bytes>...". An unquoted item is shown bare.
QString found(const ItemTokenizer::Item& item)
{
    QString text = itemText(item.bytes.first(std::min(item.bytes.size(), QuotedItemLength)));
    if (item.bytes.size() > QuotedItemLength)
        text += QStringLiteral("...");
    return QStringLiteral("found ") +
           (item.quoted ? QStringLiteral("the text \"%1\"") : QStringLiteral("%1")).arg(text);
}

// Sets the PTIN field to what Masks::preparerPtin makes of it together with the FEIN and SSN
// fields of the same page.
void carryOverPtin(ReturnFields& fields, Field ptin, Field fein, Field ssn)
{
    fields.setText(ptin, Masks::preparerPtin(fields.text(ptin), fields.text(fein), fields.text(ssn)));
}

} // namespace

// A missing tag (empty text) means the earliest layout; any other tag not matched is Unrecognized.
FileLayout layoutOfTag(const QString& tag)
{
    if (tag == Edition::clientFileTag())
        return FileLayout::ProgramYear;
    if (tag == Edition::priorYearFileTag())
        return FileLayout::PriorYear;
    if (tag.isEmpty())
        return FileLayout::Earliest;
    return FileLayout::Unrecognized;
}

// Text with no byte in 0x80 to 0x9F reads the same under both code pages, so the direct Latin-1
// conversion serves.
QString itemText(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {};
    // Below 0x80 and from 0xA0 the code page is Latin-1.
    if (!hasHighControlBytes(bytes))
        return QString::fromLatin1(bytes);
    return Cp1252::decode(bytes.toByteArray());
}

// A quoted item is never a number. Negative values parse here and are left to the caller's range
// check.
std::optional<int> itemInteger(const ItemTokenizer::Item& item)
{
    if (item.quoted)
        return std::nullopt;
    return parseWhole<int>(item.bytes);
}

std::optional<bool> itemBoolean(const ItemTokenizer::Item& item)
{
    if (item.quoted)
        return std::nullopt;
    if (item.bytes.compare(QByteArrayView("#TRUE#"), Qt::CaseInsensitive) == 0)
        return true;
    if (item.bytes.compare(QByteArrayView("#FALSE#"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// With singlePrecision the text is parsed as a float and widened, so the value is the one a float
// holds. A float out of range fails the parse, and isfinite turns away "inf" and "nan".
std::optional<double> itemNumber(const ItemTokenizer::Item& item, bool singlePrecision)
{
    if (item.quoted)
        return std::nullopt;
    QByteArrayView bytes = item.bytes;
    if (bytes.startsWith('+'))
        bytes = bytes.sliced(1);
    std::optional<double> value;
    if (!singlePrecision)
        value = parseWhole<double>(bytes);
    else if (const std::optional<float> single = parseWhole<float>(bytes))
        value = *single;
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// An item whose quote never closes counts as the file ending, the same as no item at all.
std::optional<QString> ClientFileReader::readTag()
{
    const std::optional<ItemTokenizer::Item> item = m_items.next();
    if (!item || item->unterminated) {
        m_damage = ItemIssue{1, QStringLiteral("version tag"),
                             item ? QStringLiteral("the file ends inside this item")
                                  : QStringLiteral("the file ends before this item")};
        m_endedEarly = true;
        return std::nullopt;
    }
    return itemText(item->bytes);
}

bool ClientFileReader::readItems(ReturnFields& into, std::span<const ItemRow> rows)
{
    // Set before reading so that every issue recorded carries the total item count.
    m_itemCount = countItems(rows);
    const bool read =
        forEachItem(rows, [&](const ItemPlace& place) { return place.item == 1 || readItem(place, into); });
    // sheetToFill gives back the spare room only when it switches sheets, so the last sheet filled
    // is fitted here.
    if (m_filling)
        m_filling->fitText();
    m_filling = nullptr;
    return read;
}

GridSheet& ClientFileReader::sheetToFill(ReturnFields& into, ItemSheet which)
{
    // Further cells of the same sheet reuse it without reserving again.
    if (m_filling && m_fillingSheet == which)
        return *m_filling;
    if (m_filling)
        m_filling->fitText();
    GridSheet& sheet = itemSheet(into, which);
    // No cell's text is longer than the bytes left to read, so the sheet
    // fills without moving its text; the room it does not use is given back.
    sheet.reserveText(static_cast<size_t>(m_items.remaining()));
    m_filling = &sheet;
    m_fillingSheet = which;
    return sheet;
}

// A bad text, integer or boolean item is only missed and returns true; only a cut file or an
// unreadable number returns false, which ends forEachItem.
bool ClientFileReader::readItem(const ItemPlace& place, ReturnFields& into)
{
    const std::optional<ItemTokenizer::Item> item = m_items.next();
    if (!item || item->unterminated) {
        // A quote never closed took in the rest of the file: it was cut inside this item.
        fail(place, (item ? QStringLiteral("the file ends inside this item; expected ")
                          : QStringLiteral("the file ends before this item; expected ")) +
                        expectedContent(place));
        m_endedEarly = true;
        return false;
    }
    switch (place.encoding) {
    case ItemEncoding::Text: {
        if (place.kind == ItemRowKind::Sheet) {
            GridSheet& sheet = sheetToFill(into, place.sheet);
            // Bytes 0x80 to 0x9F are the code page's own letters, not Latin-1's.
            if (!sheet.setCellLatin1(place.row, place.column, item->bytes))
                sheet.setCell(place.row, place.column, itemText(item->bytes));
            return true;
        }
        const QString text = itemText(item->bytes);
        switch (place.kind) {
        case ItemRowKind::Fields:
            // Text that does not fit a masked field's mask is missed, leaving the field as it was.
            if (fieldDef(place.field).kind == FieldKind::Masked && !Masks::fits(fieldDef(place.field).mask, text))
                miss(place, *item);
            else
                into.setText(place.field, text);
            break;
        case ItemRowKind::Values: setValueText(into, place.value, text); break;
        case ItemRowKind::Sheet:
        case ItemRowKind::VersionTag: break;
        }
        return true;
    }
    case ItemEncoding::Integer: {
        const std::optional<int> value = itemInteger(*item);
        // Only 0, 1 and 2 are accepted as check states; 3 or -1 is missed.
        if (value && *value >= 0 && *value <= 2)
            into.setCheck(place.field, *value);
        else
            miss(place, *item);
        return true;
    }
    case ItemEncoding::Boolean: {
        if (const std::optional<bool> value = itemBoolean(*item))
            into.setOption(place.field, *value);
        else
            miss(place, *item);
        return true;
    }
    case ItemEncoding::Number: {
        const std::optional<double> value = itemNumber(*item, isSinglePrecision(place.value));
        if (!value) {
            fail(place, QStringLiteral("expected ") + expectedContent(place) + QStringLiteral(", ") + found(*item));
            return false;
        }
        setValueNumber(into, place.value, *value);
        return true;
    }
    }
    return true;
}

void ClientFileReader::miss(const ItemPlace& place, const ItemTokenizer::Item& item)
{
    // Each missed item keeps its number, its description, the message and the item count.
    m_missed.push_back({place.item, describeItem(place),
                        QStringLiteral("expected ") + expectedContent(place) + QStringLiteral(", ") + found(item),
                        m_itemCount});
}

void ClientFileReader::fail(const ItemPlace& place, const QString& problem)
{
    m_damage = ItemIssue{place.item, describeItem(place), problem, m_itemCount};
}

void carryOverPreparerPtin(ReturnFields& fields)
{
    carryOverPtin(fields, Field::Page2_txtPreparerPTIN, Field::Page2_mskPreparerFEIN, Field::Page2_mskPreparerSSN);
    carryOverPtin(fields, Field::Extension_txtPreparerPTIN, Field::Extension_mskPreparerFEIN,
                  Field::Extension_mskPreparerSSN);
}

int settleLocationAddresses(ReturnFields& fields)
{
    GridSheet& lines = fields.schedules.locationAddresses;
    int count = 0;
    for (int location = 1; location <= LocationCount; ++location) {
        if (!lines.cell(location, 1).isEmpty() || !lines.cell(location, 2).isEmpty())
            ++count;
    }
    if (lines.cell(1, 1).isEmpty() && lines.cell(1, 2).isEmpty() && count == 1)
        lines.setCell(1, 1, defaultFirstLocationAddress());
    return count;
}
