#pragma once

#include "model/FieldTable.h"

#include <QString>

class QLabel;
class QWidget;

// Labels of the entry screens.
QLabel* boldLabel(const QString& text);
QLabel* wrappedLabel(const QString& text);

// A field of page 1 or the extension as the form shows it: a text or masked
// field as wide as its longest text in capitals, a check box that the X key
// checks when `checksOnX`, and the focus colour; an option button rests grey.
void applyFormFieldLook(Field field, QWidget* control, bool checksOnX);
