/*
 * Turns a QTextDocument into RTF in one pass over its blocks. writeBlock and writeProps append
 * each paragraph and run to a body string, while props() registers every font and colour it meets.
 * Only then does write() put the font and colour tables, now complete, in front of the body.
 * Character properties are restated at the start of each paragraph, and after that only when a run
 * differs from the last one written; rtfEscaped turns each run's text into ASCII RTF.
 */
#include "io/RtfWriter.h"

#include "io/RtfUnits.h"
#include "model/Cp1252.h"

#include <QColor>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <cmath>
#include <vector>

namespace {

// Gets \fcharset2, the symbol character set, in the font table; bullet paragraphs write their mark
// as \'b7 in this font.
const QString BulletFont = QStringLiteral("Symbol");

// A run's character properties as RTF numbers them, compared whole so that writeProps can skip a
// run that changes nothing.
struct RunProps {
    // Index into the font table, written as \fN.
    int font = 0;
    // Half points, as \fs takes them: 24 is 12 pt.
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool caps = false;
    // Colour table number; 0 writes no \cf and leaves the reader's default colour.
    int colour = 0;
    bool operator==(const RunProps&) const = default;
};

class Writer {
public:
    explicit Writer(const QTextDocument& document) : m_document(document) {}

    QString write()
    {
        // The body is written first because writing it fills m_fonts and m_colours, which the
        // header must list.
        QString body;
        for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
            writeBlock(block, body);

        QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl");
        for (int i = 0; i < static_cast<int>(m_fonts.size()); ++i) {
            const QString& name = m_fonts[static_cast<size_t>(i)];
            // Semicolons are removed from the name because a font table entry ends at one.
            out += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}")
                       .arg(i)
                       .arg(name == BulletFont ? 2 : 0)
                       .arg(rtfEscaped(QString(name).remove(QLatin1Char(';'))));
        }
        out += QStringLiteral("}\r\n");
        if (!m_colours.empty()) {
            // The empty first entry is colour 0, the default, which is why colourIndex numbers
            // colours from 1.
            out += QStringLiteral("{\\colortbl ;");
            for (const QColor& c : m_colours)
                out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
            out += QStringLiteral("}\r\n");
        }
        return out + body + QLatin1Char('}');
    }

private:
    // Numbers fonts from 0 in the order they are first met; a name seen before keeps its number.
    int fontIndex(const QString& name)
    {
        const auto found = m_fontIndex.constFind(name);
        if (found != m_fontIndex.cend())
            return *found;
        m_fonts.push_back(name);
        const int index = static_cast<int>(m_fonts.size()) - 1;
        m_fontIndex.insert(name, index);
        return index;
    }

    int colourIndex(const QColor& colour)
    {
        const QColor rgb = colour.toRgb();
        // Keyed by rgba, so colours that differ only in alpha get separate entries with the same
        // red, green and blue.
        const auto found = m_colourIndex.constFind(rgb.rgba());
        if (found != m_colourIndex.cend())
            return *found;
        m_colours.push_back(rgb);
        // One past the vector index, because table entry 0 is the empty default: the first colour
        // met becomes \cf1.
        const int index = static_cast<int>(m_colours.size());
        m_colourIndex.insert(rgb.rgba(), index);
        return index;
    }

    RunProps props(const QTextCharFormat& f)
    {
        RunProps p;
        const QStringList families = f.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? QString() : families.first().trimmed();
        // An unset or blank family falls back to the document's default font, so every run names a
        // font.
        p.font = fontIndex(family.isEmpty() ? m_document.defaultFont().family() : family);
        double size = f.fontPointSize();
        // An unset size reads as 0 or less and takes the default font's size. For example, 10.5 pt
        // becomes 21 half points; the max keeps the result at least 1.
        if (size <= 0)
            size = m_document.defaultFont().pointSizeF();
        p.halfPoints = std::max(1, static_cast<int>(std::lround(size * 2)));
        // Weights from DemiBold up count as bold, and only AllUppercase becomes \caps.
        p.bold = f.fontWeight() >= QFont::DemiBold;
        p.italic = f.fontItalic();
        p.underline = f.fontUnderline();
        p.strike = f.fontStrikeOut();
        p.caps = f.fontCapitalization() == QFont::AllUppercase;
        // A run with no foreground brush keeps colour 0 and adds nothing to the colour table.
        if (f.foreground().style() != Qt::NoBrush)
            p.colour = colourIndex(f.foreground().color());
        return p;
    }

    void writeProps(const RunProps& p, QString& out)
    {
        // writeBlock clears m_written, so each paragraph states its properties again even when
        // they match the last run of the one before.
        if (m_written && p == m_last)
            return;
        // \plain resets every character property first, so only the ones that are on need writing;
        // the closing space ends the last control word before the text.
        out += QStringLiteral("\\plain\\f%1\\fs%2").arg(p.font).arg(p.halfPoints);
        if (p.bold)
            out += QStringLiteral("\\b");
        if (p.italic)
            out += QStringLiteral("\\i");
        if (p.underline)
            out += QStringLiteral("\\ul");
        if (p.strike)
            out += QStringLiteral("\\strike");
        if (p.caps)
            out += QStringLiteral("\\caps");
        if (p.colour > 0)
            out += QStringLiteral("\\cf%1").arg(p.colour);
        out += QLatin1Char(' ');
        m_last = p;
        m_written = true;
    }

    void writeBlock(const QTextBlock& block, QString& out)
    {
        const QTextBlockFormat f = block.blockFormat();
        // \pard clears the previous paragraph's formatting, so RTF's defaults need no writing:
        // left alignment, zero indents and zero spacing add nothing.
        out += QStringLiteral("\\pard");
        const Qt::Alignment align = f.alignment() & Qt::AlignHorizontal_Mask;
        // Centre is tested first; a left or unset alignment writes nothing.
        if (align & Qt::AlignHCenter)
            out += QStringLiteral("\\qc");
        else if (align & Qt::AlignRight)
            out += QStringLiteral("\\qr");
        else if (align & Qt::AlignJustify)
            out += QStringLiteral("\\qj");
        const int left = RtfUnits::twips(f.leftMargin());
        const bool bullet = block.textList() != nullptr;
        if (bullet) {
            const int symbol = fontIndex(BulletFont);
            // \pntext holds the bullet and tab as plain text for readers without \pn, and the \pn
            // group describes the same bullet. \fi-360 hangs the first line a quarter inch left of
            // \li, putting the bullet in the hang. For example, a 24 px left margin gives \li360.
            out += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'b7}}"
                                  "\\fi-360\\li%2")
                       .arg(symbol)
                       .arg(left);
        } else {
            if (left != 0)
                out += QStringLiteral("\\li%1").arg(left);
            // Only paragraphs without a bullet use their own first-line indent; a negative one
            // hangs.
            const int first = RtfUnits::twips(f.textIndent());
            if (first != 0)
                out += QStringLiteral("\\fi%1").arg(first);
        }
        // Space before or after is written only when positive; a negative margin is dropped.
        const int before = RtfUnits::twips(f.topMargin());
        if (before > 0)
            out += QStringLiteral("\\sb%1").arg(before);
        const int after = RtfUnits::twips(f.bottomMargin());
        if (after > 0)
            out += QStringLiteral("\\sa%1").arg(after);
        out += QLatin1Char(' ');
        // Makes the first run of this paragraph restate its properties.
        m_written = false;

        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Empty fragments are skipped so that they do not write properties with no text after
            // them.
            if (!fragment.isValid() || fragment.text().isEmpty())
                continue;
            writeProps(props(fragment.charFormat()), out);
            out += rtfEscaped(fragment.text());
            empty = false;
        }
        // A paragraph with no text still takes its character properties from the block format, so
        // an empty line keeps its size.
        if (empty)
            writeProps(props(block.charFormat()), out);
        out += QStringLiteral("\\par\r\n");
    }

    // The index in m_fonts is each font's \f number, and the index in m_colours plus one is each
    // colour's \cf number; the hashes find those numbers again. m_last and m_written hold what was
    // last written in the current paragraph.
    const QTextDocument& m_document;
    std::vector<QString> m_fonts;
    QHash<QString, int> m_fontIndex;
    std::vector<QColor> m_colours;
    QHash<QRgb, int> m_colourIndex;
    RunProps m_last;
    bool m_written = false;
};

} // namespace

QString rtfEscaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Backslash and braces are RTF syntax, so each is escaped with a backslash.
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += QLatin1Char('\\');
            out += c;
        } else if (u == u'\t') {
            out += QStringLiteral("\\tab ");
        } else if (u == QChar::LineSeparator || u == u'\n') {
            // Both Qt's line separator and a newline inside a block become \line, a break within
            // the paragraph.
            out += QStringLiteral("\\line ");
        } else if (u == QChar::ParagraphSeparator) {
            out += QStringLiteral("\\par ");
        } else if (u >= 0x20 && u < 0x80) {
            out += c;
        } else if (u < 0x20) {
            // Any other control character, carriage return among them, is dropped.
            continue;
        } else if (Cp1252::canEncode(c)) {
            // Characters that Windows-1252 holds are written as their byte in two hex digits,
            // matching \ansicpg1252.
            const auto byte = static_cast<unsigned char>(Cp1252::encode(QString(c)).at(0));
            out += QStringLiteral("\\'") + QString::number(byte, 16).rightJustified(2, QLatin1Char('0'));
        } else {
            out += QStringLiteral("\\u%1?").arg(static_cast<int>(static_cast<int16_t>(u)));
        }
    }
    return out;
}

QString writeRtf(const QTextDocument& document)
{
    // A fresh Writer for each call, so font and colour tables never carry over between documents.
    return Writer(document).write();
}
