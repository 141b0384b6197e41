#pragma once

#include <QObject>
#include <QPointer>

#include <vector>

class ClientReturn;
class QWidget;

// Marks the return changed at the first change the preparer makes to a
// field of an entry screen: typing, pasting, cutting or undoing in a text
// (by keyboard, menu, toolbar or mouse), a click on a check box or option
// button, a changed grid cell. Moving around, selecting, copying and keys
// that change nothing mark nothing. The watch is armed while the return has
// no unsaved change: at start, and again after every save, read or new
// return.
//
// There is one watch for each return, with one event filter on the
// application: the screens register with it, and it forgets a screen that
// is destroyed.
class ChangeWatch : public QObject {
    Q_OBJECT

public:
    // The return's watch, made at the first call; it lives as long as the
    // return.
    static ChangeWatch& of(ClientReturn& clientReturn);

    // Watches the screen's controls: those it holds now, and those it makes
    // later (a grid cell's editor) once they get the focus.
    void watchScreen(QWidget* screen);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ChangeWatch(ClientReturn& clientReturn);

    // Connects the control's change signal, once.
    void watch(QWidget* control);
    void forget(QObject* screen);

    ClientReturn& m_return;
    std::vector<QPointer<QWidget>> m_screens;
};
