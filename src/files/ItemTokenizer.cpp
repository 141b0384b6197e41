/*
 * Each call to next() returns the following item of a client file as a view into the tokenizer's
 * own data, without copying.
 */
#include "files/ItemTokenizer.h"

#include <cstring>

namespace {

bool isSeparator(char c)
{
    return c == ',' || c == '\n' || c == '\r';
}

} // namespace

std::optional<ItemTokenizer::Item> ItemTokenizer::next()
{
    // Tabs are skipped only before an item. An unquoted item loses only its trailing spaces, not
    // its trailing tabs.
    while (m_pos != m_end && (*m_pos == ' ' || *m_pos == '\t'))
        ++m_pos;
    if (m_pos == m_end)
        return std::nullopt;

    if (*m_pos == '"') {
        const char* start = m_pos + 1;
        const auto* close = static_cast<const char*>(std::memchr(start, '"', static_cast<size_t>(m_end - start)));
        // With no closing quote, the rest of the data is the item and the tokenizer is finished.
        if (!close) {
            m_pos = m_end;
            return Item{QByteArrayView(start, m_end), true};
        }
        m_pos = close + 1;
        // Anything after the closing quote is dropped. For example, `"a,b"x ,c` gives the quoted
        // `a,b`, then `c`.
        toSeparator();
        skipSeparator();
        return Item{QByteArrayView(start, close), true};
    }

    const char* start = m_pos;
    toSeparator();
    // Two separators in a row give an empty unquoted item. For example, "a,,b" gives "a", "", "b",
    // and a blank line between two LF line ends gives one empty item.
    const char* last = m_pos;
    while (last != start && last[-1] == ' ')
        --last;
    skipSeparator();
    return Item{QByteArrayView(start, last), false};
}

void ItemTokenizer::toSeparator()
{
    while (m_pos != m_end && !isSeparator(*m_pos))
        ++m_pos;
}

void ItemTokenizer::skipSeparator()
{
    if (m_pos == m_end)
        return;
    const char c = *m_pos++;
    // CR LF counts as a single line end, so Windows line endings give no empty item between lines.
    if (c == '\r' && m_pos != m_end && *m_pos == '\n')
        ++m_pos;
}
