/*
 * Tests the job layer that turns a PrintSelection into the list of pages for one copy and then
 * runs the form routines copy by copy. pagesOfCopy is checked for each selection mode. RunPrintJob
 * is checked for collation, cancelling, zero copies, letters that cannot print and a printer that
 * keeps failing, using a progress object that records every line it is told. proposedPdfPath is
 * checked for how it names a PDF after the client file or the business name.
 */
#include "document/PrintJob.h"
#include "../support/ScriptedInteraction.h"
#include "model/ReturnFields.h"
#include "print/RecordingSurface.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Records each progress line in order. When a line equals cancelAfter it sets cancel, which the
// job reads through cancelRequested, so a cancel can be scripted to arrive just as a named page is
// reported.
class RecordedProgress : public PrintProgress {
public:
    void beginCopy(const QString& name, int copy) override
    {
        // Copy headers read "<name> / Copy n", with n counted from 1.
        lines << name + QStringLiteral(" / Copy ") + QString::number(copy);
    }
    void printing(const QString& line) override
    {
        lines << line;
        if (line == cancelAfter)
            cancel = true;
    }
    bool cancelRequested() override { return cancel; }

    QStringList lines;
    QString cancelAfter;
    bool cancel = false;
};

// Builds a SelectedPages selection from ticked pages; pagesOfCopy does not depend on the order
// given here.
PrintSelection selected(QList<PrintPage> pages)
{
    PrintSelection s;
    s.mode = PrintSelection::Mode::SelectedPages;
    s.selected = std::move(pages);
    return s;
}

} // namespace

TEST(PrintJobTest, PagesOfACopy)
{
    using P = PrintPage;
    // A default selection prints page 1, page 2, schedules and the voucher; prep notes are
    // appended after them only when includePrepNotes is set.
    PrintSelection all;
    EXPECT_EQ(pagesOfCopy(all), (QList<P>{P::Page1, P::Page2, P::Schedules, P::PaymentVoucher}));
    all.includePrepNotes = true;
    EXPECT_EQ(pagesOfCopy(all), (QList<P>{P::Page1, P::Page2, P::Schedules, P::PaymentVoucher, P::PrepNotes}));

    PrintSelection current;
    current.mode = PrintSelection::Mode::CurrentPage;
    // In CurrentPage mode the screen tag picks a single page, and the letters tag gives no page at
    // all.
    const struct {
        const char* tag;
        QList<P> pages;
    } tags[] = {{"page1", {P::Page1}},
                {"page2", {P::Page2}},
                {"schedules", {P::Schedules}},
                {"extension", {P::Extension}},
                {"general notes", {P::PrepNotes}},
                {"letters", {}}};
    for (const auto& t : tags) {
        current.currentScreenTag = QLatin1String(t.tag);
        EXPECT_EQ(pagesOfCopy(current), t.pages) << t.tag;
    }

    // Ticked boxes print in the job's order, whatever order they were given in.
    EXPECT_EQ(pagesOfCopy(selected({P::PaymentVoucher, P::Page1})), (QList<P>{P::Page1, P::PaymentVoucher}));
    // In the job's order the payment voucher comes last, after both letters.
    EXPECT_EQ(pagesOfCopy(selected({P::BillingLetter, P::PaymentVoucher, P::FormLetter, P::PrepNotes, P::Extension,
                                    P::Schedules, P::Page2, P::Page1})),
              (QList<P>{P::Page1, P::Page2, P::Schedules, P::Extension, P::PrepNotes, P::FormLetter, P::BillingLetter,
                        P::PaymentVoucher}));
    PrintSelection none;
    none.mode = PrintSelection::Mode::None;
    EXPECT_TRUE(pagesOfCopy(none).isEmpty());
}

TEST(PrintJobTest, CopiesAreCollatedAndCancelStopsBeforeTheNextPage)
{
    ReturnFields f;
    f.setText(Field::Page1_txtName, QStringLiteral("Acme"));
    PrintSelection selection = selected({PrintPage::PaymentVoucher, PrintPage::Page1});
    // Two copies of two pages each: every copy prints all its pages before the next copy begins.
    selection.copies = 2;
    {
        RecordingSurface s;
        ScriptedInteraction ui;
        RecordedProgress progress;
        const PrintJobResult result = RunPrintJob(s, f, selection, ui, progress);
        EXPECT_EQ(progress.lines, (QStringList{"Acme / Copy 1", "Printing Page 1", "Printing Payment Voucher",
                                               "Acme / Copy 2", "Printing Page 1", "Printing Payment Voucher"}));
        // Two copies of two pages give four sheets. The voucher's caption first appears on sheet
        // index 1, so the first copy's voucher follows its own page 1 rather than both page 1s.
        EXPECT_EQ(result.pages, 4);
        EXPECT_FALSE(result.failed);
        EXPECT_EQ(s.pageCount(), 4);
        EXPECT_EQ(s.findText(QStringLiteral("Payment Voucher"))->page, 1);
    }
    {
        RecordingSurface s;
        ScriptedInteraction ui;
        RecordedProgress progress;
        // Cancel is raised while page 2's line is reported. Page 2 still prints, and the check
        // before schedules stops the job, leaving two sheets.
        progress.cancelAfter = QStringLiteral("Printing Page 2");
        const PrintJobResult result = RunPrintJob(s, f, PrintSelection(), ui, progress);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(progress.lines, (QStringList{"Acme / Copy 1", "Printing Page 1", "Printing Page 2"}));
        EXPECT_EQ(s.pageCount(), 2);
    }
    {
        RecordingSurface s;
        ScriptedInteraction ui;
        RecordedProgress progress;
        // Zero copies print nothing and report no progress, not even a copy header.
        selection.copies = 0;
        EXPECT_EQ(RunPrintJob(s, f, selection, ui, progress).pages, 0);
        EXPECT_TRUE(progress.lines.isEmpty());
        EXPECT_EQ(s.pageCount(), 0);
    }
}

TEST(PrintJobTest, LettersAreToldNotPrintableAndLeaveNoEmptySheet)
{
    RecordingSurface s;
    ScriptedInteraction ui;
    RecordedProgress progress;
    // The form letter cannot be printed: one message names it, it leaves no sheet, and the job
    // does not count as failed. Page 1 and the voucher still give two sheets.
    const PrintJobResult result =
        RunPrintJob(s, ReturnFields(), selected({PrintPage::FormLetter, PrintPage::Page1, PrintPage::PaymentVoucher}),
                    ui, progress);
    EXPECT_FALSE(result.failed);
    EXPECT_EQ(s.pageCount(), 2);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.shown()[0].question.text.contains(QStringLiteral("form letter")));
}

TEST(PrintJobTest, AFailedPageStillGetsItsNewPageAndTheJobGoesOn)
{
    RecordingSurface s;
    // From the fourth drawing call on, every call fails. The job still ends every page and counts
    // all four, while result.failed records the error.
    s.failAfter(3);
    ScriptedInteraction ui;
    RecordedProgress progress;
    const PrintJobResult result = RunPrintJob(s, ReturnFields(), PrintSelection(), ui, progress);
    EXPECT_TRUE(result.failed);
    EXPECT_EQ(result.pages, 4);
    // The printer stays down: every page tells its own failure, the voucher last.
    ASSERT_GE(ui.shown().size(), 3u);
    EXPECT_TRUE(ui.shown().front().question.text.endsWith(QStringLiteral("printing Page 1.")));
    EXPECT_TRUE(ui.shown().back().question.text.endsWith(QStringLiteral("printing the payment voucher.")));
}

TEST(PrintJobTest, ThePdfProposedIsNamedAfterTheClient)
{
    // Each case gives the client file's path, the business name, the folder last used and the path
    // proposed.
    const struct {
        const char* clientFile;
        const char* businessName;
        const char* lastFolder;
        const char* proposed;
    } cases[] = {
        {"/clients/ACME.D16", "Acme Supply", "/pdfs", "/clients/ACME.pdf"},
        {"/clients/acme.co.D16", "", "", "/clients/acme.co.pdf"},
        // A return never saved: its business name, in the folder last used.
        {"", "Acme Supply", "/pdfs", "/pdfs/Acme Supply.pdf"},
        {"", "A/B: \"Co\"?", "/pdfs", "/pdfs/A B Co.pdf"},
        {"", "  ", "/pdfs", "/pdfs/Untitled.pdf"},
        {"", "..", "/pdfs", "/pdfs/Untitled.pdf"},
    };
    // A saved return keeps its folder and base name with only the last suffix swapped, so
    // "acme.co.D16" gives "acme.co.pdf". An unsaved return uses the business name, with characters
    // unfit for file names removed or turned to spaces, and a blank or ".." name becomes Untitled.
    for (const auto& c : cases)
        EXPECT_EQ(proposedPdfPath(QString::fromUtf8(c.clientFile), QString::fromUtf8(c.businessName),
                                  QString::fromUtf8(c.lastFolder)),
                  QString::fromUtf8(c.proposed))
            << c.clientFile << '|' << c.businessName;
    // With neither a client file nor a last folder, the PDF is proposed in the home directory.
    EXPECT_EQ(proposedPdfPath({}, QStringLiteral("Acme"), {}), QDir::homePath() + QStringLiteral("/Acme.pdf"));
}
