#pragma once

#include "document/PrintJob.h"

#include <QStringList>
#include <QWidget>

class QPushButton;

// The status window of a print job ("Printing Status"): the business name,
// the copy and a line per page, with a Cancel button the job looks at before
// every page.
class PrintStatusWindow : public QWidget, public PrintProgress {
    Q_OBJECT

public:
    explicit PrintStatusWindow(QWidget* parent = nullptr);

    void beginCopy(const QString& businessName, int copy) override;
    void printing(const QString& statusLine) override;
    bool cancelRequested() override { return m_cancelRequested; }

    // The lines shown, top to bottom, empty lines included.
    QStringList lines() const;
    QPushButton* cancelButton() const { return m_cancel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Line {
        QString text;
        bool centred = false;
    };
    void add(const QString& text, bool centred = false);

    QList<Line> m_lines;
    QPushButton* m_cancel;
    bool m_cancelRequested = false;
};
