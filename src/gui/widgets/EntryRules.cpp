#include "gui/widgets/EntryRules.h"

#include "engine/DateFieldCheck.h"
#include "gui/widgets/GridColours.h"
#include "gui/widgets/MaskedEdit.h"
#include "gui/widgets/ScrollPosition.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include <functional>

namespace {

// An event filter made of a function; it belongs to the control it watches.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QEvent*)>;

    static void install(QWidget* control, Handler handler)
    {
        control->installEventFilter(new EventHook(control, std::move(handler)));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override { return m_handler(event); }

private:
    EventHook(QObject* parent, Handler handler) : QObject(parent), m_handler(std::move(handler)) {}

    Handler m_handler;
};

bool isEnterPress(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A focus change inside the program, not the window being left or a menu
// opening (by the mouse or from the keyboard).
bool isFocusMove(QEvent* event)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::MenuBarFocusReason;
}

// The colour a highlighted control goes back to.
constexpr char RestColourProperty[] = "varnoRestColour";

// The one highlighted control of the program.
QPointer<QWidget>& highlightedControl()
{
    static QPointer<QWidget> control;
    return control;
}

void paintBackground(QWidget* control, QRgb colour)
{
    QPalette palette = control->palette();
    if (qobject_cast<QAbstractButton*>(control)) {
        // Buttons fill with the Button role unless told otherwise.
        control->setBackgroundRole(QPalette::Window);
        control->setAutoFillBackground(true);
        palette.setColor(QPalette::Window, QColor(colour));
    } else {
        palette.setColor(QPalette::Base, QColor(colour));
    }
    control->setPalette(palette);
}

// Makes the control the highlighted one. The control highlighted before goes
// back to its colour, even when it never saw its focus leave (a message box
// took it).
void highlight(QWidget* control)
{
    QPointer<QWidget>& highlighted = highlightedControl();
    if (highlighted && highlighted != control)
        paintBackground(highlighted, highlighted->property(RestColourProperty).toUInt());
    highlighted = control;
    paintBackground(control, GridColours::Cyan);
}

int tabStripHeight(const QWidget* page)
{
    for (const QWidget* w = page->parentWidget(); w; w = w->parentWidget()) {
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
            return tabs->tabBar()->height();
    }
    return 0;
}

} // namespace

void moveToNextField(QWidget* from)
{
    const QWidget* window = from->window();
    for (QWidget* next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        const bool takesTab = (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
        if (takesTab && next->window() == window && next->isVisibleTo(window) && next->isEnabled() &&
            !next->focusProxy() && !qobject_cast<QPushButton*>(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void applyEnterAsTab(QWidget* control)
{
    EventHook::install(control, [control](QEvent* event) {
        if (!isEnterPress(event))
            return false;
        moveToNextField(control);
        return true;
    });
}

void applyCheckOnX(QCheckBox* box)
{
    EventHook::install(box, [box](QEvent* event) {
        if (event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.compare(QLatin1String("x"), Qt::CaseInsensitive) != 0)
            return false;
        if (!box->isChecked())
            box->click();
        return true;
    });
}

void applyFocusHighlight(QWidget* control, QRgb restColour)
{
    paintBackground(control, restColour);
    control->setProperty(RestColourProperty, restColour);
    EventHook::install(control, [control, restColour](QEvent* event) {
        if (event->type() == QEvent::FocusIn)
            highlight(control);
        else if (event->type() == QEvent::FocusOut && isFocusMove(event)) {
            paintBackground(control, restColour);
        }
        return false;
    });
}

void scrollIntoView(QScrollArea* area, QWidget* control)
{
    scrollIntoView(area, control, control->rect());
}

void scrollIntoView(QScrollArea* area, QWidget* control, const QRect& part)
{
    QWidget* panel = area->widget();
    if (!panel || !panel->isAncestorOf(control))
        return;
    QScrollBar* bar = area->verticalScrollBar();
    const int tabs = tabStripHeight(area);
    ScrollRequest request;
    request.controlTop = control->mapTo(panel, part.topLeft()).y();
    request.controlHeight = part.height();
    request.position = bar->value();
    request.maximum = bar->maximum();
    request.windowHeight = area->viewport()->height() + tabs;
    request.tabStripHeight = tabs;
    bar->setValue(scrollPositionFor(request));
}

void applyScrollIntoView(QWidget* control, QScrollArea* area, QWidget* shown)
{
    const QPointer<QScrollArea> guarded(area);
    const QPointer<QWidget> target(shown ? shown : control);
    EventHook::install(control, [guarded, target](QEvent* event) {
        if (event->type() == QEvent::FocusIn && guarded && target)
            scrollIntoView(guarded, target);
        return false;
    });
}

bool ValidateDateField(MaskedEdit* field, Interaction& ui)
{
    if (ValidateDateText(field->value(), ui))
        return true;
    // The message box may leave its window inactive (no window manager gives
    // the activation back): the field's window takes it, and the field is
    // the highlighted one even before it hears of its focus.
    field->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    if (field->property(RestColourProperty).isValid())
        highlight(field);
    field->clearValue();
    return false;
}

void applyDateCheckOnLeave(MaskedEdit* field, Interaction& ui)
{
    Interaction* shared = &ui;
    EventHook::install(field, [field, shared](QEvent* event) {
        if (event->type() == QEvent::FocusOut && isFocusMove(event))
            QMetaObject::invokeMethod(
                field, [field, shared] { ValidateDateField(field, *shared); }, Qt::QueuedConnection);
        return false;
    });
}
