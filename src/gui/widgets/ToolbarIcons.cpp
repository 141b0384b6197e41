/*
 * Draws each toolbar picture with a QPainter onto a transparent 32-by-32 pixmap and wraps it in a
 * QIcon, and adds the window's fixed command toolbar. icon() turns on antialiasing, sets a thin
 * ink pen and dispatches on the Picture to one draw function. Each draw function works in the
 * 32-unit space and may change pen and brush freely, because the painter lives for one picture
 * only. sheet() and textLines() are shared pieces, a page with a folded corner and its ruled
 * lines, reused by several pictures.
 */
#include "gui/widgets/ToolbarIcons.h"

#include <QMainWindow>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>

namespace {

// Side of the square pixmap in pixels. Every draw function's coordinates assume this 32-unit
// space, so changing it without rescaling them shrinks or clips the pictures.
constexpr int Size = 32;
const QColor Ink(40, 48, 64);
const QColor Paper(252, 252, 248);
const QColor Accent(52, 101, 164);
const QColor Folder(230, 184, 76);

// Outlines a page in r with its top-right corner cut off and fills it with Paper. The fold is 30%
// of the width, so an 18-wide page loses a 5.4-unit corner. The two extra lines draw the crease of
// the fold. The brush is left set to Paper for the caller.
void sheet(QPainter& p, const QRectF& r)
{
    QPainterPath page;
    const double fold = r.width() * 0.3;
    page.moveTo(r.left(), r.top());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.right(), r.bottom());
    page.lineTo(r.left(), r.bottom());
    page.closeSubpath();
    p.setBrush(Paper);
    p.drawPath(page);
    p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
    p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void textLines(QPainter& p, const QRectF& r, int count)
{
    for (int i = 0; i < count; ++i) {
        const double y = r.top() + r.height() * (0.35 + 0.15 * i);
        p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
    }
}

void drawNew(QPainter& p)
{
    sheet(p, QRectF(7, 3, 18, 26));
}

// The back of the folder and its tab are drawn first in a darker shade. The slanted front flap is
// painted over them and hides the lower part of the back.
void drawOpen(QPainter& p)
{
    p.setBrush(Folder.darker(115));
    p.drawRect(QRectF(3, 8, 24, 18));
    p.drawRect(QRectF(3, 5, 10, 4));
    QPolygonF front{QPointF(3, 26), QPointF(8, 13), QPointF(30, 13), QPointF(27, 26)};
    p.setBrush(Folder);
    p.drawPolygon(front);
}

void drawSave(QPainter& p)
{
    p.setBrush(Accent);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Paper);
    p.drawRect(QRectF(8, 4, 16, 10));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(9, 19, 14, 9));
}

void drawPrint(QPainter& p)
{
    // The paper above the printer comes first so that the body painted next covers its lower edge.
    // The output sheet and its lines go last, on top of the body.
    sheet(p, QRectF(9, 3, 14, 12));
    p.setBrush(QColor(170, 175, 185));
    p.drawRoundedRect(QRectF(3, 13, 26, 11), 2, 2);
    p.setBrush(Paper);
    p.drawRect(QRectF(8, 20, 16, 9));
    textLines(p, QRectF(8, 18, 16, 12), 2);
}

void drawCut(QPainter& p)
{
    // The blades are plain lines, so the brush is cleared. The handles are unfilled circles drawn
    // with a thicker accent pen.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink, 2));
    p.drawLine(QPointF(10, 4), QPointF(20, 20));
    p.drawLine(QPointF(22, 4), QPointF(12, 20));
    p.setPen(QPen(Accent, 2.5));
    p.drawEllipse(QRectF(5, 20, 8, 8));
    p.drawEllipse(QRectF(19, 20, 8, 8));
}

void drawCopy(QPainter& p)
{
    sheet(p, QRectF(4, 3, 15, 19));
    // The second page is offset down and right and is painted after the first, so it overlaps it.
    sheet(p, QRectF(13, 10, 15, 19));
}

void drawPaste(QPainter& p)
{
    p.setBrush(QColor(176, 128, 80));
    p.drawRoundedRect(QRectF(5, 5, 20, 24), 2, 2);
    p.setBrush(QColor(190, 190, 190));
    p.drawRect(QRectF(10, 3, 10, 5));
    sheet(p, QRectF(13, 12, 15, 18));
}

void drawUndo(QPainter& p)
{
    p.setBrush(Qt::NoBrush);
    // The curve is drawn as a thick, round-capped, unfilled stroke. The filled triangle that
    // follows is the arrowhead near the curve's start at (8, 14).
    p.setPen(QPen(Accent, 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath arc;
    arc.moveTo(8, 14);
    arc.cubicTo(14, 5, 30, 8, 26, 20);
    arc.cubicTo(24, 26, 18, 27, 14, 26);
    p.drawPath(arc);
    p.setPen(QPen(Ink, 1));
    p.setBrush(Accent);
    p.drawPolygon(QPolygonF{QPointF(3, 8), QPointF(13, 8), QPointF(6, 18)});
}

void drawCalculator(QPainter& p)
{
    p.setBrush(QColor(90, 96, 110));
    p.drawRoundedRect(QRectF(6, 2, 20, 28), 3, 3);
    p.setBrush(QColor(200, 230, 200));
    p.drawRect(QRectF(9, 5, 14, 6));
    p.setBrush(Paper);
    // Nine keys of 3.5 units on a 5-unit pitch, starting at (9, 14). The last column spans 19 to
    // 22.5, inside the body's 6 to 26.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(9 + col * 5, 14 + row * 5, 3.5, 3.5));
    }
}

// A sheet with a tick mark over its lines: the return reviewed.
void drawReview(QPainter& p)
{
    const QRectF page(5, 3, 18, 26);
    sheet(p, page);
    textLines(p, page, 4);
    // A 3-unit pen with round caps and joins, so the tick's ends and its corner stay smooth.
    p.setPen(QPen(Accent, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF{QPointF(14, 19), QPointF(19, 25), QPointF(29, 11)});
}

// A card of three lines, each a person's head beside a row of text: the
// practice's clients in one list.
void drawClients(QPainter& p)
{
    p.setBrush(Paper);
    p.drawRoundedRect(QRectF(3, 4, 26, 24), 2, 2);
    // The rows fall at y = 10, 17 and 24. Both pens are set again on each pass because the line
    // pen from the previous pass is still active.
    for (int i = 0; i < 3; ++i) {
        const double y = 10 + i * 7;
        p.setPen(QPen(Ink, 1.2));
        p.setBrush(Accent);
        p.drawEllipse(QPointF(8.5, y), 2.2, 2.2);
        p.setPen(QPen(Ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13, y), QPointF(25, y));
    }
}

} // namespace

namespace ToolbarIcons {

// Builds the picture afresh on each call. Nothing is cached, so callers that need the same icon
// often should keep the QIcon.
QIcon icon(Picture picture)
{
    QPixmap pixmap(Size, Size);
    // A new QPixmap's contents are undefined. Filling it with transparent keeps every unpainted
    // pixel see-through.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen every picture starts with. Functions that need another pen set their own.
    p.setPen(QPen(Ink, 1.2));
    // The switch has no default, so a value outside the enum yields an empty, fully transparent
    // icon.
    switch (picture) {
    case Picture::New: drawNew(p); break;
    case Picture::Open: drawOpen(p); break;
    case Picture::Save: drawSave(p); break;
    case Picture::Print: drawPrint(p); break;
    case Picture::Cut: drawCut(p); break;
    case Picture::Copy: drawCopy(p); break;
    case Picture::Paste: drawPaste(p); break;
    case Picture::Undo: drawUndo(p); break;
    case Picture::Calculator: drawCalculator(p); break;
    case Picture::Review: drawReview(p); break;
    case Picture::Clients: drawClients(p); break;
    }
    return QIcon(pixmap);
}

QToolBar* addCommandToolbar(QMainWindow& window)
{
    // QMainWindow::saveState and restoreState tell toolbars apart by object name, so renaming it
    // loses a saved toolbar layout.
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Commands"));
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    // The 32-pixel pictures are scaled down to 24 pixels on the buttons.
    toolbar->setIconSize(QSize(24, 24));
    return toolbar;
}

} // namespace ToolbarIcons
