/*
 * Keeps the copies box as free text in the spin box's line edit rather than a number. validate()
 * lets through only blanks, a minus sign and digits. stepBy() reads the text's leading number and
 * writes the stepped text back. copies() turns the whole text into a count for printing. Both
 * arrows stay enabled whatever the value.
 */
#include "gui/widgets/CopiesBox.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Longest text the box takes: up to 9999 copies, or a sign and three digits.
constexpr int MaxLength = 4;
// Stepping up stops here: from 9999, Up writes 9999 again.
constexpr int MostCopies = 9999;

} // namespace

CopiesBox::CopiesBox(QWidget* parent) : QAbstractSpinBox(parent)
{
    lineEdit()->setMaxLength(MaxLength);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setText(QStringLiteral("1"));
}

QString CopiesBox::text() const
{
    return lineEdit()->text();
}

void CopiesBox::setText(const QString& text)
{
    lineEdit()->setText(text);
}

int CopiesBox::numericValue() const
{
    static const QRegularExpression leading(QStringLiteral("^\\s*(-?\\d+)"));
    const QRegularExpressionMatch match = leading.match(text());
    // For example " 12" gives 12, "-3" gives -3 and "" gives 0.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

std::optional<int> CopiesBox::copies() const
{
    bool ok = false;
    // A blank text or a lone "-" fails to convert and gives nothing; "-5" gives 0.
    const int value = text().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return std::max(value, 0);
}

void CopiesBox::stepBy(int steps)
{
    for (; steps > 0; --steps)
        setText(QString::number(std::min(numericValue() + 1, MostCopies)));
    for (; steps < 0; ++steps) {
        const int value = numericValue();
        // For example "5" steps down to "4", while "0" or "-4" steps down to " 0".
        setText(value <= 0 ? QStringLiteral(" 0") : QString::number(value - 1));
    }
    // Typing right after a step replaces the stepped value.
    selectAll();
}

QValidator::State CopiesBox::validate(QString& input, int&) const
{
    // Blanks, a minus sign and digits: what a whole number is typed with.
    static const QRegularExpression number(QStringLiteral("^\\s*-?\\d*\\s*$"));
    // An empty text or a lone "-" is Acceptable too, so typing can pass through them; copies()
    // then gives nothing.
    return number.match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled CopiesBox::stepEnabled() const
{
    return StepUpEnabled | StepDownEnabled;
}
