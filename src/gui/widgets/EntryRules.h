#pragma once

#include <QRgb>

class Interaction;
class MaskedEdit;
class QCheckBox;
class QRect;
class QScrollArea;
class QWidget;

// The entry rules a screen applies to its controls by name. Each installs
// itself on the control and lives as long as the control.

// Enter moves the focus to the next field of the tab order, as Tab does but
// passing over push buttons (Tab and the mouse still reach them); the Enter
// character itself is discarded.
void applyEnterAsTab(QWidget* control);
// The focus to the field after this one, as Enter moves it.
void moveToNextField(QWidget* from);

// Typing "x" or "X" checks the box (never unchecks it), as a click would.
void applyCheckOnX(QCheckBox* box);

// The control turns cyan while it has the focus and takes restColour when it
// loses it (white, or grey for the identification number option buttons).
void applyFocusHighlight(QWidget* control, QRgb restColour = 0xFFFFFFu);

// Moves the page's vertical scroll bar so that the control is seen when it
// gets the focus. The area's widget is the page's panel.
// With `shown`, that widget is the one brought into view (a question's
// text for its answer box).
void applyScrollIntoView(QWidget* control, QScrollArea* area, QWidget* shown = nullptr);
// The same, once, for a control (a grid getting the focus), or for a part of
// it in its own coordinates (a grid's active cell).
void scrollIntoView(QScrollArea* area, QWidget* control);
void scrollIntoView(QScrollArea* area, QWidget* control, const QRect& part);

// True when the date field is empty, untouched or a calendar date; otherwise
// tells the date message, puts the focus back on the field, clears it and
// returns false.
bool ValidateDateField(MaskedEdit* field, Interaction& ui);
// Runs ValidateDateField when the field loses the focus to another control
// of the program (not when the window itself is left). The check runs once
// the focus has settled, from the event loop.
void applyDateCheckOnLeave(MaskedEdit* field, Interaction& ui);
