#pragma once

#include <QString>
#include <array>

class ClientReturn;

// The location window frmLocation without its widgets: the number box with
// its spin buttons, the two address boxes and "OK", which makes the selected
// location the one the schedules screen shows (the return's current
// location). The window owns one and shows what it holds.
class LocationWindowState {
public:
    explicit LocationWindowState(ClientReturn& clientReturn);

    // What the number box shows ("1" at first, " 1" after spinning down at 1).
    const QString& numberText() const { return m_numberText; }
    int selectedNumber() const { return m_selected; }
    // What address box 1 or 2 shows.
    const QString& addressBox(int line) const;

    // The preparer typed into an address box (double quotes become
    // apostrophes); it reaches the location when the box is left.
    void typeAddress(int line, const QString& typed);
    // Leaving an address box stores it into the selected location.
    void leaveAddressBox(int line);
    // The spin buttons store both boxes, move the number within 1 to 10 and
    // show the new number's address lines.
    void spinUp();
    void spinDown();
    // A number typed into the number box. Only a whole number from 1 to 10
    // selects a location (as a spin would); anything else puts the last
    // number back and returns false.
    bool typeNumber(const QString& typed);

    struct Switch {
        bool reloadGrids = false; // the shown location changed: the grids reload from its tables
        QString tabCaption;       // the Schedules tab's caption from now on
    };
    // "OK": the selected number becomes the shown location. Nothing is
    // recomputed; the grids show the stored texts.
    Switch ok();

    // After a new return: number " 1", location 1's address shown.
    void afterNewReturn();
    // After a client file was read: number " 1", location 1's address shown
    // (the default when location 1 has none and exactly one location has one).
    // Returns the Schedules tab's caption.
    QString afterFileRead();

    // "Schedules - Loc. 3".
    static QString tabCaption(int location);
    // "Schedules".
    static QString plainTabCaption();
    // "Location Form".
    static QString windowCaption();
    // The read-only instructions of the window.
    static QString instructionText();

private:
    void storeBoxes();
    void select(int number, const QString& numberText);
    void showAddressOf(int number);

    ClientReturn& m_return;
    int m_selected = 1;
    QString m_numberText = QStringLiteral("1");
    std::array<QString, 2> m_boxes;
};
