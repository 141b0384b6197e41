/*
 * Stores each backend step as a Step tagged with the sheet index it fell on, so tests can query
 * the steps by kind or by text. beginSheet supplies the index, and add() applies the failAfter
 * countdown before storing. Every query scans m_steps in drawing order.
 */
#include "print/RecordingSurface.h"

#include <QStringList>

RecordingSurface::RecordingSurface(int dpi, double marginMm) : RecordingSurface(DeviceGeometry::letter(dpi, marginMm))
{
}

RecordingSurface::RecordingSurface(const DeviceGeometry& geometry) : PrintSurface(geometry) {}

// The device offset in millimetres: at 600 dpi an offset of 118 units is 118 / (5100 / 215.9),
// about 5.0 mm.
double RecordingSurface::offsetX() const
{
    return deviceCapability(Capability::PhysicalOffsetX) / unitsPerMmX();
}

double RecordingSurface::offsetY() const
{
    return deviceCapability(Capability::PhysicalOffsetY) / unitsPerMmY();
}

std::vector<RecordingSurface::Step> RecordingSurface::steps(Kind kind) const
{
    std::vector<Step> found;
    for (const Step& s : m_steps)
        if (s.kind == kind)
            found.push_back(s);
    return found;
}

QStringList RecordingSurface::texts() const
{
    QStringList found;
    for (const Step& s : m_steps)
        if (s.kind == Kind::Text)
            found.append(s.text);
    return found;
}

// Returns a copy of the earliest match.
std::optional<RecordingSurface::Step> RecordingSurface::findText(const QString& text) const
{
    for (const Step& s : m_steps)
        if (s.kind == Kind::Text && s.text == text)
            return s;
    return std::nullopt;
}

// -1 never fails, and a positive count goes down once per stored step. With failAfter(2), two
// steps are stored and the third throws unstored; the count stays at 0, so every later step throws
// too.
void RecordingSurface::add(Step step)
{
    if (m_failAfter == 0)
        throw PrintFailure{{PrinterErrorNumber, QStringLiteral("Printer error")}};
    if (m_failAfter > 0)
        --m_failAfter;
    step.page = m_page;
    m_steps.push_back(std::move(step));
}

void RecordingSurface::paintText(const TextStep& t)
{
    Step s;
    s.kind = Kind::Text;
    s.text = t.text;
    s.font = t.font;
    s.x = t.x;
    s.y = t.y;
    // A text step has no second height, so y2 repeats y.
    s.x2 = t.x + textWidth(t.text);
    s.y2 = t.y;
    add(std::move(s));
}

void RecordingSurface::paintLine(double x1, double y1, double x2, double y2, int width, LineStyle style)
{
    Step s;
    s.kind = Kind::Line;
    s.x = x1;
    s.y = y1;
    s.x2 = x2;
    s.y2 = y2;
    s.drawWidth = width;
    s.style = style;
    add(std::move(s));
}

void RecordingSurface::paintBar(double x1, double y1, double x2, double y2)
{
    Step s;
    s.kind = Kind::Bar;
    s.x = x1;
    s.y = y1;
    s.x2 = x2;
    s.y2 = y2;
    // Bars and circles record the draw width current when they are painted, since the base passes
    // none.
    s.drawWidth = drawWidth();
    add(std::move(s));
}

void RecordingSurface::paintCircle(double x, double y, double radius)
{
    Step s;
    s.kind = Kind::Circle;
    s.x = x;
    s.y = y;
    s.radius = radius;
    s.drawWidth = drawWidth();
    add(std::move(s));
}

void RecordingSurface::paintBarcode(const QRectF& rect, const QList<QRectF>& bars, const QString& value)
{
    Step s;
    s.kind = Kind::Barcode;
    s.text = value;
    s.x = rect.left();
    s.y = rect.top();
    s.x2 = rect.right();
    s.y2 = rect.bottom();
    // Only the number of bars is kept, not their rectangles.
    s.bars = static_cast<int>(bars.size());
    add(std::move(s));
}

void RecordingSurface::beginSheet(int index)
{
    m_page = index;
}

// There is nothing to deliver, so finishing never throws.
void RecordingSurface::finishDocument(int) {}
