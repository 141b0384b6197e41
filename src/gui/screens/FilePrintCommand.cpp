/*
 * Opens the print dialog either for the open client or for a batch of files, handing both the same
 * lazily made printer, so a printer setup chosen during one print carries over to the next. The
 * letter printer is passed on each time, and the review only to the single-client dialog.
 */
#include "gui/screens/FilePrintCommand.h"

#include <QPageSize>
#include <QPrinter>

FilePrintCommand::FilePrintCommand(ClientReturn& clientReturn, Interaction& ui, QWidget* window, LetterPrinter letters)
    : m_return(clientReturn), m_ui(ui), m_window(window), m_letters(std::move(letters))
{
}

FilePrintCommand::~FilePrintCommand() = default;

QPrinter& FilePrintCommand::printer()
{
    // Made on the first call only; later calls return the same object, keeping whatever setup a
    // dialog applied to it.
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // The forms are drawn for US letter sheets.
        m_printer->setPageSize(QPageSize(QPageSize::Letter));
    }
    return *m_printer;
}

void FilePrintCommand::open(const QString& currentScreenTag)
{
    PrintDialog dialog(m_return, m_ui, printer(), currentScreenTag, m_window);
    dialog.setLetterPrinter(m_letters);
    dialog.setReview(m_review);
    dialog.exec();
}

std::optional<BatchRun::Summary> FilePrintCommand::openBatch(const QStringList& files, const QString& letterFolder)
{
    PrintDialog dialog(m_return, m_ui, printer(), QString(), m_window);
    dialog.setLetterPrinter(m_letters);
    dialog.setBatch({files, letterFolder});
    dialog.exec();
    // Read after exec returns, while the dialog still holds the run's result.
    return dialog.batchSummary();
}
