#pragma once

#include <QByteArrayView>
#include <optional>

// Splits the bytes of a client file into items. Items are separated by a
// comma or a line end (CR LF, LF or CR); spaces and tabs in front of an item
// are skipped. A quoted item runs to the next double quote and may hold
// commas and line breaks; whatever follows its closing quote up to the next
// comma or line end is skipped. An unquoted item runs to the next comma or
// line end, trailing spaces dropped.
class ItemTokenizer {
public:
    struct Item {
        QByteArrayView bytes; // without the quotes
        bool quoted = false;
    };

    explicit ItemTokenizer(QByteArrayView data) : m_pos(data.begin()), m_end(data.end()) {}

    // The next item, or nothing at the end of the data.
    std::optional<Item> next();
    // The bytes not yet read.
    qsizetype remaining() const { return m_end - m_pos; }

private:
    // Moves past the comma or line end at the current place, if any.
    void skipSeparator();
    // Moves to the next comma, line end or the end of the data.
    void toSeparator();

    const char* m_pos;
    const char* m_end;
};
