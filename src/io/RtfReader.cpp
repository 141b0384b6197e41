/*
 * Reads RTF in one pass. parse() sends braces to a copy-on-write group stack, backslashes to
 * control words and symbols, and other characters to literal text. Bytes of text collect in
 * m_bytes and are decoded by CodePages::Decoder in the code page of the current font or of the
 * document, then delivered to the innermost group's destination. The Text destination builds runs
 * and paragraphs, and the font and colour tables fill maps that formatting reads later. build()
 * writes the paragraphs into the QTextDocument, so parse() must run first; unreadableCodePages()
 * runs parse() alone.
 */
#include "io/RtfReader.h"

#include "io/CodePages.h"
#include "io/RtfUnits.h"
#include "model/Cp1252.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <algorithm>
#include <map>
#include <vector>

namespace {

// Font size in half-points, so 24 is 12 points. Used when no \fs is given, or when \fs has no
// positive parameter.
constexpr int DefaultHalfPoints = 24;
// A property key that carries a font's name as a plain string; format() explains why it is needed.
constexpr int FontNameHashKey = QTextFormat::UserProperty + 1;
// Upper bound for \fs, in half-points.
constexpr int MaxHalfPoints = 3276;
// Bound for indents and paragraph spacing, in twips.
constexpr int MaxTwips = 31680;

// Where delivered characters go; deliver() switches on this.
enum class Destination {
    Text,      // text of the document
    Skip,      // text thrown away
    FontTable, // font numbers and names
    ColorTable,
    Marker,    // a paragraph's bullet or number text (pntext, listtext)
    Numbering, // a paragraph's list definition (pn)
};

// Runs are split wherever these differ, compared with == in text().
struct CharProps {
    int font = -1; // -1: the default font
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool caps = false;
    bool hidden = false; // hidden text (\v) is left out
    int colour = 0;      // 0: automatic
    bool operator==(const CharProps&) const = default;
};

// Values in twips as read; blockFormat() converts them to pixels.
struct ParaProps {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    bool bullet = false;
};

struct Run {
    CharProps props;
    QString text;
};

struct Paragraph {
    ParaProps props;
    CharProps mark; // the format of the paragraph's end
    std::vector<Run> runs;
};

struct GroupState {
    Destination destination = Destination::Text;
    CharProps chars;
    int unicodeSkip = 1;
    bool opensDestination = false;
};

// The states of the open groups. A group starts as a copy of the one around
// it, so runs of groups that change nothing share one entry: any depth of
// nesting is kept, in memory that grows only with the groups that change
// something.
class GroupStack {
public:
    // One entry for the state outside every group, counted once.
    GroupStack() { m_entries.push_back({GroupState(), 1}); }

    const GroupState& top() const { return m_entries.back().state; }
    // The innermost group's state, to change.
    GroupState& change()
    {
        // An entry shared by several groups (count > 1) is split so only the innermost changes.
        // For example, three nested plain groups share the base entry with count 4; change()
        // leaves it at 3 and pushes a copy with count 1.
        Entry& last = m_entries.back();
        if (last.count > 1) {
            --last.count;
            m_entries.push_back({last.state, 1});
        }
        return m_entries.back().state;
    }
    // Groups open; 0 outside every group.
    qsizetype depth() const { return m_depth; }

    void open()
    {
        Entry& last = m_entries.back();
        // A group inside a destination group gets its own entry with the flag cleared. Only the
        // group that opened a destination reports opensDestination when it closes, and
        // closeGroup() relies on this for markers.
        if (last.state.opensDestination) {
            GroupState inner = last.state;
            inner.opensDestination = false;
            m_entries.push_back({inner, 1});
        } else {
            ++last.count;
        }
        ++m_depth;
    }
    // Closes the innermost group (never the state outside every group) and
    // gives its state.
    GroupState close()
    {
        // The state is copied before the entry may be popped, because the returned reference would
        // dangle otherwise.
        Entry& last = m_entries.back();
        const GroupState closed = last.state;
        if (last.count > 1)
            --last.count;
        else
            m_entries.pop_back();
        --m_depth;
        return closed;
    }

private:
    struct Entry {
        GroupState state;
        qsizetype count;
    };
    std::vector<Entry> m_entries;
    qsizetype m_depth = 0;
};

struct Font {
    QString name;
    int codePage = 0; // 0: the document's
};

// Exact, case-sensitive match against a fixed list, searched linearly.
bool isSkippedDestination(QStringView word)
{
    static const char* const words[] = {
        "annotation", "atnauthor",    "atnid",      "author",    "bkmkend",      "bkmkstart", "colorschememapping",
        "comment",    "company",      "datastore",  "doccomm",   "fldinst",      "filetbl",   "footer",
        "footerf",    "footerl",      "footerr",    "footnote",  "generator",    "header",    "headerf",
        "headerl",    "headerr",      "info",       "keywords",  "latentstyles", "listtable", "listoverridetable",
        "mmathPr",    "nonesttables", "nonshppict", "object",    "operator",     "pgdsctbl",  "pict",
        "pntxta",     "pntxtb",       "revtbl",     "rsidtbl",   "shp",          "shpinst",   "sp",
        "stylesheet", "subject",      "tc",         "themedata", "title",        "txe",       "userprops",
        "xe",         "xmlnstbl",
    };
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return word == QLatin1StringView(w); });
}

// True when a list marker's text is a number or letter ("1.", "a)"), not a
// bullet symbol.
bool isNumberMarker(const QString& marker)
{
    // For example, "1." and "iv" give true through the digit test or the letter-then-"." test. A
    // lone symbol, or a letter not followed by "." or ")", gives false, so the paragraph is
    // treated as bulleted.
    for (qsizetype i = 0; i < marker.size(); ++i) {
        if (marker[i].isDigit())
            return true;
        if (marker[i].isLetter() && i + 1 < marker.size() && (marker[i + 1] == u'.' || marker[i + 1] == u')'))
            return true;
    }
    return false;
}

bool isUnderlineWord(QStringView word)
{
    static const char* const words[] = {
        "ul",    "uld",      "uldash",    "uldashd",    "uldashdd",  "uldb",       "ulhwave", "ulldash", "ulth",
        "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",     "ulwave",
    };
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return word == QLatin1StringView(w); });
}

// The character of a control word that stands for one, or a null character.
QChar symbolOf(QStringView word)
{
    // Control words that stand for single Unicode characters, looked up linearly.
    static const struct {
        const char* word;
        char16_t c;
    } symbols[] = {
        {"emdash", 0x2014},    {"endash", 0x2013},    {"bullet", 0x2022},  {"lquote", 0x2018},  {"rquote", 0x2019},
        {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005},
    };
    for (const auto& symbol : symbols) {
        if (word == QLatin1StringView(symbol.word))
            return QChar(symbol.c);
    }
    return {};
}

// Parser state for one source string. The marker, font and colour fields are filled piece by piece
// as their characters arrive.
class Reader {
public:
    // Keeps a reference to the source, so the string must outlive the reader.
    explicit Reader(const QString& rtf) : m_src(rtf) {}

    void read(QTextDocument& document)
    {
        parse();
        build(document);
    }

    // The code pages of text bytes that could not be read.
    const QList<int>& unreadableCodePages() const { return m_decoder.unreadable(); }

    // Spaces straight after '{' are only counted, because they are dropped if a destination word
    // follows. Raw CR and LF are ignored; only a backslash before them ends a paragraph. The final
    // flush decodes bytes left at the end of the input.
    void parse()
    {
        const qsizetype n = m_src.size();
        while (m_pos < n && !m_finished) {
            const QChar c = m_src[m_pos];
            ++m_pos;
            if (c == u'{') {
                openGroup();
            } else if (c == u'}') {
                closeGroup();
            } else if (c == u'\\') {
                controlSequence();
            } else if (c == u' ' && m_groupStart) {
                ++m_pendingBlanks;
            } else if (c != u'\r' && c != u'\n') {
                literal(c);
            }
        }
        flushBytes();
    }

private:
    const GroupState& state() const { return m_stack.top(); }

    void openGroup()
    {
        emitBlanks();
        flushBytes();
        m_skipChars = 0;
        m_stack.open();
        m_groupStart = true;
        m_starred = false;
    }

    void closeGroup()
    {
        emitBlanks();
        flushBytes();
        m_skipChars = 0;
        m_groupStart = false;
        // A brace closing more groups than were opened, or the document's
        // own group, ends the text; the state outside every group stays for
        // the last paragraph.
        if (m_stack.depth() == 0) {
            m_finished = true;
            return;
        }
        // Closing the font table commits a last name that had no ';'.
        const GroupState closed = m_stack.close();
        if (m_stack.depth() == 0 && m_documentGroup)
            m_finished = true;
        if (closed.destination == Destination::FontTable)
            commitFont();
        // The marker is committed only when the group that opened it closes into a non-marker
        // destination. A number is written as paragraph text, and anything else sets the bullet
        // flag.
        if (closed.opensDestination && closed.destination == Destination::Marker &&
            state().destination != Destination::Marker) {
            if (isNumberMarker(m_marker))
                text(m_marker);
            else
                m_para.bullet = true;
            m_marker.clear();
        }
    }

    void setDestination(Destination d)
    {
        // change() splits the entry, so the outer groups keep their destination once this group
        // closes.
        GroupState& s = m_stack.change();
        s.destination = d;
        s.opensDestination = true;
    }

    void controlSequence()
    {
        // A backslash at the very end of the input is dropped.
        if (m_pos >= m_src.size())
            return;
        const QChar c = m_src[m_pos];
        if (!isAsciiLetter(c)) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_src.size() && isAsciiLetter(m_src[m_pos]))
            ++m_pos;
        // All letters are consumed, but at most 32 are compared, and no known word is that long.
        const QStringView word = QStringView(m_src).mid(start, std::min<qsizetype>(m_pos - start, 32));
        bool hasParam = false;
        bool negative = false;
        long long value = 0;
        // A minus counts only when a digit follows it; otherwise it stays in the text.
        if (m_pos < m_src.size() && m_src[m_pos] == u'-' && m_pos + 1 < m_src.size() && m_src[m_pos + 1].isDigit()) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_src.size() && m_src[m_pos] >= u'0' && m_src[m_pos] <= u'9') {
            hasParam = true;
            // Digits past this size are consumed but ignored, so value stays far below the long
            // long limit. It is then clamped to the int range below.
            if (value < 100000000000LL)
                value = value * 10 + (m_src[m_pos].unicode() - u'0');
            ++m_pos;
        }
        // A single space after a control word is its delimiter, not text.
        if (m_pos < m_src.size() && m_src[m_pos] == u' ')
            ++m_pos;
        // Each source character is one byte of the file, so \binN passes over N characters,
        // stopping at the end of the input. A negative length skips nothing.
        if (word == u"bin") {
            // Binary data (a picture's) of the given length, which may hold
            // anything, braces included.
            if (!negative)
                m_pos += std::min<long long>(value, m_src.size() - m_pos);
            return;
        }
        const long long clamped = std::clamp(negative ? -value : value, -2147483647LL, 2147483647LL);
        controlWord(word, hasParam, static_cast<int>(clamped));
    }

    static bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

    static int hexValue(QChar c)
    {
        if (c >= u'0' && c <= u'9')
            return c.unicode() - u'0';
        if (c >= u'a' && c <= u'f')
            return c.unicode() - u'a' + 10;
        if (c >= u'A' && c <= u'F')
            return c.unicode() - u'A' + 10;
        return -1;
    }

    void controlSymbol(QChar c)
    {
        // \* marks the next control word as an optional destination, and controlWord() skips it
        // when it does not know it.
        if (c == u'*') {
            m_starred = true;
            return;
        }
        emitBlanks();
        m_groupStart = false;
        if (c == u'\'') {
            // \'xx reads at most two hex digits. \'4 followed by a non-hex character gives byte 4,
            // and \' with no digits gives nothing.
            int byte = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_src.size() && hexValue(m_src[m_pos]) >= 0) {
                byte = byte * 16 + hexValue(m_src[m_pos]);
                ++m_pos;
                ++digits;
            }
            // The byte is not flushed here, so consecutive \'xx of a double-byte character decode
            // together.
            if (digits > 0)
                addByte(static_cast<char>(byte));
            return;
        }
        // Bytes gathered so far decode before this symbol, which keeps the text in order.
        flushBytes();
        switch (c.unicode()) {
        case u'~': character(QChar(0x00A0)); break;
        case u'_': character(QChar(0x2011)); break; // non-breaking hyphen
        case u'-': character(QChar(0x00AD)); break; // optional hyphen
        case u'\r':
        case u'\n':
            if (!skipping())
                paragraphEnd();
            break;
        case u'\\':
        case u'{':
        case u'}': character(c); break;
        default:
            // \| and \: carry nothing to keep.
            skipping();
            break;
        }
    }

    // True while the characters after a \uN are being passed over.
    bool skipping()
    {
        if (m_skipChars > 0) {
            --m_skipChars;
            return true;
        }
        return false;
    }

    // A byte of text in the code page in use; a run of them is decoded at
    // once, so a double-byte character may come as two \'xx.
    void addByte(char byte)
    {
        // Each fallback byte is counted on its own, before decoding, since the fallback count is
        // in bytes.
        if (!skipping())
            m_bytes += byte;
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        // Decoded in the code page of the current state, which is why every state change flushes
        // first. The decoded characters bypass character(), because their bytes were already
        // counted against any fallback.
        const QString decoded = m_decoder.decode(codePage(), m_bytes);
        m_bytes.clear();
        for (const QChar c : decoded)
            deliver(c);
    }

    // The code page of the font in use, or of the font being defined.
    int codePage() const
    {
        int fontPage = 0;
        // Inside the font table, the page is that of the font being defined, so its name decodes
        // correctly. Elsewhere it is the current font, or \deff for font -1; a page of 0 falls
        // back to the document's.
        if (state().destination == Destination::FontTable) {
            fontPage = m_fontCodePage;
        } else {
            const auto font = m_fonts.find(state().chars.font < 0 ? m_defaultFont : state().chars.font);
            if (font != m_fonts.end())
                fontPage = font->second.codePage;
        }
        return fontPage != 0 ? fontPage : m_documentCodePage;
    }

    // Blanks between a group's brace and its first control word: nothing
    // when the word opens a destination, text otherwise.
    void emitBlanks()
    {
        const int blanks = m_pendingBlanks;
        m_pendingBlanks = 0;
        for (int i = 0; i < blanks; ++i)
            character(QChar(u' '));
    }

    bool opensDestination(QStringView word) const
    {
        // \fldrslt is listed only so that blanks before it are dropped. controlWord() leaves its
        // destination unchanged, so a field's result stays in the text.
        return word == u"rtf" || word == u"fonttbl" || word == u"colortbl" || word == u"pntext" ||
               word == u"listtext" || word == u"pn" || word == u"fldrslt" || isSkippedDestination(word);
    }

    void controlWord(QStringView word, bool hasParam, int value)
    {
        const bool atGroupStart = m_groupStart;
        const bool starred = m_starred;
        m_groupStart = false;
        m_starred = false;
        // Blanks after '{' are dropped when the group turns out to be a destination; in any other
        // case they are text.
        if (starred || (atGroupStart && opensDestination(word)))
            m_pendingBlanks = 0;
        else
            emitBlanks();
        flushBytes();
        if (skipping())
            return;
        // A word with no parameter, or a nonzero one, turns a property on: \b sets bold and \b0
        // clears it.
        const bool on = !hasParam || value != 0;

        // Destination words count only as a group's first word or after \*. An unknown starred
        // word, or a listed one, sends the whole group to Skip.
        if (atGroupStart || starred) {
            // \rtf as the first group's first word marks the document group, so closing that group
            // ends parsing.
            if (word == u"rtf" && m_stack.depth() == 1)
                m_documentGroup = true;
            if (word == u"fonttbl")
                return setDestination(Destination::FontTable);
            if (word == u"colortbl") {
                setDestination(Destination::ColorTable);
                m_colourNumber = 0;
                return;
            }
            if (word == u"pntext" || word == u"listtext") {
                // A marker inside a non-text destination is skipped rather than collected.
                if (state().destination == Destination::Text)
                    return setDestination(Destination::Marker);
                return setDestination(Destination::Skip);
            }
            if (word == u"pn")
                return setDestination(Destination::Numbering);
            if (word == u"fldrslt")
                return;
            // A nested table's row ends where its properties follow its cells.
            if (word == u"nesttableprops" && state().destination == Destination::Text)
                paragraphEnd();
            if (starred || isSkippedDestination(word))
                return setDestination(Destination::Skip);
        }

        if (word == u"u") {
            character(QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value)));
            // The skip count is set after the character is delivered, so the character itself is
            // not counted as fallback.
            m_skipChars = state().unicodeSkip;
            return;
        }
        if (word == u"uc") {
            // Stored in the group's state, so it applies until the group closes; values are
            // limited to 0 to 16.
            m_stack.change().unicodeSkip = std::clamp(value, 0, 16);
            return;
        }
        if (word == u"ansicpg") {
            // A parameter of 0 or less falls back to Windows-1252.
            m_documentCodePage = value > 0 ? value : CodePages::Windows1252;
            return;
        }
        if (word == u"mac" || word == u"pc" || word == u"pca") {
            m_documentCodePage = word == u"mac"  ? CodePages::MacRoman
                                 : word == u"pc" ? CodePages::Dos437
                                                 : CodePages::Dos850;
            return;
        }
        // Checked before the character words, so in the font table \f numbers the font being
        // defined instead of switching fonts.
        if (state().destination == Destination::FontTable)
            return fontTableWord(word, value);
        if (state().destination == Destination::ColorTable) {
            // Components collect until a ';' in deliver() ends the entry.
            if (word == u"red")
                m_red = std::clamp(value, 0, 255), m_colourSet = true;
            else if (word == u"green")
                m_green = std::clamp(value, 0, 255), m_colourSet = true;
            else if (word == u"blue")
                m_blue = std::clamp(value, 0, 255), m_colourSet = true;
            return;
        }
        if (state().destination == Destination::Numbering) {
            if (word == u"pnlvlblt")
                m_para.bullet = true;
            return;
        }

        if (state().destination != Destination::Text) {
            // A marker's own \pard or font says nothing about its paragraph.
            if (word == u"tab")
                character(QChar(u'\t'));
        } else if (word == u"deff") {
            m_defaultFont = value;
        } else if (word == u"par" || word == u"sect" || word == u"page" || word == u"row" || word == u"nestrow") {
            // Rows end paragraphs, and section and page breaks become paragraph ends too.
            paragraphEnd();
        } else if (word == u"pard") {
            m_para = ParaProps();
        } else if (word == u"tab" || word == u"cell" || word == u"nestcell") {
            character(QChar(u'\t'));
            m_skipChars = 0;
        } else if (word == u"line") {
            character(QChar::LineSeparator);
        } else if (const QChar symbol = symbolOf(word); !symbol.isNull()) {
            character(symbol);
        } else if (!paragraphWord(word, value)) {
            characterWord(word, hasParam, value, on);
        }
    }

    void fontTableWord(QStringView word, int value)
    {
        // \f begins a new entry, and its code page resets until \fcharset or \cpg sets one.
        if (word == u"f") {
            m_fontNumber = value;
            m_fontCodePage = 0;
        } else if (word == u"fcharset") {
            m_fontCodePage = CodePages::ofCharset(value);
        } else if (word == u"cpg" && value > 0) {
            m_fontCodePage = value;
        }
    }

    // A paragraph's property; false when the word is none.
    bool paragraphWord(QStringView word, int value)
    {
        if (word == u"ql")
            m_para.alignment = Qt::AlignLeft;
        else if (word == u"qc")
            m_para.alignment = Qt::AlignHCenter;
        else if (word == u"qr")
            m_para.alignment = Qt::AlignRight;
        else if (word == u"qj")
            m_para.alignment = Qt::AlignJustify;
        else if (word == u"li")
            m_para.leftIndent = std::clamp(value, -MaxTwips, MaxTwips);
        else if (word == u"fi")
            m_para.firstIndent = std::clamp(value, -MaxTwips, MaxTwips);
        else if (word == u"sb")
            m_para.spaceBefore = std::clamp(value, 0, MaxTwips);
        else if (word == u"sa")
            m_para.spaceAfter = std::clamp(value, 0, MaxTwips);
        else
            return false;
        return true;
    }

    // Each change applies to the innermost group only and is undone when the group closes.
    void characterWord(QStringView word, bool hasParam, int value, bool on)
    {
        if (word == u"plain")
            m_stack.change().chars = CharProps();
        else if (word == u"f")
            m_stack.change().chars.font = value;
        else if (word == u"fs")
            m_stack.change().chars.halfPoints =
                hasParam && value > 0 ? std::min(value, MaxHalfPoints) : DefaultHalfPoints;
        else if (word == u"b")
            m_stack.change().chars.bold = on;
        else if (word == u"i")
            m_stack.change().chars.italic = on;
        else if (isUnderlineWord(word))
            m_stack.change().chars.underline = on;
        else if (word == u"ulnone")
            m_stack.change().chars.underline = false;
        else if (word == u"strike" || word == u"striked")
            m_stack.change().chars.strike = on;
        else if (word == u"caps")
            m_stack.change().chars.caps = on;
        else if (word == u"v")
            m_stack.change().chars.hidden = on;
        else if (word == u"cf")
            m_stack.change().chars.colour = std::max(value, 0);
    }

    // A character of the source itself: a byte of the document's code page
    // when Windows-1252 has one for it, else the character as it is.
    void literal(QChar c)
    {
        // The source holds each file byte as its Windows-1252 character. A character that
        // Windows-1252 can encode is therefore turned back into its byte, then decoded in the real
        // code page together with any neighbouring \'xx.
        if (c.unicode() >= 0x80 && Cp1252::canEncode(c) && codePage() != CodePages::Windows1252) {
            emitBlanks();
            m_groupStart = false;
            m_starred = false;
            addByte(Cp1252::encode(QString(c)).at(0));
            return;
        }
        character(c);
    }

    // Bytes waiting to decode go first, so the text stays in order.
    void character(QChar c)
    {
        emitBlanks();
        flushBytes();
        m_groupStart = false;
        m_starred = false;
        if (!skipping())
            deliver(c);
    }

    void deliver(QChar c)
    {
        switch (state().destination) {
        case Destination::Text: text(QString(c)); break;
        case Destination::Marker: m_marker += c; break;
        // Each ';' ends one font entry.
        case Destination::FontTable:
            // Control characters are no part of a name and cannot be written.
            if (c == u';')
                commitFont();
            else if (c >= u' ')
                m_fontName += c;
            break;
        case Destination::ColorTable:
            // Entries are numbered from 0 in order. An entry with no components (";" alone) gets
            // no map entry, so format() leaves the default foreground for it.
            if (c == u';') {
                if (m_colourSet)
                    m_colours[m_colourNumber] = QColor(m_red, m_green, m_blue);
                ++m_colourNumber;
                m_red = m_green = m_blue = 0;
                m_colourSet = false;
            }
            break;
        case Destination::Skip:
        case Destination::Numbering: break;
        }
    }

    void commitFont()
    {
        const QString name = m_fontName.trimmed();
        // The first definition of a font number wins; an empty name defines nothing.
        if (!name.isEmpty() && !m_fonts.contains(m_fontNumber))
            m_fonts[m_fontNumber] = {name, m_fontCodePage};
        m_fontName.clear();
    }

    void text(const QString& t)
    {
        const CharProps& props = state().chars;
        // Hidden text is dropped as a whole string.
        if (props.hidden)
            return;
        // One forbidden character drops the whole string, not just that character.
        for (const QChar c : t) {
            // Line and paragraph ends come only from \line and \par; the
            // document's own structure marks are not text.
            if ((c < u' ' && c != u'\t') || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
                c == QChar(0xFDD1) || c == QChar::ObjectReplacementCharacter)
                return;
        }
        // Text joins the last run while the formatting stays the same.
        if (m_current.runs.empty() || !(m_current.runs.back().props == props))
            m_current.runs.push_back({props, QString()});
        m_current.runs.back().text += t;
    }

    void paragraphEnd()
    {
        // A hidden paragraph mark joins its paragraph to the next one: an
        // empty hidden paragraph is no paragraph.
        if (state().chars.hidden && m_current.runs.empty())
            return;
        // Paragraph properties carry over to the next paragraph until \pard resets them.
        m_current.props = m_para;
        // The character format at the paragraph end becomes the block's character format in
        // build().
        m_current.mark = state().chars;
        m_paragraphs.push_back(std::move(m_current));
        m_current = Paragraph();
    }

    QTextCharFormat format(const CharProps& props) const
    {
        QTextCharFormat f;
        // Font -1 resolves to \deff. A number with no entry in the font table leaves the family
        // unset.
        const int fontNumber = props.font < 0 ? m_defaultFont : props.font;
        const auto font = m_fonts.find(fontNumber);
        if (font != m_fonts.end()) {
            f.setFontFamilies({font->second.name});
            // Qt hashes a family list by its type alone: without the name as
            // a plain string too, the formats of all fonts share one hash and
            // a letter with many fonts builds in quadratic time.
            f.setProperty(FontNameHashKey, font->second.name);
        }
        // Half-points to points: 24 gives 12.0.
        f.setFontPointSize(props.halfPoints / 2.0);
        f.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(props.italic);
        f.setFontUnderline(props.underline);
        f.setFontStrikeOut(props.strike);
        if (props.caps)
            f.setFontCapitalization(QFont::AllUppercase);
        const auto colour = m_colours.find(props.colour);
        // Colour 0, or a number with no table entry, leaves the default foreground.
        if (props.colour > 0 && colour != m_colours.end())
            f.setForeground(colour->second);
        return f;
    }

    static QTextBlockFormat blockFormat(const ParaProps& props)
    {
        QTextBlockFormat f;
        f.setAlignment(props.alignment);
        // Negative left indents are clamped to 0; the first-line indent keeps its sign.
        f.setLeftMargin(RtfUnits::pixels(std::max(props.leftIndent, 0)));
        // A bullet stands in the first line's hanging indent.
        if (!props.bullet)
            f.setTextIndent(RtfUnits::pixels(props.firstIndent));
        f.setTopMargin(RtfUnits::pixels(props.spaceBefore));
        f.setBottomMargin(RtfUnits::pixels(props.spaceAfter));
        return f;
    }

    void build(QTextDocument& document)
    {
        // Text after the last \par becomes a final paragraph, and an input with no paragraphs
        // still gives one empty paragraph.
        if (!m_current.runs.empty() || m_paragraphs.empty()) {
            m_current.props = m_para;
            m_current.mark = state().chars;
            m_paragraphs.push_back(std::move(m_current));
        }
        document.clear();
        QTextCursor cursor(&document);
        // All insertions form one edit block, so they are one undo step.
        cursor.beginEditBlock();
        QTextList* list = nullptr;
        bool first = true;
        for (const Paragraph& para : m_paragraphs) {
            // The cleared document already has one block, which takes the first paragraph's format
            // instead of a new block.
            if (first)
                cursor.setBlockFormat(blockFormat(para.props));
            else
                cursor.insertBlock(blockFormat(para.props));
            first = false;
            cursor.setBlockCharFormat(format(para.mark));
            for (const Run& run : para.runs)
                cursor.insertText(run.text, format(run.props));
            // Consecutive bulleted paragraphs share one disc list, and a paragraph without a
            // bullet ends it.
            if (!para.props.bullet) {
                list = nullptr;
            } else if (list) {
                list->add(cursor.block());
            } else {
                QTextListFormat bullets;
                bullets.setStyle(QTextListFormat::ListDisc);
                bullets.setIndent(0);
                list = cursor.createList(bullets);
            }
        }
        cursor.endEditBlock();
    }

    const QString& m_src;
    qsizetype m_pos = 0;
    bool m_finished = false;
    bool m_documentGroup = false; // the outermost group is the document's {\rtf1 ...}
    GroupStack m_stack;
    // True from a '{' until anything else arrives; marks where destination words may appear.
    bool m_groupStart = false;
    bool m_starred = false;
    // Spaces seen while m_groupStart was true, held until it is known whether they are text.
    int m_pendingBlanks = 0;
    int m_skipChars = 0;

    int m_documentCodePage = CodePages::Windows1252;
    CodePages::Decoder m_decoder;
    QByteArray m_bytes;

    // Font used while the character font is -1; set by \deff.
    int m_defaultFont = 0;
    std::map<int, Font> m_fonts;
    int m_fontNumber = 0;
    int m_fontCodePage = 0;
    QString m_fontName;
    std::map<int, QColor> m_colours;
    int m_colourNumber = 0;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;
    QString m_marker;

    ParaProps m_para;
    Paragraph m_current;
    std::vector<Paragraph> m_paragraphs;
};

} // namespace

// Parses, then replaces the document's content with the result.
void readRtf(const QString& rtf, QTextDocument& document)
{
    Reader(rtf).read(document);
}

// Parses without building a document, only to collect the code pages the decoder could not read.
QList<int> unreadableCodePages(const QString& rtf)
{
    Reader reader(rtf);
    reader.parse();
    return reader.unreadableCodePages();
}
