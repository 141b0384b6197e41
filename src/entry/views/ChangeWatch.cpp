/*
 * Marks the client return changed at the first counted key pressed on the screen or any of its
 * child widgets. The watch is an application-wide event filter that only observes and never
 * consumes a key. It stops checking once the return is already changed or the screen widget is
 * gone.
 */
#include "entry/views/ChangeWatch.h"

#include "model/ClientReturn.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

ChangeWatch::ChangeWatch(QWidget* screen, ClientReturn& clientReturn)
    : QObject(screen), m_screen(screen), m_return(clientReturn)
{
    // Installed on the application so that keys aimed at any child widget of the screen pass
    // through the filter.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ChangeWatch::isArmed() const
{
    return !m_return.isChanged();
}

bool ChangeWatch::countsAsChange(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock: return false;
    default: return true;
    }
}

bool ChangeWatch::eventFilter(QObject* watched, QEvent* event)
{
    // m_screen is a QPointer, so it reads null once the screen is destroyed and the filter then
    // ignores every event.
    if (event->type() != QEvent::KeyPress || !isArmed() || !m_screen)
        return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    if (widget && (widget == m_screen || m_screen->isAncestorOf(widget)) &&
        countsAsChange(static_cast<QKeyEvent*>(event)->key()))
        m_return.MarkChanged();
    // Always false, so the key still reaches its widget whether or not it marked the return.
    return false;
}
