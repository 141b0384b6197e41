#include "gui/widgets/ChangeWatch.h"

#include "gui/widgets/SheetView.h"
#include "model/ClientReturn.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

ChangeWatch::ChangeWatch(QWidget* screen, ClientReturn& clientReturn)
    : QObject(screen), m_screen(screen), m_return(clientReturn)
{
    for (QWidget* control : screen->findChildren<QWidget*>())
        watch(control);
    // Editors the screen creates later (a grid cell's) are watched once they
    // get the focus.
    QCoreApplication::instance()->installEventFilter(this);
}

bool ChangeWatch::isArmed() const
{
    return !m_return.isChanged();
}

void ChangeWatch::watch(QWidget* control)
{
    ClientReturn* r = &m_return;
    const auto mark = &ClientReturn::MarkChanged;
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
    if (event->type() != QEvent::FocusIn || !m_screen)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && m_screen->isAncestorOf(widget))
        watch(widget);
    return false;
}
