#pragma once

class QRect;
class QWidget;
class QSize;

// Sizes the window and centres it on its screen, never starting left of or
// above the screen's edge. A maximised window keeps its size and place; a
// minimised one is restored and not resized.
void placeCentred(QWidget* window, const QSize& size);

// Centres the window (a dialog) on another window, frame on frame, keeping
// it on the screen.
void placeCentredOn(QWidget* window, const QWidget* over);

// Places the window beside another one, to its right or else to its left,
// top edges level, so that both can be seen; centred on it when neither side
// has the room on the screen.
void placeBeside(QWidget* window, const QWidget* other);

// Moves the window off a part of the screen it covers (a cell it was used to
// go to), below or above it, else beside it, keeping it on the screen. A
// window clear of the part stays where it is.
void moveClearOf(QWidget* window, const QRect& part);
