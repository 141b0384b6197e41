#include "io/RtfReader.h"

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

// Groups nested deeper than this are read as part of the deepest one.
constexpr int MaxDepth = 256;
constexpr int DefaultHalfPoints = 24;
constexpr int MaxHalfPoints = 3276;
constexpr int MaxTwips = 31680;

enum class Destination {
    Text,      // text of the document
    Skip,      // text thrown away
    FontTable, // font numbers and names
    ColorTable,
    Marker,    // a paragraph's bullet or number text (pntext, listtext)
    Numbering, // a paragraph's list definition (pn)
};

struct CharProps {
    int font = -1; // -1: the default font
    int halfPoints = DefaultHalfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int colour = 0; // 0: automatic
    bool operator==(const CharProps&) const = default;
};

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

bool isSkippedDestination(QStringView word)
{
    static const char* const words[] = {
        "annotation", "atnauthor",  "atnid",     "author",   "bkmkend",      "bkmkstart", "colorschememapping",
        "comment",    "company",    "datastore", "doccomm",  "fldinst",      "filetbl",   "footer",
        "footerf",    "footerl",    "footerr",   "footnote", "generator",    "header",    "headerf",
        "headerl",    "headerr",    "info",      "keywords", "latentstyles", "listtable", "listoverridetable",
        "mmathPr",    "nonshppict", "object",    "operator", "pgdsctbl",     "pict",      "pntxta",
        "pntxtb",     "revtbl",     "rsidtbl",   "shp",      "shpinst",      "sp",        "stylesheet",
        "subject",    "tc",         "themedata", "title",    "txe",          "userprops", "xe",
        "xmlnstbl",
    };
    return std::any_of(std::begin(words), std::end(words), [&](const char* w) { return word == QLatin1StringView(w); });
}

// True when a list marker's text is a number or letter ("1.", "a)"), not a
// bullet symbol.
bool isNumberMarker(const QString& marker)
{
    for (qsizetype i = 0; i < marker.size(); ++i) {
        if (marker[i].isDigit())
            return true;
        if (marker[i].isLetter() && i + 1 < marker.size() && (marker[i + 1] == u'.' || marker[i + 1] == u')'))
            return true;
    }
    return false;
}

class Reader {
public:
    explicit Reader(const QString& rtf) : m_src(rtf) {}

    void read(QTextDocument& document)
    {
        m_stack.push_back(GroupState());
        const qsizetype n = m_src.size();
        while (m_pos < n && !m_finished) {
            const QChar c = m_src[m_pos];
            if (c == u'{') {
                ++m_pos;
                openGroup();
            } else if (c == u'}') {
                ++m_pos;
                closeGroup();
            } else if (c == u'\\') {
                ++m_pos;
                controlSequence();
            } else {
                ++m_pos;
                if (c != u'\r' && c != u'\n')
                    character(c);
            }
        }
        build(document);
    }

private:
    GroupState& state() { return m_stack.back(); }

    void openGroup()
    {
        m_skipChars = 0;
        if (static_cast<int>(m_stack.size()) >= MaxDepth) {
            ++m_overflow;
            return;
        }
        GroupState next = state();
        next.opensDestination = false;
        m_stack.push_back(next);
        m_groupStart = true;
        m_starred = false;
    }

    void closeGroup()
    {
        m_skipChars = 0;
        m_groupStart = false;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // A brace closing more groups than were opened ends the text; the
        // state outside every group stays for the last paragraph.
        if (m_stack.size() == 1) {
            m_finished = true;
            return;
        }
        const GroupState closed = state();
        if (closed.destination == Destination::FontTable)
            commitFont();
        m_stack.pop_back();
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
        state().destination = d;
        state().opensDestination = true;
    }

    void controlSequence()
    {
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
        const QStringView word = QStringView(m_src).mid(start, std::min<qsizetype>(m_pos - start, 32));
        bool hasParam = false;
        bool negative = false;
        long long value = 0;
        if (m_pos < m_src.size() && m_src[m_pos] == u'-' && m_pos + 1 < m_src.size() && m_src[m_pos + 1].isDigit()) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_src.size() && m_src[m_pos] >= u'0' && m_src[m_pos] <= u'9') {
            hasParam = true;
            if (value < 100000000000LL)
                value = value * 10 + (m_src[m_pos].unicode() - u'0');
            ++m_pos;
        }
        if (m_pos < m_src.size() && m_src[m_pos] == u' ')
            ++m_pos;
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
        switch (c.unicode()) {
        case u'\'': {
            int byte = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_src.size() && hexValue(m_src[m_pos]) >= 0) {
                byte = byte * 16 + hexValue(m_src[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (digits > 0)
                character(Cp1252::decode(QByteArray(1, static_cast<char>(byte))).at(0));
            break;
        }
        case u'*': m_starred = true; return;
        case u'~': character(QChar(0x00A0)); break;
        case u'_': character(QChar(u'-')); break;
        case u'\r':
        case u'\n':
            if (!skipping())
                paragraphEnd();
            break;
        case u'\\':
        case u'{':
        case u'}': character(c); break;
        default:
            // \- (optional hyphen), \| and \: carry nothing to keep.
            skipping();
            break;
        }
        m_groupStart = false;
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

    void controlWord(QStringView word, bool hasParam, int value)
    {
        const bool atGroupStart = m_groupStart;
        const bool starred = m_starred;
        m_groupStart = false;
        m_starred = false;
        if (skipping())
            return;
        GroupState& s = state();
        CharProps& chars = s.chars;
        const bool on = !hasParam || value != 0;

        if (atGroupStart || starred) {
            if (word == u"fonttbl")
                return setDestination(Destination::FontTable);
            if (word == u"colortbl") {
                setDestination(Destination::ColorTable);
                m_colourNumber = 0;
                return;
            }
            if (word == u"pntext" || word == u"listtext") {
                if (s.destination == Destination::Text)
                    return setDestination(Destination::Marker);
                return setDestination(Destination::Skip);
            }
            if (word == u"pn")
                return setDestination(Destination::Numbering);
            if (word == u"fldrslt")
                return;
            if (starred || isSkippedDestination(word))
                return setDestination(Destination::Skip);
        }

        if (s.destination == Destination::FontTable) {
            if (word == u"f")
                m_fontNumber = value;
            return;
        }
        if (s.destination == Destination::ColorTable) {
            if (word == u"red")
                m_red = std::clamp(value, 0, 255), m_colourSet = true;
            else if (word == u"green")
                m_green = std::clamp(value, 0, 255), m_colourSet = true;
            else if (word == u"blue")
                m_blue = std::clamp(value, 0, 255), m_colourSet = true;
            return;
        }
        if (s.destination == Destination::Numbering) {
            if (word == u"pnlvlblt")
                m_para.bullet = true;
            return;
        }

        if (word == u"u") {
            character(QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value)));
            m_skipChars = s.unicodeSkip;
        } else if (word == u"uc") {
            s.unicodeSkip = std::clamp(value, 0, 16);
        } else if (s.destination != Destination::Text) {
            // A marker's own \pard or font says nothing about its paragraph.
            if (word == u"tab")
                character(QChar(u'\t'));
        } else if (word == u"deff") {
            m_defaultFont = value;
        } else if (word == u"par" || word == u"sect" || word == u"page" || word == u"row") {
            paragraphEnd();
        } else if (word == u"pard") {
            m_para = ParaProps();
        } else if (word == u"plain") {
            chars = CharProps();
        } else if (word == u"f") {
            chars.font = value;
        } else if (word == u"fs") {
            chars.halfPoints = hasParam && value > 0 ? std::min(value, MaxHalfPoints) : DefaultHalfPoints;
        } else if (word == u"b") {
            chars.bold = on;
        } else if (word == u"i") {
            chars.italic = on;
        } else if (word == u"ul" || word == u"uld" || word == u"uldb" || word == u"ulw" || word == u"uldash" ||
                   word == u"ulth" || word == u"ulwave") {
            chars.underline = on;
        } else if (word == u"ulnone") {
            chars.underline = false;
        } else if (word == u"strike" || word == u"striked") {
            chars.strike = on;
        } else if (word == u"cf") {
            chars.colour = std::max(value, 0);
        } else if (word == u"ql") {
            m_para.alignment = Qt::AlignLeft;
        } else if (word == u"qc") {
            m_para.alignment = Qt::AlignHCenter;
        } else if (word == u"qr") {
            m_para.alignment = Qt::AlignRight;
        } else if (word == u"qj") {
            m_para.alignment = Qt::AlignJustify;
        } else if (word == u"li") {
            m_para.leftIndent = std::clamp(value, -MaxTwips, MaxTwips);
        } else if (word == u"fi") {
            m_para.firstIndent = std::clamp(value, -MaxTwips, MaxTwips);
        } else if (word == u"sb") {
            m_para.spaceBefore = std::clamp(value, 0, MaxTwips);
        } else if (word == u"sa") {
            m_para.spaceAfter = std::clamp(value, 0, MaxTwips);
        } else if (word == u"ls" && value > 0) {
            // A word processor's list: its marker text (listtext) tells a
            // bullet from a number.
        } else if (word == u"tab" || word == u"cell") {
            character(QChar(u'\t'));
            m_skipChars = 0;
        } else if (word == u"line") {
            character(QChar::LineSeparator);
        } else if (word == u"emdash") {
            character(QChar(0x2014));
        } else if (word == u"endash") {
            character(QChar(0x2013));
        } else if (word == u"bullet") {
            character(QChar(0x2022));
        } else if (word == u"lquote") {
            character(QChar(0x2018));
        } else if (word == u"rquote") {
            character(QChar(0x2019));
        } else if (word == u"ldblquote") {
            character(QChar(0x201C));
        } else if (word == u"rdblquote") {
            character(QChar(0x201D));
        }
    }

    void character(QChar c)
    {
        m_groupStart = false;
        m_starred = false;
        if (skipping())
            return;
        switch (state().destination) {
        case Destination::Text: text(QString(c)); break;
        case Destination::Marker: m_marker += c; break;
        case Destination::FontTable:
            // Control characters are no part of a name and cannot be written.
            if (c == u';')
                commitFont();
            else if (c >= u' ')
                m_fontName += c;
            break;
        case Destination::ColorTable:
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
        if (!name.isEmpty() && !m_fonts.contains(m_fontNumber))
            m_fonts[m_fontNumber] = name;
        m_fontName.clear();
    }

    void text(const QString& t)
    {
        for (const QChar c : t) {
            // Line and paragraph ends come only from \line and \par; the
            // document's own structure marks are not text.
            if ((c < u' ' && c != u'\t') || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) ||
                c == QChar(0xFDD1) || c == QChar::ObjectReplacementCharacter)
                return;
        }
        const CharProps& props = state().chars;
        if (m_current.runs.empty() || !(m_current.runs.back().props == props))
            m_current.runs.push_back({props, QString()});
        m_current.runs.back().text += t;
    }

    void paragraphEnd()
    {
        m_current.props = m_para;
        m_current.mark = state().chars;
        m_paragraphs.push_back(std::move(m_current));
        m_current = Paragraph();
    }

    QTextCharFormat format(const CharProps& props) const
    {
        QTextCharFormat f;
        const int fontNumber = props.font < 0 ? m_defaultFont : props.font;
        const auto font = m_fonts.find(fontNumber);
        if (font != m_fonts.end())
            f.setFontFamilies({font->second});
        f.setFontPointSize(props.halfPoints / 2.0);
        f.setFontWeight(props.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(props.italic);
        f.setFontUnderline(props.underline);
        f.setFontStrikeOut(props.strike);
        const auto colour = m_colours.find(props.colour);
        if (props.colour > 0 && colour != m_colours.end())
            f.setForeground(colour->second);
        return f;
    }

    static QTextBlockFormat blockFormat(const ParaProps& props)
    {
        QTextBlockFormat f;
        f.setAlignment(props.alignment);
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
        if (!m_current.runs.empty() || m_paragraphs.empty()) {
            m_current.props = m_para;
            m_current.mark = state().chars;
            m_paragraphs.push_back(std::move(m_current));
        }
        document.clear();
        QTextCursor cursor(&document);
        cursor.beginEditBlock();
        QTextList* list = nullptr;
        bool first = true;
        for (const Paragraph& para : m_paragraphs) {
            if (first)
                cursor.setBlockFormat(blockFormat(para.props));
            else
                cursor.insertBlock(blockFormat(para.props));
            first = false;
            cursor.setBlockCharFormat(format(para.mark));
            for (const Run& run : para.runs)
                cursor.insertText(run.text, format(run.props));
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
    std::vector<GroupState> m_stack;
    int m_overflow = 0;
    bool m_groupStart = false;
    bool m_starred = false;
    int m_skipChars = 0;

    int m_defaultFont = 0;
    std::map<int, QString> m_fonts;
    int m_fontNumber = 0;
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

void readRtf(const QString& rtf, QTextDocument& document)
{
    Reader(rtf).read(document);
}
