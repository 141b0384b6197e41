#pragma once

#include "document/PrintJob.h"
#include "gui/screens/PrintDialog.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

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
    // Shows the dialog for a batch: every file is opened into the return with
    // `openFile` and printed with the options chosen.
    void openBatch(const QStringList& files, std::function<bool(const QString& path)> openFile);

private:
    ClientReturn& m_return;
    Interaction& m_ui;
    QWidget* m_window;
    std::unique_ptr<QPrinter> m_printer;
    LetterPrinter m_letters;
    PrintDialog::Review m_review;
};
