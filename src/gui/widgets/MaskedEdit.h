#pragma once

#include "model/Mask.h"

#include <QLineEdit>

// A masked entry field: only digits go into the mask's '#' places (any other
// typed character is refused), the literals stand in place, and a place not
// typed shows '_'. Its value is always the whole masked text ("12/__/2015");
// an untouched or cleared field holds the all-prompt text ("__/__/____").
//
// Typing always lands in a place: whatever brings the focus (Tab, a click,
// a tab switch, a file read, a message box closing), a cursor standing after
// the typed digits moves to the first unfilled place, and a non-mouse focus
// starts there. A double-click selects the whole value (as Ctrl+A does), so
// that a whole date or phone number typed next fills the field from its start.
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
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // The first '#' place still showing '_', or -1 when every place is typed.
    int firstUnfilledPlace() const;
    // True when no typed digit stands at or after the cursor.
    bool cursorAfterTypedText() const;
    // Moves a cursor that stands after the typed digits to the first
    // unfilled place.
    void keepCursorInPlace();

    Mask m_mask;
};
