/*
 * Makes the labels used on entry screens and gives form controls their width and focus colour. A
 * masked edit is fixed to its mask's length, a plain line edit is capped at its field's limit, and
 * a check box can be checked with X.
 */
#include "gui/widgets/ScreenParts.h"

#include "gui/widgets/EntryRules.h"
#include "gui/widgets/GridColours.h"
#include "gui/widgets/MaskedEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>

namespace {

// Room for the field's longest text in capitals.
int fieldWidth(const QWidget* field, int characters)
{
    // With an 'N' 9 px wide and 10 characters, the width is 9 × 10 + 14 = 104 px. Fewer than 3
    // characters still get room for 3.
    return field->fontMetrics().horizontalAdvance(QLatin1Char('N')) * std::max(characters, 3) + 14;
}

} // namespace

QLabel* boldLabel(const QString& text)
{
    auto* label = new QLabel(text);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel* wrappedLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    return label;
}

void applyFormFieldLook(Field field, QWidget* control, bool checksOnX)
{
    if (auto* masked = qobject_cast<MaskedEdit*>(control))
        masked->setFixedWidth(fieldWidth(masked, static_cast<int>(Masks::pattern(masked->mask()).size())));
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setMaximumWidth(fieldWidth(edit, fieldDef(field).limit));
    else if (auto* box = qobject_cast<QCheckBox*>(control); box && checksOnX)
        applyCheckOnX(box);
    // Option buttons take the grey colour; every other control takes white.
    applyFocusHighlight(control, qobject_cast<QRadioButton*>(control) ? GridColours::Grey : GridColours::White);
}
