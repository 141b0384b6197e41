/*
 * Places windows from screen geometry: sizing and centring a window on its screen, centring a
 * dialog over another window, setting a window beside another, and moving a window off a rectangle
 * it covers. Positions are worked out from frame geometry, the window together with its title bar
 * and borders. Each result is clamped to the screen's available geometry. placeBeside falls back
 * to placeCentredOn when neither side has room.
 */
#include "gui/widgets/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void placeCentred(QWidget* window, const QSize& size)
{
    // A maximised window is left alone. A minimised one is only restored, and returns before the
    // resize.
    if (window->isMaximized())
        return;
    if (window->isMinimized()) {
        window->showNormal();
        return;
    }
    window->resize(size);
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // A window not yet shown may report a frame smaller than the requested size, so the larger of
    // the two is used.
    const QSize frame = window->frameGeometry().size().expandedTo(size);
    // A frame wider than the area starts at the area's left edge: with an area 1920 wide and a
    // frame 2000 wide, (1920 - 2000) / 2 is -40, and max keeps the left edge.
    const int left = std::max(area.left(), area.left() + (area.width() - frame.width()) / 2);
    const int top = std::max(area.top(), area.top() + (area.height() - frame.height()) / 2);
    window->move(left, top);
}

void placeCentredOn(QWidget* window, const QWidget* over)
{
    // A window not shown yet has no frame: it gets the one the other window has.
    const QSize otherFrame = over->frameGeometry().size() - over->size();
    const QSize ownFrame = window->frameGeometry().size() - window->size();
    // QSize::isEmpty is true when either dimension is zero or less, so the other window's margins
    // are also used when this window's frame has no width.
    const QSize frame = window->size() + (ownFrame.isEmpty() ? otherFrame : ownFrame);
    const QRect target = over->frameGeometry();
    int left = target.left() + (target.width() - frame.width()) / 2;
    int top = target.top() + (target.height() - frame.height()) / 2;
    if (const QScreen* screen = over->screen()) {
        const QRect area = screen->availableGeometry();
        // QRect's right() is left + width - 1, hence the +1. If the frame is larger than the area,
        // max wins and the left edge stays on screen.
        left = std::max(area.left(), std::min(left, area.right() + 1 - frame.width()));
        top = std::max(area.top(), std::min(top, area.bottom() + 1 - frame.height()));
    }
    window->move(left, top);
}

void placeBeside(QWidget* window, const QWidget* other)
{
    const QScreen* screen = other->screen();
    if (!screen) {
        placeCentredOn(window, other);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QRect beside = other->frameGeometry();
    // The other window's frame margins stand in for this window's, which may not be shown yet.
    const QSize frame = window->size() + (other->frameGeometry().size() - other->size());
    // The top is aligned with the other window's top, then pulled up if the window would run past
    // the bottom of the area.
    const int top = std::max(area.top(), std::min(beside.top(), area.bottom() + 1 - frame.height()));
    if (beside.right() + frame.width() <= area.right())
        window->move(beside.right() + 1, top);
    else if (beside.left() - frame.width() >= area.left())
        window->move(beside.left() - frame.width(), top);
    else
        placeCentredOn(window, other);
}

void moveClearOf(QWidget* window, const QRect& part)
{
    const QRect frame = window->frameGeometry();
    const QScreen* screen = window->screen();
    if (!frame.intersects(part) || !screen)
        return;
    const QRect area = screen->availableGeometry();
    // The offset between the widget's position and its frame's corner, added back on each move so
    // that the frame lands on the chosen place.
    const QPoint frameOffset = window->pos() - frame.topLeft();
    const auto clampedX = [&](int x) { return std::max(area.left(), std::min(x, area.right() + 1 - frame.width())); };
    const auto clampedY = [&](int y) { return std::max(area.top(), std::min(y, area.bottom() + 1 - frame.height())); };
    // Tried in order: below the part, above it, to its right, to its left. The first place that
    // lies wholly on screen and clear of the part wins.
    const QPoint candidates[] = {
        {clampedX(frame.left()), part.bottom() + 1},
        {clampedX(frame.left()), part.top() - frame.height()},
        {part.right() + 1, clampedY(frame.top())},
        {part.left() - frame.width(), clampedY(frame.top())},
    };
    for (const QPoint& place : candidates) {
        const QRect moved(place, frame.size());
        if (area.contains(moved) && !moved.intersects(part)) {
            window->move(place + frameOffset);
            return;
        }
    }
    // No room for the whole window: it takes the larger of the rooms above
    // and below the part, made shorter.
    const int above = part.top() - area.top();
    const int below = area.bottom() - part.bottom();
    // For example, with an area from 0 to 1079 and a part from 300 to 400, above is 300 and below
    // is 679, so the window goes below.
    const int room = std::max(above, below);
    const int decoration = frame.height() - window->height();
    // The height is the room less the title bar and borders, but never less than the minimum size
    // hint. The window may therefore still overlap the part.
    window->resize(window->width(), std::max(window->minimumSizeHint().height(), room - decoration));
    const int top = below >= above ? part.bottom() + 1 : part.top() - room;
    window->move(QPoint(clampedX(frame.left()), top) + frameOffset);
}
