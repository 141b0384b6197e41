/*
 * Sizes a window and centres its frame on the free area of its screen, or of the primary screen;
 * maximized windows stay as they are and minimized ones are only restored.
 */
#include "shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

void placeCentred(QWidget* window, const QSize& size)
{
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
    // The frame is taken as at least the requested size.
    const QSize frame = window->frameGeometry().size().expandedTo(size);
    // With a frame 2000 wide in a 1920 area, (1920 - 2000) / 2 is -40; the max pins the window to
    // the area's left edge.
    const int left = std::max(area.left(), area.left() + (area.width() - frame.width()) / 2);
    const int top = std::max(area.top(), area.top() + (area.height() - frame.height()) / 2);
    window->move(left, top);
}
