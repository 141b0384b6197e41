/*
 * Runs varno-cli print as a child process and reads the resulting PDF back with poppler's tools.
 * pdftotext gives each word's position, pdfinfo the page count and pdffonts the fonts; pdftoppm
 * renders a page that zbarimg then scans for its barcode. words() turns pdftotext's boxes into
 * millimetres per page, and find() picks the occurrence of a text nearest to an expected spot. The
 * tests check form placement at two printable margins, barcode contents and fonts, then batches,
 * copies and exit codes for failures and wrong calls.
 */
#include "../support/TestPaths.h"
#include "print/FormIdNumber.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

// varno-cli print end to end: the PDF's words read back with their positions
// (poppler's pdftotext) and its barcodes decoded from a rendered page (zbar).

namespace {

// exitCode stays -1 until a run fills it in; standard output is kept as bytes, standard error is
// decoded as UTF-8.
struct ProgramRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// Waits up to 60 s. A timeout records a failure but still returns whatever was read.
ProgramRun run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    EXPECT_TRUE(p.waitForFinished(60000)) << program.toStdString();
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

ProgramRun printCli(const QStringList& arguments)
{
    return run(QStringLiteral(VARNO_CLI_PATH), QStringList{QStringLiteral("print")} + arguments);
}

struct Word {
    int page = 0; // from 1
    double x = 0; // left, mm from the sheet's left edge
    double y = 0; // top, mm from the sheet's top edge
    QString text;
};

std::vector<Word> words(const QString& pdf)
{
    // The "-" argument makes pdftotext write its boxes to standard output.
    const ProgramRun r = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<Word> found;
    // The "<page " alternative matches each page opening so pages can be counted. The other
    // alternative captures a word's xMin, yMin and text, all given in points.
    static const QRegularExpression element(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    int page = 0;
    for (auto it = element.globalMatch(QString::fromUtf8(r.out)); it.hasNext();) {
        const auto m = it.next();
        // The counter starts at 0 and goes up at each page opening, so words on the first page get
        // page 1.
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        // 72 points make 25.4 mm, so 72 pt becomes 25.4 mm and 1 pt about 0.353 mm.
        const double pointsToMm = 25.4 / 72;
        found.push_back({page, m.captured(1).toDouble() * pointsToMm, m.captured(2).toDouble() * pointsToMm,
                         m.captured(3).replace(QLatin1String("&quot;"), QLatin1String("\""))});
    }
    return found;
}

// The word of that text on the page nearest to (x, y).
std::optional<Word> find(const std::vector<Word>& all, int page, const QString& text, double x = 0, double y = 0)
{
    // With the default 0, 0 the occurrence nearest the top-left corner wins. The result is empty
    // when the page has no such word.
    std::optional<Word> nearest;
    for (const Word& w : all)
        if (w.page == page && w.text == text &&
            (!nearest || std::hypot(w.x - x, w.y - y) < std::hypot(nearest->x - x, nearest->y - y)))
            nearest = w;
    return nearest;
}

int pageCount(const QString& pdf)
{
    const ProgramRun r = run(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    // With no "Pages:" line the capture is empty and toInt gives 0.
    return pages.match(QString::fromUtf8(r.out)).captured(1).toInt();
}

QString decodedBarcode(const QString& pdf, int page, const QString& folder)
{
    // With -singlefile, pdftoppm writes prefix.png with no page number, so every call reuses the
    // same image file.
    const QString prefix = folder + QStringLiteral("/page");
    const QString p = QString::number(page);
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-f"), p, QStringLiteral("-l"), p,
         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    // zbarimg -q prints type:data, e.g. CODE-39: followed by the number; trimmed() drops the
    // newline.
    return QString::fromUtf8(
               run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), prefix + QStringLiteral(".png")}).out)
        .trimmed();
}

} // namespace

TEST(PrintCli, FormsStandWhereTheyBelongWithOrWithoutAPrintableMarginAndTheirBarcodesScan)
{
    QTemporaryDir dir;
    const QString fixture = testData(QStringLiteral("printed-return.D16"));
    // The same expected positions hold at a 0 mm and a 6.35 mm printable margin, so the forms
    // stand at the same place on the sheet either way.
    for (const char* margin : {"0", "6.35"}) {
        SCOPED_TRACE(margin);
        const QString pdf = dir.filePath(QStringLiteral("forms.pdf"));
        // Pages are asked for as voucher, page2, page1, yet the checks find page 1 of the return
        // first and the voucher last. The PDF's order therefore does not follow the order given.
        const ProgramRun r = printCli({fixture, QStringLiteral("--pdf"), pdf, QStringLiteral("--pages"),
                                       QStringLiteral("voucher,page2,page1"), QStringLiteral("--printable-margin"),
                                       QLatin1String(margin)});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        ASSERT_EQ(pageCount(pdf), 3);
        const std::vector<Word> all = words(pdf);
        const struct {
            int page;
            const char* text;
            double x;
            double y;
        } expected[] = {
            {1, "ACME", 18, 60},
            {1, "VENDOR", 140, 35.1},
            {1, "Statement", 53.5, 149.5},
            // " 225000.00": its leading blank is one Courier character wide.
            {1, "Rev.", 38.5, 270},
            {2, "TAX", 32.67, 115.17},
            {2, "225000.00", 160.4 + 2.54, 94},
            {3, "WASHINGTON", 15.5, 247.2},
            {3, "Instructions", 15.5, 19.33},
        };
        // Positions may be off by 0.3 mm across and 0.5 mm down.
        for (const auto& e : expected) {
            const auto w = find(all, e.page, QLatin1String(e.text), e.x, e.y);
            ASSERT_TRUE(w) << e.text;
            EXPECT_NEAR(w->x, e.x, 0.3) << e.text;
            EXPECT_NEAR(w->y, e.y, 0.5) << e.text;
        }
        EXPECT_EQ(decodedBarcode(pdf, 1, dir.path()), QStringLiteral("CODE-39:") + FormIdNumber(FormPage::ReturnPage1));
        EXPECT_EQ(decodedBarcode(pdf, 2, dir.path()), QStringLiteral("CODE-39:") + FormIdNumber(FormPage::ReturnPage2));
        EXPECT_EQ(decodedBarcode(pdf, 3, dir.path()),
                  QStringLiteral("CODE-39:") + FormIdNumber(FormPage::PaymentVoucher));
    }
    // The fonts are checked in the PDF left by the last pass, the one with the 6.35 mm margin.
    const ProgramRun fonts = run(QStringLiteral("pdffonts"), {dir.filePath(QStringLiteral("forms.pdf"))});
    EXPECT_TRUE(fonts.out.contains("LiberationSans"));
    EXPECT_TRUE(fonts.out.contains("LiberationMono"));
}

TEST(PrintCli, BatchOfFilesCopiesAndFailures)
{
    QTemporaryDir dir;
    const QString fixture = testData(QStringLiteral("printed-return.D16"));
    const QString pdf = dir.filePath(QStringLiteral("batch.pdf"));

    // A missing file is told and skipped; the others print, two collated
    // copies each; the fixture's empty form letter prints nothing.
    ProgramRun r = printCli({fixture, dir.filePath(QStringLiteral("missing.D16")), fixture, QStringLiteral("--pdf"),
                             pdf, QStringLiteral("--pages"), QStringLiteral("voucher,form-letter,page1"),
                             QStringLiteral("--copies"), QStringLiteral("2")});
    // Exit code 1 because one of the three files could not be printed.
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(r.err.contains(QStringLiteral("form letter")));
    // Each line of the message names the file it is about.
    const QString missing = dir.filePath(QStringLiteral("missing.D16"));
    const QStringList told = r.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(told.size(), 2) << r.err.toStdString();
    // Every line except the last starts with the missing file's path.
    for (const QString& line : told.mid(0, told.size() - 1))
        EXPECT_TRUE(line.startsWith(missing + QStringLiteral(": "))) << line.toStdString();
    EXPECT_EQ(told.last(), QStringLiteral("varno-cli: %1 was not printed").arg(missing));
    // Two files, each printed twice, each copy a page 1 and a voucher, give 2 × 2 × 2 = 8 pages.
    // Collated, odd pages are page 1 (Property) and even pages the voucher.
    ASSERT_EQ(pageCount(pdf), 8);
    const std::vector<Word> all = words(pdf);
    for (int page = 1; page <= 8; ++page)
        EXPECT_TRUE(find(all, page, page % 2 ? QStringLiteral("Property") : QStringLiteral("Voucher"))) << page;

    // Nothing to print: no PDF, and an old one is left as it was.
    r = printCli({fixture, QStringLiteral("--pdf"), pdf, QStringLiteral("--copies"), QStringLiteral("0")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(pageCount(pdf), 8);

    // A PDF into a folder that does not exist: one line names the folder,
    // and nothing is left behind.
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder"));
    const QString unwritable = missingFolder + QStringLiteral("/out.pdf");
    r = printCli({fixture, QStringLiteral("--pdf"), unwritable});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("varno-cli: %1: the folder %2 does not exist; nothing was printed\n")
                                   .arg(unwritable, missingFolder)))
        << r.err.toStdString();
    // Exactly one line carries the program's prefix.
    EXPECT_EQ(r.err.count(QStringLiteral("varno-cli:")), 1) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("Print Error")));
    EXPECT_FALSE(QFile::exists(unwritable));

    // Wrong calls.
    for (const QStringList& wrong : {QStringList{fixture}, QStringList{fixture, "--pdf", pdf, "--pages", "page3"},
                                     QStringList{fixture, "--pdf", pdf, "--copies", "-1"}, QStringList{"--pdf", pdf}})
        EXPECT_EQ(printCli(wrong).exitCode, 2) << wrong.join(' ').toStdString();
}
