/*
 * Keeps every cell's text as a span of one TextBuffer. Both setters go through place(), which
 * writes over a cell's old text when the new text fits and appends otherwise. Characters that no
 * cell shows any more are counted in m_unused until compactWhenWasteful() rebuilds the buffer.
 * Each change stamps its row with the next value of a per-sheet counter, and Identity gives each
 * sheet a process-wide id, so a RowStamp from one sheet never equals one from another.
 */
#include "model/GridSheet.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Unused text below this is never worth copying the buffer for.
constexpr size_t CompactionFloor = 4096;

std::uint64_t newSheetId()
{
    // Ids start at 1, so the default RowStamp (sheet 0) matches no sheet.
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// Tests whether the view points into this sheet's own buffer.
bool within(QStringView text, const TextBuffer& buffer)
{
    const char16_t* begin = buffer.data();
    return text.utf16() >= begin && text.utf16() < begin + buffer.size();
}

} // namespace

GridSheet::GridSheet(int rows, int columns)
    : m_rows(rows), m_columns(columns), m_spans(static_cast<size_t>(rows) * static_cast<size_t>(columns)),
      m_rowVersions(static_cast<size_t>(rows))
{
}

GridSheet::Identity::Identity() : id(newSheetId()) {}

// The moved-from sheet gets a fresh id, so the two objects never share one.
GridSheet::Identity::Identity(Identity&& other) noexcept : id(std::exchange(other.id, newSheetId())) {}

GridSheet::Identity& GridSheet::Identity::operator=(const Identity& other)
{
    // The target's cells become a copy of other's, so it takes a new id rather than other's.
    if (this != &other)
        id = newSheetId();
    return *this;
}

GridSheet::Identity& GridSheet::Identity::operator=(Identity&& other) noexcept
{
    if (this != &other)
        id = std::exchange(other.id, newSheetId());
    return *this;
}

void GridSheet::setCell(int row, int column, QStringView text)
{
    if (!text.isEmpty() && within(text, m_text)) {
        // Another cell's text: placing this one may move the buffer under it.
        const QString copy = text.toString();
        // The copy lies outside the buffer, so this second call goes straight on to place().
        setCell(row, column, copy);
        return;
    }
    // place() may append to the buffer or compact it, so the text is copied only after it returns.
    char16_t* at = place(m_spans[index(row, column)], static_cast<size_t>(text.size()));
    std::copy(text.utf16(), text.utf16() + text.size(), at);
    changed(row);
}

bool GridSheet::setCellLatin1(int row, int column, QByteArrayView bytes)
{
    char16_t* __restrict at = place(m_spans[index(row, column)], static_cast<size_t>(bytes.size()));
    const auto* __restrict in = reinterpret_cast<const unsigned char*>(bytes.data());
    bool control = false;
    for (qsizetype i = 0, count = bytes.size(); i < count; ++i) {
        at[i] = in[i];
        // Masking with 0xE0 leaves 0x80 exactly for 0x80 to 0x9F: 0x85 gives 0x80, while 0xA0
        // gives 0xA0.
        control |= (in[i] & 0xE0) == 0x80;
    }
    changed(row);
    return !control;
}

char16_t* GridSheet::place(Span& span, size_t length)
{
    if (length <= span.length) {
        // Shrinking from 10 to 4 characters leaves 6 unused at the end of the old span.
        m_unused += span.length - length;
        span.length = static_cast<std::uint32_t>(length);
        // An empty span starts at 0, as compaction leaves it.
        if (length == 0)
            span.start = 0;
        return m_text.data() + span.start;
    }
    // The old text is released before compacting, so compaction does not copy it.
    empty(span);
    compactWhenWasteful();
    const size_t start = m_text.size();
    // Spans hold 32-bit offsets, so start plus length must fit in 32 bits. The check is written as
    // a subtraction so that it cannot overflow.
    if (length > std::numeric_limits<std::uint32_t>::max() - start)
        throw std::length_error("GridSheet: the sheet's text is too long");
    span = {static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)};
    return m_text.extend(length);
}

void GridSheet::empty(Span& span)
{
    m_unused += span.length;
    span = {};
}

void GridSheet::compactWhenWasteful()
{
    // Compaction needs at least 4096 unused characters that are also at least half the buffer.
    // With 10000 characters, 5000 unused compacts and 4000 does not.
    if (m_unused < CompactionFloor || m_unused * 2 < m_text.size())
        return;
    TextBuffer kept;
    kept.reserve(m_text.size() - m_unused);
    for (Span& span : m_spans) {
        const auto start = static_cast<std::uint32_t>(kept.size());
        std::copy_n(m_text.data() + span.start, span.length, kept.extend(span.length));
        // Texts are copied in cell order, so the new buffer holds exactly the used text, packed
        // row by row.
        span.start = span.length == 0 ? 0 : start;
    }
    m_text = std::move(kept);
    m_unused = 0;
}

void GridSheet::clear()
{
    // No text means every cell is empty already.
    if (m_text.size() == 0)
        return;
    std::fill(m_spans.begin(), m_spans.end(), Span{});
    m_text.clear();
    m_unused = 0;
    // Every row changed, so every row gets a new stamp.
    for (int row = 1; row <= m_rows; ++row)
        changed(row);
}

void GridSheet::clearRows(int first, int last)
{
    // The abandoned text is only counted here; a later place() decides whether to compact. When
    // first is above last, nothing changes.
    for (int row = first; row <= last; ++row) {
        for (int column = 1; column <= m_columns; ++column)
            empty(m_spans[index(row, column)]);
        changed(row);
    }
}

// Compares texts, not stamps, so a copy equals its original although their stamps differ.
bool GridSheet::operator==(const GridSheet& other) const
{
    if (m_rows != other.m_rows || m_columns != other.m_columns)
        return false;
    for (int row = 1; row <= m_rows; ++row) {
        for (int column = 1; column <= m_columns; ++column) {
            if (cell(row, column) != other.cell(row, column))
                return false;
        }
    }
    return true;
}
