#pragma once

#include <QIcon>

// The pictures of the toolbar buttons, drawn in code so they stay crisp at
// any scale and need no image files.
namespace ToolbarIcons {

enum class Picture { New, Open, Save, Print, Cut, Copy, Paste, Undo, Calculator, Review };

QIcon icon(Picture picture);

} // namespace ToolbarIcons
