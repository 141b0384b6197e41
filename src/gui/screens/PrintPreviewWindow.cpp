/*
 * Shows the job's pages on screen in a QPrintPreviewWidget bound to the caller's printer, so the
 * preview lays pages out on that printer's paper and orientation. Whenever the widget asks for
 * pages, the stored draw function runs on the printer the widget hands it, and each change of the
 * preview refreshes the page label. The toolbar's Print closes the dialog accepted and Close
 * rejects it, so the caller prints only on acceptance.
 */
#include "gui/screens/PrintPreviewWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

PrintPreviewWindow::PrintPreviewWindow(QPrinter& printer, std::function<void(QPrinter&)> draw, QWidget* parent)
    : QDialog(parent), m_draw(std::move(draw))
{
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview"));
    // The dialog starts at 760 by 900 and shrinks, side by side, to 90% of the primary screen's
    // free area where that is smaller: on a 1366 by 728 area it becomes 760 by about 655.
    resize(760, 900);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(size().boundedTo(screen->availableGeometry().size() * 0.9));

    m_preview = new QPrintPreviewWidget(&printer, this);
    m_preview->setObjectName(QStringLiteral("PrintPreview"));
    // Each rebuild of the preview emits paintRequested, so the pages are drawn afresh through
    // m_draw every time.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* target) { m_draw(*target); });
    // previewChanged also follows page moves and zooms, so the label tracks the current page, not
    // only the page count.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &PrintPreviewWindow::showPageNumber);

    auto* tools = new QToolBar(this);
    const auto add = [&](const QString& caption, const char* name, auto slot) {
        QAction* action = tools->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(QStringLiteral("Print"), "cmdPrint", &QDialog::accept);
    tools->addSeparator();
    // Pages are numbered from 1, as currentPage returns them; these buttons step one page either
    // way.
    add(QStringLiteral("Previous Page"), "cmdPreviousPage",
        [this] { m_preview->setCurrentPage(m_preview->currentPage() - 1); });
    add(QStringLiteral("Next Page"), "cmdNextPage",
        [this] { m_preview->setCurrentPage(m_preview->currentPage() + 1); });
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("lblPage"));
    m_page->setContentsMargins(8, 0, 8, 0);
    tools->addWidget(m_page);
    tools->addSeparator();
    add(QStringLiteral("Zoom In"), "cmdZoomIn", [this] { m_preview->zoomIn(); });
    add(QStringLiteral("Zoom Out"), "cmdZoomOut", [this] { m_preview->zoomOut(); });
    add(QStringLiteral("Fit Width"), "cmdFitWidth", [this] { m_preview->fitToWidth(); });
    add(QStringLiteral("Whole Page"), "cmdWholePage", [this] { m_preview->fitInView(); });
    tools->addSeparator();
    add(QStringLiteral("Close"), "cmdClose", &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_preview);
    // The window opens with the page fitted to its width.
    m_preview->fitToWidth();
}

int PrintPreviewWindow::pageCount() const
{
    return m_preview->pageCount();
}

void PrintPreviewWindow::showPageNumber()
{
    const int pages = m_preview->pageCount();
    // An empty job shows its own message instead of a page count; otherwise, for example, "Page 2
    // of 5".
    m_page->setText(pages == 0 ? QStringLiteral("Nothing to print")
                               : QStringLiteral("Page %1 of %2").arg(m_preview->currentPage()).arg(pages));
}
