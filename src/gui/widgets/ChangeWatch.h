#pragma once

#include <QObject>
#include <QPointer>

class ClientReturn;
class QWidget;

// Marks the return changed at the first change the preparer makes to a
// field of an entry screen: typing, pasting, cutting or undoing in a text
// (by keyboard, menu, toolbar or mouse), a click on a check box or option
// button, a changed grid cell. Moving around, selecting, copying and keys
// that change nothing mark nothing. The watch is armed while the return has
// no unsaved change: at start, and again after every save, read or new
// return.
class ChangeWatch : public QObject {
public:
    ChangeWatch(QWidget* screen, ClientReturn& clientReturn);

    bool isArmed() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Connects the control's change signal, once.
    void watch(QWidget* control);

    QPointer<QWidget> m_screen;
    ClientReturn& m_return;
};
