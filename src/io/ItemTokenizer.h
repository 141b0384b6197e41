#pragma once

#include <QByteArrayView>
#include <optional>

// Splits the bytes of a client file into items. Items are separated by a
// comma or a line end (CR LF, LF or CR); spaces and tabs in front of an item
// are skipped. A quoted item runs to the next double quote and may hold
// commas and line breaks; whatever follows its closing quote up to the next
// comma or line end is skipped; a quote never closed runs to the end of the
// data, which was cut inside that item. An unquoted item runs to the next comma or
// line end, trailing spaces dropped.
class ItemTokenizer {
public:
    struct Item {
        QByteArrayView bytes; // without the quotes
        bool quoted = false;
        bool unterminated = false; // quoted, and the data ends before the closing quote
    };

    explicit ItemTokenizer(QByteArrayView data) : m_pos(data.begin()), m_end(data.end()) {}

    // The next item, or nothing at the end of the data. Inline: a full
    // file has twenty thousand items.
    std::optional<Item> next()
    {
        while (m_pos != m_end && (*m_pos == ' ' || *m_pos == '\t'))
            ++m_pos;
        if (m_pos == m_end)
            return std::nullopt;
        if (*m_pos == '"')
            return quoted();
        const char* start = m_pos;
        toSeparator();
        const char* last = m_pos;
        while (last != start && last[-1] == ' ')
            --last;
        skipSeparator();
        return Item{QByteArrayView(start, last), false};
    }
    // The bytes not yet read.
    qsizetype remaining() const { return m_end - m_pos; }

private:
    static bool isSeparator(char c) { return c == ',' || c == '\n' || c == '\r'; }

    // The quoted item that starts at the current place.
    Item quoted()
    {
        const char* start = m_pos + 1;
        // Items are short: a plain loop finds the closing quote sooner than
        // a call to memchr would.
        const char* close = start;
        while (close != m_end && *close != '"')
            ++close;
        if (close == m_end) {
            m_pos = m_end;
            return Item{QByteArrayView(start, m_end), true, true};
        }
        m_pos = close + 1;
        toSeparator();
        skipSeparator();
        return Item{QByteArrayView(start, close), true};
    }
    // Moves past the comma or line end at the current place, if any.
    void skipSeparator()
    {
        if (m_pos == m_end)
            return;
        const char c = *m_pos++;
        if (c == '\r' && m_pos != m_end && *m_pos == '\n')
            ++m_pos;
    }
    // Moves to the next comma, line end or the end of the data.
    void toSeparator()
    {
        while (m_pos != m_end && !isSeparator(*m_pos))
            ++m_pos;
    }

    const char* m_pos;
    const char* m_end;
};
