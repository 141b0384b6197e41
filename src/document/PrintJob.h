#pragma once

#include <QList>
#include <QString>
#include <functional>

class Interaction;
class PrintSurface;
class ReturnFields;

// The pages a print job can print, in the order "Print Selected Pages"
// prints them.
enum class PrintPage { Page1, Page2, Schedules, Extension, PrepNotes, FormLetter, BillingLetter, PaymentVoucher };

// What the print dialog asks for.
struct PrintSelection {
    enum class Mode { None, AllPages, CurrentPage, SelectedPages };
    Mode mode = Mode::AllPages;
    // "Include Prep Notes", with all pages.
    bool includePrepNotes = false;
    // The tag of the entry screen in front, with the current page: "page1",
    // "page2", "schedules", "extension" or "general notes".
    QString currentScreenTag;
    // The ticked page boxes, with selected pages; their order does not matter.
    QList<PrintPage> selected;
    int copies = 1;
};

// The pages of one copy, in printing order.
QList<PrintPage> pagesOfCopy(const PrintSelection& selection);
// "Printing Page 1", "Printing Schedules", ...
QString statusLine(PrintPage page);

// The PDF file a client's job proposes: the client file's name with ".pdf",
// beside it; for a return never saved, the business name (or "Untitled") in
// `lastFolder`, the folder of the last PDF written.
QString proposedPdfPath(const QString& clientFilePath, const QString& businessName, const QString& lastFolder);

// Where the job shows its progress and learns of a cancel.
class PrintProgress {
public:
    virtual ~PrintProgress() = default;
    // A copy starts: the business name, then "Copy " and the number.
    virtual void beginCopy(const QString& businessName, int copy) = 0;
    // The status line of the page about to print.
    virtual void printing(const QString& statusLine) = 0;
    // True once the user has asked to stop; asked before every page, after
    // pending events have run.
    virtual bool cancelRequested() = 0;
};

// Prints one of the two letters; true when it drew on the surface.
using LetterPrinter = std::function<bool(PrintSurface&, PrintPage letter, const ReturnFields&, Interaction&)>;
// The letter printer of this version: it tells that letters cannot be
// printed yet and draws nothing.
bool lettersNotPrintable(PrintSurface& surface, PrintPage letter, const ReturnFields& fields, Interaction& ui);

struct PrintJobResult {
    int pages = 0;          // pages handed to their routines
    bool failed = false;    // a page routine reported a failure
    bool cancelled = false; // stopped by the user before a page
};

// Prints the selection for the return, copy after copy (collated), each page
// followed by a new page. The caller ends the document: a batch prints
// several returns into one document.
PrintJobResult RunPrintJob(PrintSurface& surface, const ReturnFields& fields, const PrintSelection& selection,
                           Interaction& ui, PrintProgress& progress,
                           const LetterPrinter& letters = lettersNotPrintable);
