#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;

// The chosen pages on screen before they are printed: the preview draws
// through the same job as the print, on the printer's paper. "Print" closes
// the window accepted, so the caller prints what was shown.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT

public:
    // `draw` prints the pages on the printer it is given.
    PrintPreviewWindow(QPrinter& printer, std::function<void(QPrinter&)> draw, QWidget* parent = nullptr);

    QPrintPreviewWidget* preview() const { return m_preview; }
    int pageCount() const;

private:
    void showPageNumber();

    std::function<void(QPrinter&)> m_draw;
    QPrintPreviewWidget* m_preview;
    QLabel* m_page;
};
