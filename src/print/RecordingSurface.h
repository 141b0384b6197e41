#pragma once

#include "print/PrintSurface.h"

#include <optional>
#include <vector>

// A surface that keeps every drawing step instead of drawing it: for tests.
// Positions are kept as drawn (surface millimetres); sheetX() and sheetY()
// give them on the sheet.
class RecordingSurface : public PrintSurface {
public:
    enum class Kind { Text, Line, Bar, Circle, Barcode };

    struct Step {
        Kind kind = Kind::Text;
        int page = 0; // from 0
        QString text; // the text, or the value a barcode encodes
        TextFont font;
        double x = 0;
        double y = 0;
        double x2 = 0; // a line's or bar's second point, a text's right end
        double y2 = 0;
        double radius = 0;
        int drawWidth = 0;
        LineStyle style = LineStyle::Solid;
        int bars = 0; // a barcode's number of bars
    };

    // A letter sheet at `dpi` whose printable area starts `marginMm` inside
    // every edge.
    explicit RecordingSurface(int dpi = 600, double marginMm = 0.0);
    explicit RecordingSurface(const DeviceGeometry& geometry);

    const std::vector<Step>& steps() const { return m_steps; }
    // The steps of one kind, in order.
    std::vector<Step> steps(Kind kind) const;
    // The texts in drawing order.
    QStringList texts() const;
    // The first text step whose text is `text`; nothing when none is.
    std::optional<Step> findText(const QString& text) const;

    double offsetX() const;
    double offsetY() const;
    double sheetX(double surfaceX) const { return surfaceX + offsetX(); }
    double sheetY(double surfaceY) const { return surfaceY + offsetY(); }

    // Makes the drawing step after `steps` more steps fail, as a printer
    // that stops answering.
    void failAfter(int steps) { m_failAfter = steps; }

protected:
    void paintText(const TextStep& step) override;
    void paintLine(double x1, double y1, double x2, double y2, int width, LineStyle style) override;
    void paintBar(double x1, double y1, double x2, double y2) override;
    void paintCircle(double x, double y, double radius) override;
    void paintBarcode(const QRectF& rect, const QList<QRectF>& bars, const QString& value) override;
    void beginSheet(int index) override;
    void finishDocument(int pages) override;

private:
    void add(Step step);

    std::vector<Step> m_steps;
    int m_page = -1;
    int m_failAfter = -1;
};
