/*
 * Turns a print dialog's selection into the ordered pages of one copy and prints them onto a
 * PrintSurface, copy after copy. pagesOfCopy fixes the page list once; RunPrintJob then loops over
 * copies and pages, letting pending events run and asking the PrintProgress about a cancel before
 * each page, reporting a status line, and handing the page to its form routine through printOne.
 * Letters go to the LetterPrinter passed in. The job starts a new page after each one but never
 * ends the document.
 */
#include "document/PrintJob.h"

#include "model/Interaction.h"
#include "model/ReturnFields.h"
#include "print/PrintForms.h"
#include "print/PrintSurface.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>

namespace {

// Ticked boxes print in this fixed order, whatever order the selection lists them in.
constexpr std::array SelectionOrder{PrintPage::Page1,         PrintPage::Page2,         PrintPage::Schedules,
                                    PrintPage::Extension,     PrintPage::PrepNotes,     PrintPage::FormLetter,
                                    PrintPage::BillingLetter, PrintPage::PaymentVoucher};

// Maps the front screen's tag to its page; any other tag, including an empty one, gives no pages,
// so nothing prints. The letters and the voucher have no tag here.
QList<PrintPage> currentPage(const QString& tag)
{
    if (tag == QStringLiteral("page1"))
        return {PrintPage::Page1};
    if (tag == QStringLiteral("page2"))
        return {PrintPage::Page2};
    if (tag == QStringLiteral("schedules"))
        return {PrintPage::Schedules};
    if (tag == QStringLiteral("extension"))
        return {PrintPage::Extension};
    if (tag == QStringLiteral("general notes"))
        return {PrintPage::PrepNotes};
    return {};
}

// False when the page routine reports a failure; letters always count as printed here, whatever
// the letter printer returns.
bool printOne(PrintSurface& s, PrintPage page, const ReturnFields& f, Interaction& ui, const LetterPrinter& letters)
{
    switch (page) {
    case PrintPage::Page1: return PrintReturnPage1(s, f, ui);
    case PrintPage::Page2: return PrintReturnPage2(s, f, ui);
    case PrintPage::Schedules: return PrintSchedules(s, f, ui);
    // The extension is two sheets with their own break between them; both are printed even if the
    // worksheet fails, and the page fails if either did.
    case PrintPage::Extension: {
        const bool worksheet = PrintExtensionWorksheet(s, f, ui);
        s.newPage();
        const bool instructions = PrintExtensionInstructions(s, f, ui);
        return worksheet && instructions;
    }
    case PrintPage::PrepNotes: return PrintPrepNotes(s, f, ui);
    case PrintPage::FormLetter:
    case PrintPage::BillingLetter: letters(s, page, f, ui); return true;
    case PrintPage::PaymentVoucher: return PrintPaymentVoucher(s, f, ui);
    }
    return true;
}

} // namespace

QList<PrintPage> pagesOfCopy(const PrintSelection& selection)
{
    switch (selection.mode) {
    case PrintSelection::Mode::None: return {};
    case PrintSelection::Mode::AllPages: {
        // All pages means pages 1 and 2, the schedules and the voucher; the extension and letters
        // are never part of it, and prep notes are appended last only when asked for.
        QList<PrintPage> pages{PrintPage::Page1, PrintPage::Page2, PrintPage::Schedules, PrintPage::PaymentVoucher};
        if (selection.includePrepNotes)
            pages.append(PrintPage::PrepNotes);
        return pages;
    }
    case PrintSelection::Mode::CurrentPage: return currentPage(selection.currentScreenTag);
    case PrintSelection::Mode::SelectedPages: {
        QList<PrintPage> pages;
        // Walking SelectionOrder instead of selection.selected sorts the pages and drops
        // duplicates: {Schedules, Page1, Page1} prints Page1, then Schedules.
        for (PrintPage page : SelectionOrder)
            if (selection.selected.contains(page))
                pages.append(page);
        return pages;
    }
    }
    // Reached only for a mode value outside the enumerators.
    return {};
}

QString proposedPdfPath(const QString& clientFilePath, const QString& businessName, const QString& lastFolder)
{
    // A saved return's PDF goes beside it: "C:/Clients/Smith.2012.ret" gives
    // "C:/Clients/Smith.2012.pdf", since completeBaseName keeps everything before the last dot.
    if (!clientFilePath.isEmpty()) {
        const QFileInfo client(clientFilePath);
        return client.dir().filePath(client.completeBaseName() + QStringLiteral(".pdf"));
    }
    // A business name can hold characters no file name may.
    QString name = businessName;
    // Forbidden characters and control characters become spaces, and simplified then trims and
    // collapses the runs: "A/B: C" becomes "A B C".
    static const QRegularExpression notInNames(QStringLiteral("[\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(notInNames, QStringLiteral(" "));
    name = name.simplified();
    // Leading dots are removed so the proposed name never starts with a dot.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // A name made only of forbidden characters, blanks or dots falls back to "Untitled".
    if (name.isEmpty())
        name = QStringLiteral("Untitled");
    // With no last folder the PDF is proposed in the home folder.
    return QDir(lastFolder.isEmpty() ? QDir::homePath() : lastFolder).filePath(name + QStringLiteral(".pdf"));
}

QString statusLine(PrintPage page)
{
    switch (page) {
    case PrintPage::Page1: return QStringLiteral("Printing Page 1");
    case PrintPage::Page2: return QStringLiteral("Printing Page 2");
    case PrintPage::Schedules: return QStringLiteral("Printing Schedules");
    case PrintPage::Extension: return QStringLiteral("Printing Extension");
    case PrintPage::PrepNotes: return QStringLiteral("Printing Prep Notes");
    case PrintPage::FormLetter: return QStringLiteral("Printing Form Letter");
    case PrintPage::BillingLetter: return QStringLiteral("Printing Billing Letter");
    case PrintPage::PaymentVoucher: return QStringLiteral("Printing Payment Voucher");
    }
    return {};
}

// The default LetterPrinter: it draws nothing and returns false. Only FormLetter is named "form
// letter"; any other page is called the billing letter.
bool lettersNotPrintable(PrintSurface&, PrintPage letter, const ReturnFields&, Interaction& ui)
{
    const QString name =
        letter == PrintPage::FormLetter ? QStringLiteral("form letter") : QStringLiteral("billing letter");
    ui.tell(QStringLiteral("The %1 cannot be printed yet; it was left out.").arg(name), QStringLiteral("Print"));
    return false;
}

PrintJobResult RunPrintJob(PrintSurface& surface, const ReturnFields& fields, const PrintSelection& selection,
                           Interaction& ui, PrintProgress& progress, const LetterPrinter& letters)
{
    PrintJobResult result;
    const QList<PrintPage> pages = pagesOfCopy(selection);
    const QString name = fields.text(Field::Page1_txtName);
    // Copies are collated: each copy runs the whole page list before the next starts. A copies
    // count of 0 or less prints nothing and reports zero pages.
    for (int copy = 1; copy <= selection.copies; ++copy) {
        progress.beginCopy(name, copy);
        for (PrintPage page : pages) {
            // Events run before the check so a cancel given since the last page is seen; a cancel
            // stops before the page, leaving earlier pages on the surface and counted in
            // result.pages.
            ui.processEvents();
            if (progress.cancelRequested()) {
                result.cancelled = true;
                return result;
            }
            progress.printing(statusLine(page));
            // A failed page does not stop the job; failed is only set, and the page still counts.
            if (!printOne(surface, page, fields, ui, letters))
                result.failed = true;
            ++result.pages;
            // A page that drew nothing, as a letter not printed, leaves no
            // empty sheet: the break is made by the next drawing.
            surface.newPage();
        }
    }
    return result;
}
