#pragma once

#include "document/BatchRun.h"
#include "document/PrintJob.h"
#include "gui/screens/PrintDialog.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ClientReturn;
class Interaction;
class QPrinter;
class QWidget;

// File > Print: opens "Print Varno" over the main window. The printer chosen
// with "Setup..." is kept for the program's run, so the next print uses it.
class FilePrintCommand {
public:
    FilePrintCommand(ClientReturn& clientReturn, Interaction& ui, QWidget* window,
                     LetterPrinter letters = lettersNotPrintable);
    ~FilePrintCommand();
    FilePrintCommand(const FilePrintCommand&) = delete;
    FilePrintCommand& operator=(const FilePrintCommand&) = delete;

    // The printer of the run, made at its first use: US letter paper, the
    // system's default printer, or Qt's PDF printer when none is installed.
    QPrinter& printer();

    // The review the dialog offers and asks about before printing.
    void setReview(PrintDialog::Review review) { m_review = std::move(review); }

    // Shows the dialog for the open client; `currentScreenTag` names the
    // entry screen in front.
    void open(const QString& currentScreenTag);
    // Shows the dialog for a batch: every file is printed with the options
    // chosen on the batch's worker, which opens the files into a return of
    // its own (with the default letters of `letterFolder`, when set). The
    // summary of the print; nothing when the dialog was left without one.
    std::optional<BatchRun::Summary> openBatch(const QStringList& files, const QString& letterFolder);

private:
    ClientReturn& m_return;
    Interaction& m_ui;
    QWidget* m_window;
    std::unique_ptr<QPrinter> m_printer;
    LetterPrinter m_letters;
    PrintDialog::Review m_review;
};
