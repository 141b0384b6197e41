#pragma once

#include "print/PrintFailure.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

// The sheet every form is drawn on: US letter.
inline constexpr double SheetWidthMm = 215.9;
inline constexpr double SheetHeightMm = 279.4;

// What a device tells about its page, in device units: the whole sheet, the
// distance from the sheet's top-left corner to the printable area, and the
// printable area's size.
struct DeviceGeometry {
    int physicalWidth = 0;
    int physicalHeight = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    int printableWidth = 0;
    int printableHeight = 0;

    // A letter sheet at `dpi` whose printable area starts `marginMm` inside
    // every edge.
    static DeviceGeometry letter(int dpi, double marginMm);
    // The same sheet turned sideways: 11 inches wide, 8.5 high.
    static DeviceGeometry landscapeLetter(int dpi, double marginMm);
    // A sheet wider than it is high.
    bool landscape() const { return physicalWidth > physicalHeight; }
};

// The page being drawn. Positions, widths and heights are millimetres from
// the printable area's top-left corner (surface coordinates); font sizes are
// points; draw widths are device pixels.
//
// Position rules:
// - print(text, true) draws the text with the top of its line at CurrentY and
//   its left end at CurrentX, then CurrentX becomes 0 and CurrentY grows by
//   one line height of the current font; print(text, false) leaves CurrentY
//   and moves CurrentX to the text's right end.
// - line() and filledBar() leave the position at their second point.
// - newPage() returns the position to the origin.
//
// A backend that cannot draw throws PrintFailure from the drawing call; the
// page routines catch it (see PrintForms.h). The sheet break of newPage() is
// made when the next sheet is drawn on, so the job's last newPage() leaves no
// empty sheet behind.
class PrintSurface {
public:
    enum class Capability { PhysicalWidth, PhysicalHeight, PhysicalOffsetX, PhysicalOffsetY };
    enum class LineStyle { Solid, Dash, Dot, DashDotDot };
    enum class FillStyle { Solid, Transparent };

    // The font later texts are drawn in.
    struct TextFont {
        QString name = QStringLiteral("Arial");
        double size = 10.0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        QRgb color = qRgb(0, 0, 0);
        bool operator==(const TextFont&) const = default;
    };

    explicit PrintSurface(const DeviceGeometry& geometry);
    virtual ~PrintSurface();
    PrintSurface(const PrintSurface&) = delete;
    PrintSurface& operator=(const PrintSurface&) = delete;

    void setFontName(const QString& name);
    void setFontSize(double points);
    void setBold(bool bold);
    void setItalic(bool italic);
    void setUnderline(bool underline);
    void setStrikeOut(bool strikeOut) { m_font.strikeOut = strikeOut; }
    // The colour of later texts (black unless set).
    void setTextColor(QRgb color) { m_font.color = color; }
    // Name, size and weight in one step; italic and underline are left.
    void setFont(const QString& name, double points, bool bold = false);
    const TextFont& font() const { return m_font; }
    void setTransparentText(bool transparent) { m_transparent = transparent; }

    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    void setCurrentX(double x) { m_x = x; }
    void setCurrentY(double y) { m_y = y; }
    void move(double x, double y);

    // Draws the text at the current position; see the position rules above.
    void print(const QString& text, bool endsLine = true);
    double textWidth(const QString& text) const;
    // The line height of the current font (the text itself does not matter).
    double textHeight(const QString& text = QStringLiteral("M")) const;

    void line(double x1, double y1, double x2, double y2);
    // A black rectangle with these opposite corners.
    void filledBar(double x1, double y1, double x2, double y2);
    // A circle in the fill colour (black); nothing with a transparent fill.
    void filledCircle(double x, double y, double radius);
    void setDrawWidth(int pixels);
    int drawWidth() const { return m_drawWidth; }
    void setDrawStyle(LineStyle style) { m_drawStyle = style; }
    void setFillStyle(FillStyle style) { m_fillStyle = style; }

    // A barcode's bars: `bars` are rectangles in surface millimetres, all
    // inside `rect`; `value` is what they encode.
    void drawBarcode(const QRectF& rect, const QList<QRectF>& bars, const QString& value);

    int deviceCapability(Capability capability) const;
    // The printable area's size.
    double scaleWidth() const { return m_scaleWidth; }
    double scaleHeight() const { return m_scaleHeight; }

    // Ends the current sheet; the next drawing starts a new one.
    void newPage();
    // Finishes the document: the pages drawn go to the device (the printer,
    // the PDF file). Throws PrintFailure when they could not be delivered.
    void endDocument();
    // Sheets drawn on so far.
    int pageCount() const { return m_pages; }

protected:
    // The backend's drawing steps, in surface millimetres; the page they go
    // on has been started. A text's width is textWidth(text): the surface's
    // font is the step's while the step is painted. It is measured only for
    // a backend that asks, since most texts end their line and need no width.
    struct TextStep {
        QString text;
        double x = 0;
        double y = 0; // top of the line
        double ascent = 0;
        TextFont font;
        bool transparent = true;
    };
    virtual void paintText(const TextStep& step) = 0;
    virtual void paintLine(double x1, double y1, double x2, double y2, int width, LineStyle style) = 0;
    virtual void paintBar(double x1, double y1, double x2, double y2) = 0;
    virtual void paintCircle(double x, double y, double radius) = 0;
    virtual void paintBarcode(const QRectF& rect, const QList<QRectF>& bars, const QString& value) = 0;
    // Called before the first step of every sheet; `index` counts from 0.
    virtual void beginSheet(int index) = 0;
    // Called once at the end; `pages` sheets were drawn.
    virtual void finishDocument(int pages) = 0;

    // The sheet's size in millimetres as the device holds it: turned
    // sideways on a landscape device.
    double sheetWidthMm() const;
    double sheetHeightMm() const;
    // The font as Qt draws it at this device's resolution.
    QFont qtFont(const TextFont& font) const;
    // Device units per millimetre of the sheet.
    double unitsPerMmX() const;
    double unitsPerMmY() const;

private:
    void startDrawing();
    struct MeasuredFont;
    MeasuredFont& measured() const;

    DeviceGeometry m_geometry;
    double m_scaleWidth;
    double m_scaleHeight;
    TextFont m_font;
    bool m_transparent = true;
    double m_x = 0;
    double m_y = 0;
    int m_drawWidth = 1;
    LineStyle m_drawStyle = LineStyle::Solid;
    FillStyle m_fillStyle = FillStyle::Solid;
    int m_pages = 0;
    bool m_sheetOpen = false;
    bool m_ended = false;
    class MeasuringDevice;
    std::unique_ptr<MeasuringDevice> m_measuring;
    mutable MeasuredFont* m_measured = nullptr;
    mutable std::vector<std::unique_ptr<MeasuredFont>> m_measuredFonts;
};
