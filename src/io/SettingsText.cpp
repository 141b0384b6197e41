/*
 * Parses a settings text into blocks, each made of a section's header and the lines up to the next
 * header, plus a first block without a header. Each block indexes its "key=value" lines by folded
 * key, and a hash takes each folded section name to its blocks in the order of the file. Reads use
 * the first block of a section that holds the key. place() edits only the first block of a
 * section, then indexes any line it adds, so joined() writes the text back with its other lines
 * unchanged.
 */
#include "io/SettingsText.h"

#include <optional>

namespace {

std::optional<QStringView> sectionName(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    if (close < 0)
        return std::nullopt;
    // For example, "  [ Main ] ; note" gives "Main": text after the first "]" is ignored. A line
    // starting with "[" that has no "]" is not a header.
    return trimmed.mid(1, close - 1).trimmed();
}

// The key of a "key=value" line, or nothing for any other line.
std::optional<QStringView> keyOf(QStringView line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // A comment line starting with ";" is never a key, even when it holds "=". For example, "Path
    // = C:\x" gives the key "Path".
    if (equals < 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return std::nullopt;
    return line.left(equals).trimmed();
}

// The name as the index holds it: each character folded as a comparison
// without regard to letter case folds it, so two names compare equal exactly
// when their folded forms are the same.
QString folded(QStringView name)
{
    QString result;
    result.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A surrogate pair is folded as one code point, so a character outside the Basic
        // Multilingual Plane folds like any other.
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            const char32_t c = QChar::surrogateToUcs4(name[i], name[i + 1]);
            result += QStringView(QChar::fromUcs4(QChar::toCaseFolded(c)));
            ++i;
        } else {
            result += name[i].toCaseFolded();
        }
    }
    return result;
}

} // namespace

// The first block holds the lines before any header and is never indexed.
SettingsText::SettingsText() : m_blocks(1) {}

SettingsText::SettingsText(const QString& text) : SettingsText()
{
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        addLine(text.mid(start, end - start));
        // A CR followed by an LF ends a single line. "a\r\nb\n" gives "a" and "b", and "a\n\nb"
        // gives "a", an empty line and "b".
        if (end + 1 < text.size() && text[end] == QLatin1Char('\r') && text[end + 1] == QLatin1Char('\n'))
            ++end;
        start = end + 1;
    }
}

void SettingsText::addLine(const QString& line)
{
    if (const std::optional<QStringView> name = sectionName(line)) {
        // A section named twice gets both of its blocks listed, in the order of the file.
        m_sections[folded(*name)].append(m_blocks.size());
        m_blocks.push_back({{line}, {}});
        return;
    }
    Block& block = m_blocks.back();
    block.lines.append(line);
    // Lines before the first section belong to none and are never read.
    if (m_blocks.size() > 1)
        indexKey(block, block.lines.size() - 1);
}

void SettingsText::indexKey(Block& block, qsizetype index)
{
    if (const std::optional<QStringView> key = keyOf(block.lines[index])) {
        const QString name = folded(*key);
        // Only a key's first line in the block is indexed, which is the line reads find.
        if (!block.keys.contains(name))
            block.keys.insert(name, index);
    }
}

const QString* SettingsText::line(const QString& section, const QString& key) const
{
    const auto blocks = m_sections.constFind(folded(section));
    if (blocks == m_sections.cend())
        return nullptr;
    const QString name = folded(key);
    for (const size_t b : *blocks) {
        const Block& block = m_blocks[b];
        if (const auto found = block.keys.constFind(name); found != block.keys.cend())
            return &block.lines[*found];
    }
    return nullptr;
}

void SettingsText::place(const QString& section, const QString& key, const QString& line)
{
    const auto blocks = m_sections.constFind(folded(section));
    if (blocks == m_sections.cend()) {
        // A missing section is added at the end, through addLine, so both new lines are indexed.
        addLine(QLatin1Char('[') + section + QLatin1Char(']'));
        addLine(line);
        return;
    }
    Block& block = m_blocks[blocks->first()];
    if (const auto found = block.keys.constFind(folded(key)); found != block.keys.cend()) {
        block.lines[*found] = line;
        return;
    }
    qsizetype lastFilled = block.lines.size() - 1;
    // The search stops at index 0, the header. For ["[S]", "a=1", "", ""] lastFilled is 1, and the
    // new line goes in at 2, ahead of the blank lines. No indexed line comes after it, so no index
    // moves.
    while (lastFilled > 0 && block.lines[lastFilled].trimmed().isEmpty())
        --lastFilled;
    // Only blank lines follow the one added: no key's line moves.
    block.lines.insert(lastFilled + 1, line);
    indexKey(block, lastFilled + 1);
}

QString SettingsText::joined(QStringView lineEnd) const
{
    // The length is added up first so the result is allocated once.
    qsizetype size = 0;
    for (const Block& block : m_blocks) {
        for (const QString& line : block.lines)
            size += line.size() + lineEnd.size();
    }
    QString text;
    text.reserve(size);
    for (const Block& block : m_blocks) {
        for (const QString& line : block.lines) {
            text += line;
            text += lineEnd;
        }
    }
    return text;
}
