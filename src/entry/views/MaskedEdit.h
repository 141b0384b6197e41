#pragma once

#include "model/Mask.h"

#include <QLineEdit>

// A masked entry field: only digits go into the mask's '#' places (any other
// typed character is refused), the literals stand in place, and a place not
// typed shows '_'. Its value is
// always the whole masked text ("12/__/2015"); an untouched or cleared field
// holds the all-prompt text ("__/__/____").
class MaskedEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit MaskedEdit(Mask mask, QWidget* parent = nullptr);

    Mask mask() const { return m_mask; }

    QString value() const { return displayText(); }
    // Shows the text; a text that does not fit the mask clears the field.
    void setValue(const QString& text);
    // Back to the all-prompt text.
    void clearValue();

Q_SIGNALS:
    // The value changed, by typing or by the program.
    void valueChanged(const QString& value);
    // The preparer changed the value by typing or pasting.
    void valueEdited(const QString& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Mask m_mask;
};
