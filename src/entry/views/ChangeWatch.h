#pragma once

#include <QObject>
#include <QPointer>

class ClientReturn;
class QWidget;

// Marks the return changed at the first key the preparer presses anywhere on
// an entry screen, Enter, Tab, the arrow keys and lone modifier keys aside.
// The watch is armed while the return has no unsaved change: at start, and
// again after every save, read or new return; once the return is marked
// changed, further keys have nothing to mark.
class ChangeWatch : public QObject {
public:
    ChangeWatch(QWidget* screen, ClientReturn& clientReturn);

    bool isArmed() const;

    // True for a key that counts as a change.
    static bool countsAsChange(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_screen;
    ClientReturn& m_return;
};
