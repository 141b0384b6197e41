#include "gui/widgets/ScreenParts.h"

#include "gui/widgets/MaskedEdit.h"
#include "model/ReturnFields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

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

void FieldBindings::reload(const ReturnFields& fields, QButtonGroup* optionGroup) const
{
    for (const auto& [field, edit] : texts) {
        const QSignalBlocker quiet(edit);
        edit->setText(fields.text(field));
    }
    for (const auto& [field, edit] : masked) {
        const QSignalBlocker quiet(edit);
        edit->setValue(fields.text(field));
    }
    for (const auto& [field, box] : checks) {
        const QSignalBlocker quiet(box);
        box->setChecked(fields.check(field) != 0);
    }
    optionGroup->setExclusive(false);
    for (const auto& [field, button] : options) {
        const QSignalBlocker quiet(button);
        button->setChecked(fields.option(field));
    }
    optionGroup->setExclusive(true);
}
