#include "gui/widgets/WindowPlacement.h"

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
    const QSize frame = window->frameGeometry().size().expandedTo(size);
    const int left = std::max(area.left(), area.left() + (area.width() - frame.width()) / 2);
    const int top = std::max(area.top(), area.top() + (area.height() - frame.height()) / 2);
    window->move(left, top);
}

void placeCentredOn(QWidget* window, const QWidget* over)
{
    // A window not shown yet has no frame: it gets the one the other window has.
    const QSize otherFrame = over->frameGeometry().size() - over->size();
    const QSize ownFrame = window->frameGeometry().size() - window->size();
    const QSize frame = window->size() + (ownFrame.isEmpty() ? otherFrame : ownFrame);
    const QRect target = over->frameGeometry();
    int left = target.left() + (target.width() - frame.width()) / 2;
    int top = target.top() + (target.height() - frame.height()) / 2;
    if (const QScreen* screen = over->screen()) {
        const QRect area = screen->availableGeometry();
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
    const QSize frame = window->size() + (other->frameGeometry().size() - other->size());
    const int top = std::max(area.top(), std::min(beside.top(), area.bottom() + 1 - frame.height()));
    if (beside.right() + frame.width() <= area.right())
        window->move(beside.right() + 1, top);
    else if (beside.left() - frame.width() >= area.left())
        window->move(beside.left() - frame.width(), top);
    else
        placeCentredOn(window, other);
}
