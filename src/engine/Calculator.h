#pragma once

#include <QString>

class Interaction;

// The four-function calculator's keys and display. Typed numbers are kept as
// the display shows them ("12.", "-0.5"); arithmetic converts them to doubles
// and shows a result in its shortest general form with up to 15 significant
// digits ("5", "0.333333333333333").
class Calculator {
public:
    explicit Calculator(Interaction& ui) : m_ui(ui) {}

    const QString& display() const { return m_display; }

    void digit(int d);
    void point();
    // "+", "-", "X", "/" or "=".
    void op(QChar key);
    void percent();
    void clearEntry();
    void clear();

    // The key of a typed character: "0" to "9", "+", "-", "X" (for "*"), "/",
    // "=", "." and "%"; nothing for any other character.
    static QChar keyOfCharacter(QChar typed);
    // Presses the key named by its caption ("7", "+", "X", "CE", ...).
    void press(const QString& caption);

private:
    // What the last key was.
    enum class Input { None, Nums, Neg, Ops, Percent, ClearEntry };

    static double value(const QString& text);
    static QString format(double value);

    Interaction& m_ui;
    QString m_display = QStringLiteral("0.");
    QString m_accumulator = QStringLiteral("0");
    QString m_entryOperand = QStringLiteral("0");
    bool m_decimalEntered = false;
    int m_operandCount = 0;
    Input m_lastInput = Input::None;
    QChar m_pendingOperator = QLatin1Char(' ');
};
