#pragma once

class PrintSurface;

// The calibration of one page, read from the surface's device capabilities
// at the start of every form routine: where the printable area lies on the
// sheet, so that a form given in sheet millimetres lands at the same place on
// the paper whatever the device.
class PageCalibration {
public:
    explicit PageCalibration(const PrintSurface& surface);

    // Device units in one millimetre of paper.
    double unitsPerMmX() const { return m_unitsPerMmX; }
    double unitsPerMmY() const { return m_unitsPerMmY; }
    // Distance from the sheet's left and top edges to the printable area, mm.
    double PrintableOffsetX() const { return m_offsetX; }
    double PrintableOffsetY() const { return m_offsetY; }
    // Device units per inch.
    double resolution() const { return m_resolution; }

    // A sheet position on the surface.
    double x(double sheetX) const { return sheetX - m_offsetX; }
    double y(double sheetY) const { return sheetY - m_offsetY; }

    // The pixel width of a rule n/600 inch wide: 10 for ordinary rules, 3 for
    // a perforation line.
    int ruleWidth(int sixHundredths) const;

private:
    double m_unitsPerMmX;
    double m_unitsPerMmY;
    double m_offsetX;
    double m_offsetY;
    double m_resolution;
};

// A millimetre length in twips (1/1440 inch), and back.
inline constexpr double TwipsPerMm = 1440.0 / 25.4;
