/*
 * Computes the scroll value that brings a focused control into view.
 */
#include "gui/widgets/ScrollPosition.h"

#include <algorithm>

int scrollPositionFor(const ScrollRequest& r)
{
    const int page = r.windowHeight - r.tabStripHeight;
    int position = r.position;
    // With window 500, strip 40, control at 480 and height 30, 480 > 450, so the position becomes
    // 250.
    if (r.controlTop > r.position + r.windowHeight - r.tabStripHeight / 2 - r.controlHeight)
        position = r.controlTop - page / 2;
    if (r.controlTop < r.position)
        position = r.controlTop - page / 10;
    return std::clamp(position, 0, std::max(r.maximum, 0));
}
