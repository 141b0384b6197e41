/*
 * Derives the page's scale in device units per millimetre from the surface's reported sheet size.
 * Also converts the printable-area offset into millimetres so that sheet positions can be shifted
 * onto the surface.
 */
#include "print/PageCalibration.h"

#include "print/PrintSurface.h"

#include <cmath>

PageCalibration::PageCalibration(const PrintSurface& surface)
{
    using Cap = PrintSurface::Capability;
    const int width = surface.deviceCapability(Cap::PhysicalWidth);
    const int height = surface.deviceCapability(Cap::PhysicalHeight);
    m_unitsPerMmY = height / SheetHeightMm;
    m_unitsPerMmX = width / SheetWidthMm;
    // The offsets are kept in millimetres so that x() and y() can subtract them directly from
    // sheet millimetres.
    m_offsetY = surface.deviceCapability(Cap::PhysicalOffsetY) / m_unitsPerMmY;
    m_offsetX = surface.deviceCapability(Cap::PhysicalOffsetX) / m_unitsPerMmX;
    // Units per inch are worked out on the basis that the sheet is 8.5 inches wide.
    m_resolution = width / 8.5;
}

int PageCalibration::ruleWidth(int sixHundredths) const
{
    // At 600 units per inch, 10 gives 10 units and 3 gives 3. At 300, 10 gives 5 and 3 gives
    // lround(1.5) = 2.
    return static_cast<int>(std::lround(m_resolution * sixHundredths / 600.0));
}
