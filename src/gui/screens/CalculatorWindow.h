#pragma once

#include "engine/Calculator.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

// "Calculator": a window of its own over the main window that does not block
// it. The window sees every key first; after each key the focus returns to
// "=". Each new window starts with a fresh calculator.
class CalculatorWindow : public QWidget {
    Q_OBJECT

public:
    CalculatorWindow(Interaction& ui, QWidget* parent = nullptr);

    QString display() const;
    // A key by its caption ("7", "X", "CE", "Exit").
    QPushButton* key(const QString& caption) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pressed(const QString& caption);

    Calculator m_calculator;
    QLineEdit* m_readout;
    QPushButton* m_equals = nullptr;
};
