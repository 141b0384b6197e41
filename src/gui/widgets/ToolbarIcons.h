#pragma once

#include <QIcon>

class QMainWindow;
class QToolBar;

// The pictures of the toolbar buttons, drawn in code on a 32-pixel picture so
// that they need no image files.
namespace ToolbarIcons {

enum class Picture { New, Open, Save, Print, Cut, Copy, Paste, Undo, Calculator, Review, Clients };

QIcon icon(Picture picture);

// The window's command toolbar, "Toolbar1": fixed in place, with 24-pixel
// pictures.
QToolBar* addCommandToolbar(QMainWindow& window);

} // namespace ToolbarIcons
