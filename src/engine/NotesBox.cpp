/*
 * Gives the notes box's font: Arial sized in pixels, not points.
 */
#include "engine/NotesBox.h"

namespace NotesBox {

QFont font()
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(13);
    return f;
}

} // namespace NotesBox
