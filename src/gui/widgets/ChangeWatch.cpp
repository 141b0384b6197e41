/*
 * Marks the return changed whenever the user edits a control on a watched screen. One watch per
 * return lives as the return's child, found or created by of and deleted with it. watchScreen
 * connects each existing control's user-edit signal to MarkChanged and remembers the screen; an
 * application-wide focus filter connects controls made later once they take the focus inside a
 * remembered screen. Screens leave the list when destroyed.
 */
#include "gui/widgets/ChangeWatch.h"

#include "gui/widgets/SheetView.h"
#include "model/ClientReturn.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <algorithm>

ChangeWatch& ChangeWatch::of(ClientReturn& clientReturn)
{
    // Only direct children are searched, so the watch created below is found again on later calls.
    if (auto* watch = clientReturn.findChild<ChangeWatch*>(QString(), Qt::FindDirectChildrenOnly))
        return *watch;
    return *new ChangeWatch(clientReturn);
}

ChangeWatch::ChangeWatch(ClientReturn& clientReturn) : QObject(&clientReturn), m_return(clientReturn)
{
    // Editors the screens make later (a grid cell's) are watched once they
    // get the focus.
    QCoreApplication::instance()->installEventFilter(this);
}

void ChangeWatch::watchScreen(QWidget* screen)
{
    // The search is recursive, covering controls nested in any depth of containers.
    for (QWidget* control : screen->findChildren<QWidget*>())
        watch(control);
    m_screens.emplace_back(screen);
    connect(screen, &QObject::destroyed, this, &ChangeWatch::forget);
}

void ChangeWatch::forget(QObject* screen)
{
    // Also purges entries whose screens are already gone.
    std::erase_if(m_screens, [screen](const QPointer<QWidget>& s) { return s.isNull() || s == screen; });
}

void ChangeWatch::watch(QWidget* control)
{
    ClientReturn* r = &m_return;
    const auto mark = &ClientReturn::MarkChanged;
    // UniqueConnection lets the focus filter call this on every focus-in without stacking
    // duplicate connections; line edits report textEdited, which fires on user edits but not on
    // setText.
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        connect(edit, &QLineEdit::textEdited, r, mark, Qt::UniqueConnection);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        connect(plain, &QPlainTextEdit::textChanged, r, mark, Qt::UniqueConnection);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        connect(rich, &QTextEdit::textChanged, r, mark, Qt::UniqueConnection);
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        connect(box, &QCheckBox::clicked, r, mark, Qt::UniqueConnection);
    else if (auto* option = qobject_cast<QRadioButton*>(control))
        connect(option, &QRadioButton::clicked, r, mark, Qt::UniqueConnection);
    else if (auto* grid = qobject_cast<SheetView*>(control))
        connect(grid, &SheetView::cellChanged, r, mark, Qt::UniqueConnection);
}

bool ChangeWatch::eventFilter(QObject* watched, QEvent* event)
{
    // The filter only observes and always returns false, so no event is consumed.
    if (event->type() != QEvent::FocusIn || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    const bool onScreen = std::any_of(m_screens.begin(), m_screens.end(), [widget](const QPointer<QWidget>& screen) {
        return screen && screen->isAncestorOf(widget);
    });
    if (onScreen)
        watch(widget);
    return false;
}
