#pragma once

#include "model/TextBuffer.h"

#include <QByteArrayView>
#include <QStringView>
#include <cassert>
#include <cstdint>
#include <vector>

// A fixed number of rows and columns of text cells, addressed (row, column)
// from 1 as the grids number them. Amounts are held as the text shown.
//
// The texts of all cells live in one buffer per sheet, each cell a span of
// it: a full return has some twenty thousand cells, and a string of its own
// for each made reading a file mostly allocation and reference counting. A
// cell's view stays valid until the next change to the sheet.
class GridSheet {
public:
    // Which sheet and which state of one of its rows: equal stamps mean the
    // row holds the same texts. A copy of a sheet is another sheet.
    struct RowStamp {
        std::uint64_t sheet = 0;
        std::uint64_t version = 0;
        bool operator==(const RowStamp&) const = default;
    };

    GridSheet(int rows, int columns);

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    QStringView cell(int row, int column) const
    {
        const Span span = m_spans[index(row, column)];
        return QStringView(m_text.data() + span.start, span.length);
    }
    void setCell(int row, int column, QStringView text);
    // The Latin-1 bytes as the cell's text, without a string in between.
    // False when a byte is a C1 control character (0x80 to 0x9F), which a
    // text rarely means: the caller may want another code page for it.
    bool setCellLatin1(int row, int column, QByteArrayView bytes);

    // Room for `count` more characters of cell text, for filling many cells
    // at once; fitText() gives back what they did not use.
    void reserveText(size_t count) { m_text.reserve(m_text.size() + count); }
    void fitText() { m_text.shrinkToFit(); }

    // Empties every cell.
    void clear();
    // Empties rows first to last (inclusive) in every column.
    void clearRows(int first, int last);

    RowStamp rowStamp(int row) const
    {
        assert(row >= 1 && row <= m_rows);
        return {m_identity.id, m_rowVersions[static_cast<size_t>(row - 1)]};
    }

    // Same size and the same text in every cell.
    bool operator==(const GridSheet& other) const;

private:
    struct Span {
        std::uint32_t start = 0;
        std::uint32_t length = 0;
    };

    size_t index(int row, int column) const
    {
        assert(row >= 1 && row <= m_rows && column >= 1 && column <= m_columns);
        return static_cast<size_t>(row - 1) * static_cast<size_t>(m_columns) + static_cast<size_t>(column - 1);
    }

    // Where `length` characters of the cell's new text go: over its old
    // text when they fit, else at the end of the buffer.
    char16_t* place(Span& span, size_t length);
    void empty(Span& span);
    // Drops the texts no cell uses any more once they are most of the buffer.
    void compactWhenWasteful();
    void changed(int row) { m_rowVersions[static_cast<size_t>(row - 1)] = ++m_lastVersion; }

    // A number no other sheet has: a copy takes a new one; a move hands it
    // on and leaves a new one behind.
    struct Identity {
        Identity();
        Identity(const Identity&) : Identity() {}
        Identity(Identity&& other) noexcept;
        Identity& operator=(const Identity& other);
        Identity& operator=(Identity&& other) noexcept;
        std::uint64_t id;
    };

    int m_rows;
    int m_columns;
    std::vector<Span> m_spans;
    TextBuffer m_text;
    size_t m_unused = 0; // characters of m_text no cell shows
    Identity m_identity;
    std::vector<std::uint64_t> m_rowVersions;
    std::uint64_t m_lastVersion = 0;
};
