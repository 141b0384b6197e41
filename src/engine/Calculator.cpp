/*
 * Runs the calculator keys as a state machine over text. The display and both operands are
 * strings; m_lastInput and m_operandCount decide what each key does, and arithmetic happens only
 * when op completes a second operand, applying the operator left pending by the previous op. press
 * and keyOfCharacter map captions and typed characters onto the same key methods.
 */
#include "engine/Calculator.h"

#include "model/Interaction.h"

#include <QRegularExpression>

void Calculator::digit(int d)
{
    // After any key other than a digit or point, a digit starts a new number from an empty ".".
    if (m_lastInput != Input::Nums) {
        m_display = QStringLiteral(".");
        m_decimalEntered = false;
    }
    if (m_decimalEntered)
        m_display += QString::number(d);
    else
        m_display = m_display.left(m_display.indexOf(QLatin1Char('.'))) + QString::number(d) + QLatin1Char('.');
    // After a sign key the new number is negative: the display is reset to "." and 5 gives "-5.".
    if (m_lastInput == Input::Neg)
        m_display.prepend(QLatin1Char('-'));
    m_lastInput = Input::Nums;
}

void Calculator::point()
{
    if (m_lastInput == Input::Neg)
        m_display = QStringLiteral("-0.");
    else if (m_lastInput != Input::Nums)
        m_display = QStringLiteral("0.");
    m_decimalEntered = true;
    m_lastInput = Input::Nums;
}

void Calculator::op(QChar key)
{
    const QString typed = m_display;
    // A number typed since the last operator counts as one operand; pressing operators in a row
    // counts it only once.
    if (m_lastInput == Input::Nums)
        ++m_operandCount;
    const bool minus = key == QLatin1Char('-');
    switch (m_operandCount) {
    case 0:
        // A minus before any number is its sign.
        if (minus && m_lastInput != Input::Neg) {
            m_display.prepend(QLatin1Char('-'));
            m_lastInput = Input::Neg;
        }
        break;
    case 1:
        // With one operand the display becomes the left operand; a minus right after an operator
        // (not after "=") starts a negative second number: "5", "-", "-", "3" is 5 minus -3.
        m_accumulator = m_display;
        if (minus && m_lastInput != Input::Nums && m_pendingOperator != QLatin1Char('=')) {
            m_display = QStringLiteral("-");
            m_lastInput = Input::Neg;
        }
        break;
    // Two operands: the pending operator combines the accumulator with the number just typed, e.g.
    // "12.", "+", "3.", "=" gives 15, shown as "15", which becomes the single operand kept.
    case 2: {
        m_entryOperand = typed;
        const double left = value(m_accumulator);
        const double right = value(m_entryOperand);
        // "%" multiplies because percent already divided the display by 100: "200", "+", "5", "%",
        // "=" gives 200 × 0.05 = 10, as percent replaced the pending operator.
        switch (m_pendingOperator.unicode()) {
        case '+': m_accumulator = format(left + right); break;
        case '-': m_accumulator = format(left - right); break;
        case 'X':
        case '%': m_accumulator = format(left * right); break;
        case '/':
            // Dividing by zero tells the user and leaves the accumulator as it was, so the display
            // shows the left operand again.
            if (right == 0)
                m_ui.tell(QStringLiteral("Can't divide by zero"), QStringLiteral("Calculator"),
                          Interaction::Icon::Exclamation);
            else
                m_accumulator = format(left / right);
            break;
        // After "=", the newly typed number replaces the result instead of combining with it.
        case '=': m_accumulator = m_entryOperand; break;
        default: break;
        }
        m_display = m_accumulator;
        m_operandCount = 1;
        break;
    }
    default: break;
    }
    // While a sign is pending the key is not recorded, so the minus that made the sign does not
    // become the operator.
    if (m_lastInput != Input::Neg) {
        m_lastInput = Input::Ops;
        m_pendingOperator = key;
    }
}

void Calculator::percent()
{
    // The display is divided by 100 at once: "5." shows "0.05".
    m_display = format(value(m_display) / 100);
    m_lastInput = Input::Percent;
    m_pendingOperator = QLatin1Char('%');
    // The shown value counts as an operand here, in place of the count op adds for a typed number.
    ++m_operandCount;
    m_decimalEntered = true;
}

void Calculator::clearEntry()
{
    m_display = QStringLiteral("0.");
    m_decimalEntered = false;
    m_lastInput = Input::ClearEntry;
}

void Calculator::clear()
{
    m_display = QStringLiteral("0.");
    m_accumulator = QStringLiteral("0");
    m_entryOperand = QStringLiteral("0");
    m_decimalEntered = false;
    m_operandCount = 0;
    m_lastInput = Input::None;
    m_pendingOperator = QLatin1Char(' ');
}

QChar Calculator::keyOfCharacter(QChar typed)
{
    // Only ASCII digits pass; "*" maps to the "X" key and any unlisted character gives a null
    // QChar.
    if (typed.isDigit() && typed.unicode() < 128)
        return typed;
    switch (typed.unicode()) {
    case '*': return QLatin1Char('X');
    case '+':
    case '-':
    case '/':
    case '=':
    case '.':
    case '%': return typed;
    default: return {};
    }
}

void Calculator::press(const QString& caption)
{
    if (caption == QLatin1String("CE"))
        clearEntry();
    else if (caption == QLatin1String("C"))
        clear();
    else if (caption == QLatin1String("."))
        point();
    else if (caption == QLatin1String("%"))
        percent();
    else if (caption.size() == 1 && caption[0].isDigit())
        digit(caption[0].digitValue());
    else if (caption.size() == 1 && QStringLiteral("+-X/=").contains(caption[0]))
        op(caption[0]);
}

double Calculator::value(const QString& text)
{
    // The number at the start of the text, as the display holds it: "12.",
    // "-0.5", or a lone "-" that is 0.
    static const QRegularExpression number(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)([eE][-+]?\\d+)?"));
    // Leading blanks are trimmed and anything after the number is ignored: "12.5abc" gives 12.5,
    // and "" or "-" give 0.
    const QRegularExpressionMatch match = number.match(text.trimmed());
    return match.hasMatch() ? match.captured(0).toDouble() : 0.0;
}

QString Calculator::format(double value)
{
    // The 'g' form drops trailing zeros and the point: 15.0 shows "15", and very large or small
    // values take exponent form.
    return QString::number(value, 'g', 15);
}
