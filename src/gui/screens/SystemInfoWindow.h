#pragma once

#include <QDialog>

class QPlainTextEdit;

// "System Information": what a support call needs, with a button that copies
// it all to the clipboard.
class SystemInfoWindow : public QDialog {
    Q_OBJECT

public:
    SystemInfoWindow(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    void copyToClipboard();

private:
    QPlainTextEdit* m_text;
};
