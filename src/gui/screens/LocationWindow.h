#pragma once

#include "gui/screens/LocationWindowState.h"

#include <QDialog>

#include <array>

class ClientReturn;
class QLineEdit;
class QPushButton;
class QToolButton;

// The location window (frmLocation): the number of the location to show,
// its spin buttons, the location's two address lines and "OK", which makes
// the number the shown location. The window shows what its state holds.
class LocationWindow : public QDialog {
    Q_OBJECT

public:
    LocationWindow(ClientReturn& clientReturn, QWidget* parent = nullptr);

    const LocationWindowState& state() const { return m_state; }

    // Brings the window to the front with the focus on the number.
    void showInFront();
    // The spin buttons of UpDown1.
    void spinUp();
    void spinDown();
    // "OK".
    void pressOk();
    // Selects location `number`, as if typed into the number box.
    void select(int number);
    // Brings the window to the front on location `number` with the focus in
    // its first address box.
    void showAddressOf(int number);
    // The number typed and "OK" pressed, as the preparer would (an import
    // into another location shows that location).
    void chooseLocation(int number);

    // Back to location 1 after a new return or a read.
    void afterNewReturn();
    void afterFileRead();

Q_SIGNALS:
    // "OK" was pressed: the grids reload when the shown location changed;
    // the Schedules tab takes the caption.
    void okPressed(bool reloadGrids, const QString& tabCaption);

private:
    void showState();
    void onNumberTyped();

    LocationWindowState m_state;
    QLineEdit* m_number = nullptr;
    std::array<QLineEdit*, 2> m_address{};
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    QPushButton* m_ok = nullptr;
};
