#pragma once

// Letters are laid out in pixels of 1/96 inch; RTF and the letter margins
// count in twips, 1/1440 inch.
namespace RtfUnits {

inline constexpr double TwipsPerPixel = 15.0;
inline constexpr double TwipsPerInch = 1440.0;
inline constexpr double PixelsPerInch = TwipsPerInch / TwipsPerPixel;

inline double pixels(int twips)
{
    return twips / TwipsPerPixel;
}
inline int twips(double pixels)
{
    return static_cast<int>(pixels * TwipsPerPixel + (pixels < 0 ? -0.5 : 0.5));
}

} // namespace RtfUnits
