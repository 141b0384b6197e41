#pragma once

#include "model/FieldTable.h"

#include <QString>
#include <utility>
#include <vector>

class MaskedEdit;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ReturnFields;

// Labels of the entry screens.
QLabel* boldLabel(const QString& text);
QLabel* wrappedLabel(const QString& text);

// The controls of a screen bound to fields of the record, by kind.
struct FieldBindings {
    std::vector<std::pair<Field, QLineEdit*>> texts;
    std::vector<std::pair<Field, MaskedEdit*>> masked;
    std::vector<std::pair<Field, QCheckBox*>> checks;
    std::vector<std::pair<Field, QRadioButton*>> options;

    // Shows the record's values without reporting them as changes. The
    // options' group lets neither option be set while they load.
    void reload(const ReturnFields& fields, QButtonGroup* optionGroup) const;
};
