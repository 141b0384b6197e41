/*
 * Exercises readRtf, writeRtf and unreadableCodePages against hand-built documents, fixture
 * letters and inline RTF strings. The helpers turn a QTextDocument into something a test can
 * compare. formatOf and blockOf find the run or paragraph holding a text, and describe flattens
 * every block and run into one string, so two documents match exactly when their descriptions are
 * equal. Round-trip checks read, write and read again, expecting equal descriptions and an
 * identical second writing. Damaged, deeply nested and very large inputs check that reading keeps
 * what could be read and stays linear in time.
 */
#include "io/RtfReader.h"
#include "io/RtfWriter.h"
#include "model/Cp1252.h"

#include "../support/TestPaths.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <cstdio>
#include <ctime>

namespace {

// Fixture files are opened as bytes and decoded as Windows-1252, so each byte becomes one
// character and the reader sees escapes and raw high bytes unchanged. A file that fails to open
// marks the test failed and yields an empty text.
QString fixture(const QString& name)
{
    QFile f(testData(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return Cp1252::decode(f.readAll());
}

// The run that is `text`, else the first run holding it.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& text)
{
    // Runs two passes: the first accepts only a run equal to text, the second any run containing
    // it. An exact run therefore wins over an earlier run that merely contains the words; for "x"
    // the run "x" is preferred to a run "xy" before it.
    for (const bool whole : {true, false}) {
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QString run = it.fragment().text();
                if (whole ? run == text : run.contains(text))
                    return it.fragment().charFormat();
            }
        }
    }
    // Neither pass found the text, so the test is marked failed but goes on with a default format;
    // the caller's own expectations then report the mismatch.
    ADD_FAILURE() << "no run holds " << text.toStdString();
    return {};
}

// Returns the first paragraph whose text contains text. A missing paragraph fails the test and
// gives an invalid block.
QTextBlock blockOf(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.text().contains(text))
            return b;
    }
    ADD_FAILURE() << "no paragraph holds " << text.toStdString();
    return {};
}

// Only the first family counts. A format with no families gives an empty string, which is how an
// unnamed font compares.
QString family(const QTextCharFormat& f)
{
    const QStringList families = f.fontFamilies().toStringList();
    return families.isEmpty() ? QString() : families.first();
}

// Every block's text, alignment, indent and bullet, and every run's text and
// attributes, as one comparable text; without the font families when a
// document that names none is compared with its RTF, which names the default.
QString describe(const QTextDocument& doc, bool withFamilies = true)
{
    QString out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // Block part: alignment as its integer flags, left margin, first-line indent, and 1 when
        // the block belongs to a list. A centred paragraph with no indent outside a list gives "[4
        // 0 0 0]".
        out += QStringLiteral("[%1 %2 %3 %4]")
                   .arg(int(bf.alignment()))
                   .arg(bf.leftMargin())
                   .arg(bf.textIndent())
                   .arg(b.textList() ? 1 : 0);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            // Run part: text, family (or nothing), point size, then five flags side by side for
            // bold, italic, underline, strike-out and all capitals, then the colour name, or
            // nothing when no foreground brush is set. Any weight from DemiBold up counts as bold.
            out += QStringLiteral("(%1|%2|%3|%4%5%6%7%8|%9)")
                       .arg(it.fragment().text(), withFamilies ? family(f) : QString())
                       .arg(f.fontPointSize())
                       .arg(f.fontWeight() >= QFont::DemiBold)
                       .arg(f.fontItalic())
                       .arg(f.fontUnderline())
                       .arg(f.fontStrikeOut())
                       .arg(f.fontCapitalization() == QFont::AllUppercase)
                       .arg(f.foreground().style() == Qt::NoBrush ? QString() : f.foreground().color().name());
        }
        // One line per block, so a paragraph break in the wrong place shows as a differing line in
        // the failure message.
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace

TEST(Rtf, EveryAttributeSurvivesWritingAndReading)
{
    // Builds one document holding every attribute the writer handles: one run per character
    // attribute on an Arial 11 base, three aligned paragraphs, a hanging indent with a tab and a
    // line break, a two-item disc list, and a paragraph of special characters.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Arial")});
    plain.setFontPointSize(11);
    // Copies the plain format and applies one setter, so each run differs from plain in one
    // attribute; the last run differs in two, family and size.
    auto with = [&](auto setter) {
        QTextCharFormat f = plain;
        setter(f);
        return f;
    };
    c.insertText(QStringLiteral("plain "), plain);
    c.insertText(QStringLiteral("bold "), with([](auto& f) { f.setFontWeight(QFont::Bold); }));
    c.insertText(QStringLiteral("italic "), with([](auto& f) { f.setFontItalic(true); }));
    c.insertText(QStringLiteral("under "), with([](auto& f) { f.setFontUnderline(true); }));
    c.insertText(QStringLiteral("struck "), with([](auto& f) { f.setFontStrikeOut(true); }));
    c.insertText(QStringLiteral("red "), with([](auto& f) { f.setForeground(QColor(200, 10, 20)); }));
    c.insertText(QStringLiteral("capitals "), with([](auto& f) { f.setFontCapitalization(QFont::AllUppercase); }));
    c.insertText(QStringLiteral("mono 14.5"), with([](auto& f) {
                     f.setFontFamilies({QStringLiteral("Courier New")});
                     f.setFontPointSize(14.5);
                 }));
    for (const Qt::Alignment align : {Qt::AlignHCenter, Qt::AlignRight, Qt::AlignJustify}) {
        QTextBlockFormat bf;
        bf.setAlignment(align);
        // Each alignment gets its own paragraph, whose text carries the alignment's integer value
        // so the paragraphs differ in text too.
        c.insertBlock(bf, plain);
        c.insertText(QStringLiteral("aligned %1").arg(int(align)), plain);
    }
    QTextBlockFormat indented;
    indented.setLeftMargin(48);
    indented.setTextIndent(-24);
    c.insertBlock(indented, plain);
    // QChar::LineSeparator is a break inside the paragraph, not a new block; the reader must bring
    // it back as the same character, as the first fixture letter also expects.
    c.insertText(QStringLiteral("indented\ttab") + QChar(QChar::LineSeparator) + QStringLiteral("second line"), plain);
    c.insertBlock(QTextBlockFormat(), plain);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    // createList turns the current, empty block into the first bullet; list->add puts the second
    // bullet in the same list.
    QTextList* list = c.createList(bullets);
    c.insertText(QStringLiteral("bullet one"), plain);
    c.insertBlock();
    c.insertText(QStringLiteral("bullet two"), plain);
    list->add(c.block());
    c.insertBlock(QTextBlockFormat(), plain);
    // The last paragraph mixes é and €, which Windows-1252 holds as single bytes, the RTF specials
    // brace and backslash, Cyrillic letters, and one character beyond 16 bits.
    c.insertText(QStringLiteral("Caf\u00e9 \u20ac {x} \\ \u0414\u0430 \U0001F600"), plain);
    c.insertBlock(QTextBlockFormat(), plain);

    const QString rtf = writeRtf(doc);
    // Everything the writer emits must be ASCII, so every higher character has to be escaped.
    for (const QChar ch : rtf)
        ASSERT_LT(ch.unicode(), 0x80) << "the RTF is ASCII";
    EXPECT_TRUE(rtf.contains(QStringLiteral("Caf\\'e9 \\'80 \\{x\\} \\\\ \\u1044?\\u1072? \\u-10179?\\u-8704?")))
        << rtf.toStdString();

    QTextDocument back;
    readRtf(rtf, back);
    // Reading back must restore every described attribute and the plain text, and writing the copy
    // must reproduce the RTF exactly, so reading and writing are stable.
    EXPECT_EQ(describe(back), describe(doc));
    EXPECT_EQ(back.toPlainText(), doc.toPlainText());
    EXPECT_EQ(writeRtf(back), rtf);
}

TEST(Rtf, RichTextBoxLetter)
{
    QTextDocument doc;
    readRtf(fixture(QStringLiteral("richtextbox-letter.rtf")), doc);
    EXPECT_EQ(doc.blockCount(), 8);
    // Each check finds its run by a word inside it, so the expectations hold however the reader
    // splits runs around that word.
    const QTextCharFormat title = formatOf(doc, QStringLiteral("Brennick"));
    EXPECT_EQ(family(title), QStringLiteral("Arial"));
    EXPECT_EQ(title.fontPointSize(), 14);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(blockOf(doc, QStringLiteral("Brennick")).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(formatOf(doc, QStringLiteral("Dear")).fontWeight(), QFont::Normal);
    EXPECT_EQ(formatOf(doc, QStringLiteral("Dear")).fontPointSize(), 10);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("Right")).fontItalic());
    EXPECT_EQ(blockOf(doc, QStringLiteral("Right")).blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(blockOf(doc, QStringLiteral("Justified")).blockFormat().alignment(), Qt::AlignJustify);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("Justified")).fontUnderline());
    // The text between the underlined words must not be underlined, so underlining has to stop
    // where the fixture ends it.
    EXPECT_FALSE(formatOf(doc, QStringLiteral(" and ")).fontUnderline());
    EXPECT_TRUE(formatOf(doc, QStringLiteral("struck")).fontStrikeOut());
    EXPECT_EQ(formatOf(doc, QStringLiteral("red")).foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(doc, QStringLiteral("green")).foreground().color(), QColor(0, 128, 0));
    EXPECT_EQ(family(formatOf(doc, QStringLiteral("mono"))), QStringLiteral("Courier New"));
    const QTextBlock indented = blockOf(doc, QStringLiteral("Indented"));
    // The indented paragraph keeps its tab and its in-paragraph line break, and turns the escaped
    // braces and backslash into plain characters.
    EXPECT_EQ(indented.text(), QStringLiteral("Indented\ttab") + QChar(QChar::LineSeparator) +
                                   QStringLiteral("next line {braces} \\backslash"));
    EXPECT_EQ(indented.blockFormat().leftMargin(), 48);
    EXPECT_EQ(indented.blockFormat().textIndent(), -24);
    EXPECT_TRUE(blockOf(doc, QStringLiteral("One")).textList());
    // Both bullets must share one QTextList, not one list each.
    EXPECT_EQ(blockOf(doc, QStringLiteral("One")).textList(), blockOf(doc, QStringLiteral("Two")).textList());
    EXPECT_EQ(blockOf(doc, QStringLiteral("One")).text(), QStringLiteral("One"));
    // The paragraph after the list must be outside it again.
    EXPECT_FALSE(blockOf(doc, QStringLiteral("Caf")).textList());
    EXPECT_EQ(blockOf(doc, QStringLiteral("Caf")).text(), QStringLiteral("Caf\u00e9 \u20ac \uf062\u0414"));
}

TEST(Rtf, LibreOfficeLetter)
{
    QTextDocument doc;
    readRtf(fixture(QStringLiteral("libreoffice-letter.rtf")), doc);
    // Blocks come out joined by newlines; the whole letter's text, including placeholders, the
    // dash and the accented and Cyrillic letters, must match exactly.
    EXPECT_EQ(doc.toPlainText(),
              QStringLiteral("Pat Preparer & Associates\n<Current Date>\nDear <Business Name>,\n"
                             "Enclosed is your return. The amount due is <Total Taxes Due>; please pay it by "
                             "<Tax Due Date>. Sign where marked here, and ignore the old figure \u2013 it is replaced. "
                             "Caf\u00e9 d\u00e9j\u00e0 vu, \u20ac 5, \u0414\u0430.\n"
                             "First enclosure\nSecond enclosure\nOur web page and a line\nbreak."));
    // The title run must carry family, size, weight and colour together, not just one of them.
    const QTextCharFormat title = formatOf(doc, QStringLiteral("Associates"));
    EXPECT_EQ(family(title), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(title.fontPointSize(), 16);
    EXPECT_EQ(title.fontWeight(), QFont::Bold);
    EXPECT_EQ(title.foreground().color(), QColor(0, 0, 128));
    EXPECT_EQ(blockOf(doc, QStringLiteral("Associates")).blockFormat().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(blockOf(doc, QStringLiteral("Current Date")).blockFormat().alignment(), Qt::AlignRight);
    EXPECT_EQ(blockOf(doc, QStringLiteral("Enclosed")).blockFormat().alignment(), Qt::AlignJustify);
    EXPECT_EQ(formatOf(doc, QStringLiteral("<Total Taxes Due>")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(doc, QStringLiteral("<Tax Due Date>")).fontItalic());
    EXPECT_TRUE(formatOf(doc, QStringLiteral("here")).fontUnderline());
    EXPECT_TRUE(formatOf(doc, QStringLiteral("old figure")).fontStrikeOut());
    EXPECT_EQ(formatOf(doc, QStringLiteral("replaced")).foreground().color(), QColor(201, 33, 30));
    EXPECT_EQ(formatOf(doc, QStringLiteral("Enclosed")).fontWeight(), QFont::Normal);
    EXPECT_TRUE(blockOf(doc, QStringLiteral("First enclosure")).textList());
    EXPECT_TRUE(blockOf(doc, QStringLiteral("Second enclosure")).textList());
    EXPECT_FALSE(blockOf(doc, QStringLiteral("web page")).textList());
    // The paragraph after the list has its own font and size, so formatting must not carry over
    // from earlier paragraphs.
    EXPECT_EQ(family(formatOf(doc, QStringLiteral("web page"))), QStringLiteral("Arial"));
    EXPECT_EQ(formatOf(doc, QStringLiteral("web page")).fontPointSize(), 10);
}

TEST(Rtf, DamagedInputGivesWhatCouldBeRead)
{
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        {"", ""},
        {"plain text, no RTF", "plain text, no RTF"},
        {"{\\rtf1 unclosed {\\b group", "unclosed group"},
        {"{\\rtf1 a}} b {c}", "a"},
        {"{\\rtf1 \\'4", ""},
        {"{\\rtf1 x\\u", "x"},
        {"{\\rtf1 \\uc5\\u1044 abcdefg}", "\u0414fg"},
        {"{\\rtf1 \\fs99999999999999 big\\li-99999999 \\uc-3 z}", "bigz"},
        {"{\\rtf1 {\\*\\unknown skipped}{\\unknownword kept}}", "kept"},
        {"{\\rtf1 1\\par 2\\par }", "1\n2"},
        {"{\\rtf1\\uc0 \\u0 \\u13 \\u8233 \\u65533 ok}", "\ufffdok"},
    };
    // Each case reads into a fresh document; a failure prints the RTF that caused it.
    for (const auto& c : cases) {
        QTextDocument doc;
        readRtf(QString::fromUtf8(c.rtf), doc);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text)) << c.rtf;
    }

    // Deep nesting is read as far as it goes, without recursion.
    QString deep = QStringLiteral("{\\rtf1 ");
    // None of the 100,000 groups is ever closed, so the text sits at the deepest level and only
    // the end of input ends them.
    for (int i = 0; i < 100000; ++i)
        deep += QStringLiteral("{\\b ");
    deep += QStringLiteral("deep");
    QTextDocument doc;
    readRtf(deep, doc);
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("deep"));
}

namespace {

// The document read from `rtf`, written and read again: both must describe
// alike, and the second writing must give the first's RTF.
void expectRoundTrip(const QTextDocument& doc, const char* what)
{
    const QString rtf = writeRtf(doc);
    QTextDocument back;
    readRtf(rtf, back);
    EXPECT_EQ(describe(back, false), describe(doc, false)) << what;
    // The second writing must equal the first, so nothing the first reading produced changes on a
    // second pass.
    EXPECT_EQ(writeRtf(back), rtf) << what;
}

// Wraps inside in depth plain groups between "a" and " z", all closed again; depth 2 with inside
// "b" gives "{\rtf1 a{{b}} z}".
QString nested(int depth, const QString& inside)
{
    return QStringLiteral("{\\rtf1 a") + QString(depth, QLatin1Char('{')) + inside + QString(depth, QLatin1Char('}')) +
           QStringLiteral(" z}");
}

} // namespace

// The font's character set, \ansicpg or \mac decides how \'hh bytes decode. The unreadable list
// holds the code pages reported as having no table, in the order they are met.
TEST(Rtf, MacintoshCodePagesReadOrAreNamed)
{
    const struct {
        const char* rtf;
        const char* text;
        // unreadable defaults to empty, so a case that names none expects every byte to be
        // readable.
        QList<int> unreadable = {};
    } cases[] = {
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset128 A;}}\\f1 \\'83\\'56\\'83\\'93}", "\u30b7\u30f3"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset78 Osaka;}}\\f1 \\'83\\'56\\'83\\'93}", "\u30b7\u30f3"},
        {"{\\rtf1\\ansi\\ansicpg10001 \\'83\\'56\\'83\\'93}", "\u30b7\u30f3"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset79 A;}}\\f1 \\'c7\\'d1}", "\ud55c"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset80 A;}}\\f1 \\'c4\\'e3}", "\u4f60"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset81 A;}}\\f1 \\'a4\\'a4}", "\u4e2d"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset89 A;}}\\f1 \\'8f\\'f0\\'e8\\'e2\\'e5\\'f2}",
         "\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"{\\rtf1\\ansi\\ansicpg10007 \\'8f\\'f0\\'e8\\'e2\\'e5\\'f2}", "\u041f\u0440\u0438\u0432\u0435\u0442"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset88 A;}}\\f1 \\'fc\\'97d\\'90}", "\u0141\u00f3d\u017a"},
        {"{\\rtf1\\ansi\\ansicpg10029 \\'fc\\'97d\\'90}", "\u0141\u00f3d\u017a"},
        {"{\\rtf1\\mac \\'8e}", "\u00e9"},
        {"{\\rtf1\\ansi\\ansicpg866 \\'8f}", "\u041f"},
        {"{\\rtf1\\ansi\\ansicpg852 \\'a5}", "\u0105"},
        // No table for Mac Greek: the bytes stay visible as Windows-1252,
        // and the code page is named once however often it is used.
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset85 A;}}\\f1 \\'e1 b \\'e1}", "\u00e1 b \u00e1", {10006}},
        {"{\\rtf1\\ansi\\ansicpg10081{\\fonttbl{\\f0 A;}{\\f1\\fcharset84 B;}}\\f0 x\\'e1{\\f1 \\'c7}}",
         "x\u00e1\u00c7",
         {10081, 10004}},
        // A code page declared but not used for any byte is no trouble.
        {"{\\rtf1\\ansi\\ansicpg10006 plain \\u945?}", "plain \u03b1"},
        // The non-breaking and the optional hyphen.
        {"{\\rtf1 well\\_known hy\\-phen}", "well\u2011known hy\u00adphen"},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        readRtf(QString::fromUtf8(c.rtf), doc);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text)) << c.rtf;
        // unreadableCodePages scans the RTF text alone. For fcharset85 it must report 10006 once,
        // however many bytes use it. With \ansicpg10081 and fcharset84, both appear, the
        // document's page first.
        EXPECT_EQ(unreadableCodePages(QString::fromUtf8(c.rtf)), c.unreadable) << c.rtf;
    }
}

TEST(Rtf, WordProcessorFilesReadAsTheyShow)
{
    // \bin6 skips the six characters after its delimiting space, "}{\}x{", so the braces among
    // them do not count; the next two } close \pict and \shppict before B. \bin0 skips none. Among
    // the other cases, a line break between the two bytes of a double-byte character is ignored. A
    // raw non-ASCII character is taken as its Windows-1252 byte and decoded in the document's code
    // page. A blank before a destination's control word is no text, while a blank before an
    // ordinary group's word is.
    const struct {
        const char* rtf;
        const char* text;
    } cases[] = {
        // Binary data skipped by its length, braces and all.
        {"{\\rtf1 A{\\*\\shppict{\\pict\\pngblip\\bin6 }{\\}x{}}B\\par after}", "AB\nafter"},
        {"{\\rtf1 A{\\pict\\bin0 }B}", "AB"},
        // Code pages: the document's, the font's character set, \mac, \pc, \pca.
        {"{\\rtf1\\ansi\\ansicpg1251 \\'c4\\'e0}", "\u0414\u0430"},
        {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset204 Times;}}"
         "\\f1 \\'c4\\'e0 \\f0 \\'c4 {\\f1 \\u1044?}}",
         "\u0414\u0430 \u00c4 \u0414"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset238 A;}}\\f1 \\'b9}", "\u0105"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset161 A;}}\\f1 \\'e1}", "\u03b1"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset162 A;}}\\f1 \\'fe}", "\u015f"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset177 A;}}\\f1 \\'e0}", "\u05d0"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset178 A;}}\\f1 \\'c7}", "\u0627"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset186 A;}}\\f1 \\'e0}", "\u0105"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset163 A;}}\\f1 \\'e0}", "\u00e0"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset222 A;}}\\f1 \\'a1}", "\u0e01"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset128 A;}}\\f1 \\'82\\'a0x\\'82}", "\u3042x\ufffd"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset134 A;}}\\f1 \\'c4\\'e3}", "\u4f60"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset136 A;}}\\f1 \\'a4\\'a4}", "\u4e2d"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset129 A;}}\\f1 \\'c7\n\\'d1}", "\ud55c"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset128 \\'82\\'a0;}}\\f1 x}", "x"},
        {"{\\rtf1\\mac \\'8e}", "\u00e9"},
        {"{\\rtf1\\pc \\'82}", "\u00e9"},
        {"{\\rtf1\\pca \\'d5}", "\u0131"},
        {"{\\rtf1\\ansi\\ansicpg1251 \u00c4}", "\u0414"},
        // Hidden text and hidden paragraphs are left out.
        {"{\\rtf1 shown{\\v hidden} too\\par {\\v note\\par}next\\par\\v tail}", "shown too\nnext"},
        // Nested table cells become tabs, their rows paragraphs; the
        // fallback for readers without nested tables is skipped.
        {"{\\rtf1\\trowd\\cellx4000\\pard\\intbl outer\\par\\itap2 x\\nestcell y\\nestcell"
         "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}{\\nonesttables\\par x y\\par}"
         "\\itap1 tail\\cell\\row after}",
         "outer\nx\ty\t\ntail\t\nafter"},
        // Blanks before a destination's word are no text; others are.
        {"{\\rtf1{ \\fonttbl{\\f0 Arial;}}{  \\colortbl;\\red255\\green0\\blue0;}{ \\*\\generator W;}\\f0 a{ \\b b}}",
         "a b"},
        {"{ \\rtf1 a}", "a"},
        // Nothing after the document's closing brace.
        {"{\\rtf1 a}b", "a"},
        {"{\\rtf1 a}{\\rtf1 b}", "a"},
        // Em, en and quarter-em spaces.
        {"{\\rtf1 a\\emspace b\\enspace c\\qmspace d}", "a\u2003b\u2002c\u2005d"},
    };
    // Each case is read and also round-tripped, so whatever the writer makes of the read text,
    // such as tabs from table cells or special spaces, must read back alike.
    for (const auto& c : cases) {
        QTextDocument doc;
        readRtf(QString::fromUtf8(c.rtf), doc);
        EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(c.text)) << c.rtf;
        expectRoundTrip(doc, c.rtf);
    }
}

TEST(Rtf, FormatsOfWordProcessors)
{
    QTextDocument doc;
    // The font and colour tables start with a blank before their word; \pntext holds a bullet and
    // tab, and \pn\pnlvlblt marks a bulleted paragraph.
    readRtf(QStringLiteral("{\\rtf1{ \\fonttbl{\\f0 Arial;}}{ \\colortbl;\\red255\\green0\\blue0;}\\f0\\cf1 "
                           "{\\caps heading} text\\par"
                           "{\\pntext\\'b7\\tab}{\\*\\pn\\pnlvlblt}\\fi-200\\li200 item\\par}"),
            doc);
    // "item" appears without its bullet or tab, so the \pntext group contributes no text.
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("heading text\nitem"));
    EXPECT_EQ(formatOf(doc, QStringLiteral("heading")).fontCapitalization(), QFont::AllUppercase);
    EXPECT_EQ(formatOf(doc, QStringLiteral(" text")).fontCapitalization(), QFont::MixedCase);
    EXPECT_EQ(family(formatOf(doc, QStringLiteral("heading"))), QStringLiteral("Arial"));
    EXPECT_EQ(formatOf(doc, QStringLiteral("heading")).foreground().color(), QColor(255, 0, 0));
    const QTextBlock item = blockOf(doc, QStringLiteral("item"));
    EXPECT_TRUE(item.textList());
    // \li200 is in twips and must read back as 200/15, i.e. 15 twips per unit of margin; the
    // \fi-200 indent is not checked here.
    EXPECT_DOUBLE_EQ(item.blockFormat().leftMargin(), 200 / 15.0);
    expectRoundTrip(doc, "caps and a bullet under 360 twips");
    // Written out, the bullet paragraph keeps \li200 but its first-line indent comes out as
    // \fi-360.
    EXPECT_TRUE(writeRtf(doc).contains(QStringLiteral("\\fi-360\\li200 "))) << writeRtf(doc).toStdString();

    // Every underline style underlines; \ulc (its colour) does not.
    for (const char* style :
         {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth", "ulthd", "ulthdash",
          "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw", "ulwave"}) {
        QTextDocument underlined;
        readRtf(QStringLiteral("{\\rtf1 \\%1 x\\ulnone y}").arg(QLatin1StringView(style)), underlined);
        EXPECT_TRUE(formatOf(underlined, QStringLiteral("x")).fontUnderline()) << style;
        EXPECT_FALSE(formatOf(underlined, QStringLiteral("y")).fontUnderline()) << style;
        expectRoundTrip(underlined, style);
    }
    QTextDocument coloured;
    readRtf(QStringLiteral("{\\rtf1 \\ulc1 x}"), coloured);
    EXPECT_FALSE(formatOf(coloured, QStringLiteral("x")).fontUnderline());
}

TEST(Rtf, DestinationsCloseWithTheirGroupAtAnyDepth)
{
    // Depths just below, at and above 256, and far beyond, each around an ignorable destination, a
    // font table and a bold group.
    for (const int depth : {255, 256, 257, 2700, 100000}) {
        QTextDocument doc;
        // After the \* htmltag group and the font table close, reading must return to ordinary
        // text at the same depth, so b, c and d are text and bold ends with its group.
        readRtf(nested(depth, QStringLiteral("{\\*\\htmltag <p>}b{\\fonttbl{\\f9 X;}}{\\b c}d")), doc);
        // The destinations add nothing: "a", then b, c and d, then " z" give "abcd z".
        EXPECT_EQ(doc.toPlainText(), QStringLiteral("abcd z")) << depth;
        EXPECT_EQ(formatOf(doc, QStringLiteral("c")).fontWeight(), QFont::Bold) << depth;
        EXPECT_EQ(formatOf(doc, QStringLiteral("d z")).fontWeight(), QFont::Normal) << depth;
    }
}

TEST(Rtf, LargeLettersReadInLinearTime)
{
#ifdef NDEBUG
    constexpr double ReadingLimitMs = 1000;
#else
    // Unoptimised and sanitized code runs several times slower; a reading
    // that grew with the square of the fonts would still take minutes.
    constexpr double ReadingLimitMs = 15000;
#endif
    // The font table alternates fcharset 0 and 204 over 50,000 fonts, then the body switches font
    // before each \'c4 byte. The switches use numbers 1 to 50,000, so the last names no font in
    // the table.
    constexpr int Fonts = 50000;
    QString manyFonts = QStringLiteral("{\\rtf1\\ansi{\\fonttbl");
    for (int i = 0; i < Fonts; ++i)
        manyFonts += QStringLiteral("{\\f%1\\fcharset%2 Font %1;}").arg(i).arg(i % 2 ? 204 : 0);
    manyFonts += QLatin1Char('}');
    for (int i = 0; i < Fonts; ++i)
        manyFonts += QStringLiteral("\\f%1 \\'c4 ").arg(i + 1);
    manyFonts += QLatin1Char('}');

    // The second input holds 100,000 closed groups around an ignorable destination and a letter.
    const QString deep = nested(100000, QStringLiteral("{\\*\\htmltag x}b"));

    for (const auto& [name, rtf] : {std::pair{"50,000 fonts", manyFonts}, std::pair{"100,000 nested groups", deep}}) {
        // Processor time, which other programs on the machine do not stretch.
        QElapsedTimer timer;
        timer.start();
        // Both clocks start together; only the processor time from clock() is held to the limit,
        // while the elapsed time is only printed.
        const std::clock_t start = std::clock();
        QTextDocument doc;
        readRtf(rtf, doc);
        // Converts clock ticks to milliseconds; 250,000 ticks at a CLOCKS_PER_SEC of 1,000,000
        // give 250 ms.
        const double ms = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        std::printf("reading a letter with %s: %.0f ms of processor time (%lld ms elapsed)\n", name, ms,
                    static_cast<long long>(timer.elapsed()));
        EXPECT_LT(ms, ReadingLimitMs) << name;
        // Some text must come out, so a reader that stopped early cannot pass on speed alone.
        EXPECT_FALSE(doc.toPlainText().isEmpty());
    }
}
