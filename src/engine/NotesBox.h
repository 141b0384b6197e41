#pragma once

#include <QFont>

// The notes box of the preparation notes screen: the font it shows the notes
// in and the width in pixels its lines wrap to. The printed notes break their
// lines where the box does, so both read them from here.
namespace NotesBox {

// A font sized in pixels: the box breaks its lines at the same places on
// every screen.
QFont font();
inline constexpr int LineWidth = 576;

} // namespace NotesBox
