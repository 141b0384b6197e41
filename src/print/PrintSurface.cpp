/*
 * Turns the surface's millimetre-based drawing calls into backend paint steps, and keeps track of
 * the current position, the current font and the sheet breaks. The letter factories build a
 * DeviceGeometry from a dpi and a margin. From that geometry the constructor derives the printable
 * size in millimetres and a measuring device of the same resolution. Text is measured through a
 * per-font cache: the name, size, bold and italic setters drop the cached pointer only when the
 * value changes, and measured() finds or adds the matching entry on the next measurement. Calls
 * that paint something first run startDrawing(), which opens sheets lazily, so newPage() only
 * marks the sheet closed.
 */
#include "print/PrintSurface.h"

#include <QHash>
#include <QPaintDevice>
#include <cmath>

DeviceGeometry DeviceGeometry::letter(int dpi, double marginMm)
{
    DeviceGeometry g;
    // At 600 dpi this gives 5100 by 6600 device units.
    g.physicalWidth = static_cast<int>(std::lround(8.5 * dpi));
    g.physicalHeight = 11 * dpi;
    // The margin is converted with each axis's own units per millimetre. For 600 dpi and 5 mm, 5 *
    // 5100 / 215.9 rounds to 118 across and 5 * 6600 / 279.4 rounds to 118 down, leaving a
    // printable area of 4864 by 6364.
    const int marginX = static_cast<int>(std::lround(marginMm * g.physicalWidth / SheetWidthMm));
    const int marginY = static_cast<int>(std::lround(marginMm * g.physicalHeight / SheetHeightMm));
    g.physicalOffsetX = marginX;
    g.physicalOffsetY = marginY;
    g.printableWidth = g.physicalWidth - 2 * marginX;
    g.printableHeight = g.physicalHeight - 2 * marginY;
    return g;
}

DeviceGeometry DeviceGeometry::landscapeLetter(int dpi, double marginMm)
{
    // Built by swapping every field of the portrait sheet, so the margins round exactly as they do
    // in portrait.
    const DeviceGeometry portrait = letter(dpi, marginMm);
    DeviceGeometry g;
    g.physicalWidth = portrait.physicalHeight;
    g.physicalHeight = portrait.physicalWidth;
    g.physicalOffsetX = portrait.physicalOffsetY;
    g.physicalOffsetY = portrait.physicalOffsetX;
    g.printableWidth = portrait.printableHeight;
    g.printableHeight = portrait.printableWidth;
    return g;
}

// Measures text as the device would: a paint device of its resolution that
// is never painted on.
class PrintSurface::MeasuringDevice : public QPaintDevice {
public:
    explicit MeasuringDevice(int dpi) : m_dpi(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    // Reports a portrait letter sheet at m_dpi whatever the real orientation; QFontMetricsF takes
    // its scaling from the device's DPI.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return m_dpi;
        case PdmWidth: return static_cast<int>(8.5 * m_dpi);
        case PdmHeight: return 11 * m_dpi;
        case PdmWidthMM: return 216;
        case PdmHeightMM: return 279;
        case PdmDepth: return 32;
        case PdmNumColors: return 0x7fffffff;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        // Any metric not listed reads as 0.
        return 0;
    }

private:
    int m_dpi;
};

// The resolution is recovered from the width across the device. 5100 * 25.4 / 215.9 gives 600, and
// for landscape 6600 * 25.4 / 279.4 also gives 600.
PrintSurface::PrintSurface(const DeviceGeometry& geometry)
    : m_geometry(geometry),
      m_measuring(std::make_unique<MeasuringDevice>(static_cast<int>(
          std::lround(geometry.physicalWidth * 25.4 / (geometry.landscape() ? SheetHeightMm : SheetWidthMm)))))
{
    // Double division. 4864 units / (5100 / 215.9) gives about 205.9 mm, and 6364 / (6600 / 279.4)
    // gives about 269.4 mm.
    m_scaleWidth = m_geometry.printableWidth / unitsPerMmX();
    m_scaleHeight = m_geometry.printableHeight / unitsPerMmY();
}

PrintSurface::~PrintSurface() = default;

double PrintSurface::sheetWidthMm() const
{
    return m_geometry.landscape() ? SheetHeightMm : SheetWidthMm;
}

double PrintSurface::sheetHeightMm() const
{
    return m_geometry.landscape() ? SheetWidthMm : SheetHeightMm;
}

double PrintSurface::unitsPerMmX() const
{
    return m_geometry.physicalWidth / sheetWidthMm();
}

double PrintSurface::unitsPerMmY() const
{
    return m_geometry.physicalHeight / sheetHeightMm();
}

QFont PrintSurface::qtFont(const TextFont& font) const
{
    QFont f(font.name);
    f.setPointSizeF(font.size);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    // Unhinted outlines: text measures the same at every resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void PrintSurface::setFontName(const QString& name)
{
    // An unchanged value keeps the cached font, so repeated identical calls cost nothing.
    if (m_font.name != name) {
        m_font.name = name;
        m_measured = nullptr;
    }
}

void PrintSurface::setFontSize(double points)
{
    if (m_font.size != points) {
        m_font.size = points;
        m_measured = nullptr;
    }
}

void PrintSurface::setBold(bool bold)
{
    if (m_font.bold != bold) {
        m_font.bold = bold;
        m_measured = nullptr;
    }
}

void PrintSurface::setItalic(bool italic)
{
    if (m_font.italic != italic) {
        m_font.italic = italic;
        m_measured = nullptr;
    }
}

// Leaves the cache alone, since measured() does not match on underline.
void PrintSurface::setUnderline(bool underline)
{
    m_font.underline = underline;
}

// Each setter clears the cache only if its own value changed.
void PrintSurface::setFont(const QString& name, double points, bool bold)
{
    setFontName(name);
    setFontSize(points);
    setBold(bold);
}

// A font measured on the device, with its line's ascent and height and the
// widths of the texts it measured: the forms switch between a few fonts
// thousands of times and measure the same texts again and again.
struct PrintSurface::MeasuredFont {
    // Ascent and height are in vertical millimetres; widths are converted with the horizontal
    // units in textWidth().
    MeasuredFont(const TextFont& f, const QFont& qt, QPaintDevice* device, double unitsPerMmY)
        : font(f), metrics(qt, device), ascent(metrics.ascent() / unitsPerMmY), height(metrics.height() / unitsPerMmY)
    {
    }
    // A width not measured yet is negative.
    struct Width {
        double mm = -1;
    };
    TextFont font;
    QFontMetricsF metrics;
    double ascent;
    double height;
    QHash<QString, Width> widths;
};

// Looks for an entry matching name, size, bold and italic. Entries are added only when none
// matches, so at most one can. The unique_ptr storage keeps m_measured valid while the vector
// grows.
PrintSurface::MeasuredFont& PrintSurface::measured() const
{
    if (!m_measured) {
        for (const std::unique_ptr<MeasuredFont>& m : m_measuredFonts)
            if (m->font.size == m_font.size && m->font.bold == m_font.bold && m->font.italic == m_font.italic &&
                m->font.name == m_font.name)
                m_measured = m.get();
    }
    if (!m_measured)
        m_measured =
            m_measuredFonts
                .emplace_back(std::make_unique<MeasuredFont>(m_font, qtFont(m_font), m_measuring.get(), unitsPerMmY()))
                .get();
    return *m_measured;
}

void PrintSurface::move(double x, double y)
{
    m_x = x;
    m_y = y;
}

double PrintSurface::textWidth(const QString& text) const
{
    MeasuredFont& m = measured();
    // operator[] inserts a default Width of -1 on the first lookup of a text, which marks it
    // unmeasured.
    MeasuredFont::Width& width = m.widths[text];
    if (width.mm < 0)
        width.mm = m.metrics.horizontalAdvance(text) / unitsPerMmX();
    return width.mm;
}

double PrintSurface::textHeight(const QString&) const
{
    return measured().height;
}

// Runs on the first drawing after construction or newPage(). beginSheet gets the 0-based index
// before the count grows, so a newPage() with nothing drawn after it adds no sheet.
void PrintSurface::startDrawing()
{
    if (m_sheetOpen)
        return;
    beginSheet(m_pages);
    ++m_pages;
    m_sheetOpen = true;
}

void PrintSurface::print(const QString& text, bool endsLine)
{
    // Empty text paints nothing and opens no sheet, but with endsLine it still advances one line,
    // which makes a blank line.
    if (!text.isEmpty()) {
        startDrawing();
        // y is the top of the line; the ascent lets the backend find the baseline.
        paintText({text, m_x, m_y, measured().ascent, m_font, m_transparent});
    }
    if (endsLine) {
        m_x = 0;
        m_y += textHeight();
    } else if (!text.isEmpty()) {
        m_x += textWidth(text);
    }
}

void PrintSurface::line(double x1, double y1, double x2, double y2)
{
    startDrawing();
    paintLine(x1, y1, x2, y2, m_drawWidth, m_drawStyle);
    move(x2, y2);
}

void PrintSurface::filledBar(double x1, double y1, double x2, double y2)
{
    startDrawing();
    paintBar(x1, y1, x2, y2);
    move(x2, y2);
}

void PrintSurface::filledCircle(double x, double y, double radius)
{
    // A transparent fill returns before startDrawing, so it neither opens a sheet nor paints.
    if (m_fillStyle == FillStyle::Transparent)
        return;
    startDrawing();
    paintCircle(x, y, radius);
}

void PrintSurface::setDrawWidth(int pixels)
{
    // Zero or negative widths become 1.
    m_drawWidth = pixels < 1 ? 1 : pixels;
}

void PrintSurface::drawBarcode(const QRectF& rect, const QList<QRectF>& bars, const QString& value)
{
    startDrawing();
    paintBarcode(rect, bars, value);
}

int PrintSurface::deviceCapability(Capability capability) const
{
    switch (capability) {
    case Capability::PhysicalWidth: return m_geometry.physicalWidth;
    case Capability::PhysicalHeight: return m_geometry.physicalHeight;
    case Capability::PhysicalOffsetX: return m_geometry.physicalOffsetX;
    case Capability::PhysicalOffsetY: return m_geometry.physicalOffsetY;
    }
    // Reached only for a value outside the listed enumerators.
    return 0;
}

void PrintSurface::newPage()
{
    // No backend call here; the next drawing call starts the sheet.
    m_sheetOpen = false;
    move(0, 0);
}

void PrintSurface::endDocument()
{
    // A second call does nothing. m_ended is set before finishDocument, so if delivery throws, a
    // later call does not retry it.
    if (m_ended)
        return;
    m_ended = true;
    m_sheetOpen = false;
    finishDocument(m_pages);
}
