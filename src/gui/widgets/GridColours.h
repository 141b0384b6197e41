#pragma once

#include "engine/ComputationLayout.h"

#include <QRgb>

// Background colours of the entry grids and fields.
namespace GridColours {

inline constexpr QRgb White = 0xFFFFFFu;
inline constexpr QRgb Grey = 0xC0C0C0u;
inline constexpr QRgb Green = 0x00FF00u;
// The focused field or active cell.
inline constexpr QRgb Cyan = 0x00FFFFu;

inline constexpr QRgb ofShade(ComputationLayout::CellShade shade)
{
    switch (shade) {
    case ComputationLayout::CellShade::Greyed: return Grey;
    case ComputationLayout::CellShade::Computed: return Green;
    case ComputationLayout::CellShade::Open: break;
    }
    return White;
}

} // namespace GridColours
