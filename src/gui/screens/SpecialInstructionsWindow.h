#pragma once

#include <QDialog>

class QPlainTextEdit;

// The special instructions window of the schedules screen (frmSpecialInst):
// the notes on Schedules A and B, read-only, and "OK" back to the schedules.
class SpecialInstructionsWindow : public QDialog {
    Q_OBJECT

public:
    explicit SpecialInstructionsWindow(QWidget* parent = nullptr);

    // Shows the window near the top left corner of the main window.
    void showInside(QWidget* mainWindow);
    QString shownText() const;

Q_SIGNALS:
    void okPressed();

private:
    QPlainTextEdit* m_text = nullptr;
};
