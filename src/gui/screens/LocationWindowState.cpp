/*
 * Holds what the location dialog shows: the selected location, the number box's text, and copies
 * of that location's two address lines. Address edits stay in the copies until a box is left or
 * the selection changes. At that point storeBoxes writes both lines through LocationSchedules into
 * the return's schedules. Every change of selection stores first and then reloads the copies from
 * the new location. Only ok changes the return's current location, and it reports whether the
 * grids reload along with the Schedules tab's caption.
 */
#include "gui/screens/LocationWindowState.h"

#include "engine/LocationSchedules.h"
#include "engine/TextRules.h"
#include "model/ClientReturn.h"

#include <QStringList>

namespace {

constexpr int FirstLocation = 1;

size_t boxIndex(int line)
{
    Q_ASSERT(line == AddressLine1 || line == AddressLine2);
    return static_cast<size_t>(line - 1);
}

QString numberWithBlank(int number)
{
    // For example, 1 becomes " 1". This is used when spinning down at the first location and on
    // reset.
    return QLatin1Char(' ') + QString::number(number);
}

} // namespace

LocationWindowState::LocationWindowState(ClientReturn& clientReturn) : m_return(clientReturn)
{
    // Loads the copies of the address lines for the location selected at construction.
    showAddressOf(m_selected);
}

const QString& LocationWindowState::addressBox(int line) const
{
    return m_boxes[boxIndex(line)];
}

void LocationWindowState::typeAddress(int line, const QString& typed)
{
    m_boxes[boxIndex(line)] = enteredText(typed);
}

void LocationWindowState::leaveAddressBox(int line)
{
    // Writes this line's copy into the selected location's schedules.
    LocationSchedules(m_return.fields().schedules, m_selected).setAddressLine(line, m_boxes[boxIndex(line)]);
}

void LocationWindowState::storeBoxes()
{
    leaveAddressBox(AddressLine1);
    leaveAddressBox(AddressLine2);
}

void LocationWindowState::showAddressOf(int number)
{
    const ConstLocationSchedules location(m_return.fields().schedules, number);
    m_boxes = {location.addressLine(AddressLine1).toString(), location.addressLine(AddressLine2).toString()};
}

void LocationWindowState::select(int number, const QString& numberText)
{
    m_selected = number;
    m_numberText = numberText;
    showAddressOf(number);
}

void LocationWindowState::spinUp()
{
    storeBoxes();
    // At the last location this is a no-op move: the number stays LocationCount, and the boxes are
    // stored and reloaded.
    const int number = m_selected >= LocationCount ? LocationCount : m_selected + 1;
    select(number, QString::number(number));
}

void LocationWindowState::spinDown()
{
    storeBoxes();
    // At the first location the number text becomes " 1" with a leading blank, while other steps
    // show plain digits.
    if (m_selected <= FirstLocation)
        select(FirstLocation, numberWithBlank(FirstLocation));
    else
        select(m_selected - 1, QString::number(m_selected - 1));
}

bool LocationWindowState::typeNumber(const QString& typed)
{
    bool isNumber = false;
    // " 3 " is accepted as 3 and its text is kept as typed. "abc", "0" or anything above
    // LocationCount is refused, and the text reverts to the selected number.
    const int number = typed.trimmed().toInt(&isNumber);
    if (!isNumber || number < FirstLocation || number > LocationCount) {
        m_numberText = QString::number(m_selected);
        return false;
    }
    // Storing before select keeps edits made to the old location.
    storeBoxes();
    select(number, typed);
    return true;
}

LocationWindowState::Switch LocationWindowState::ok()
{
    storeBoxes();
    const int shown = m_return.currentLocation();
    Switch result;
    // The comparison uses the return's current location before ok changes it.
    result.reloadGrids = m_selected != shown;
    m_return.setCurrentLocation(m_selected);
    // Only the copy gets the default address. It reaches the schedules when the box is left or the
    // selection next changes.
    if (m_selected == FirstLocation && m_boxes[0].isEmpty() && m_boxes[1].isEmpty())
        m_boxes[0] = defaultFirstLocationAddress();
    result.tabCaption = tabCaption(m_selected);
    return result;
}

void LocationWindowState::afterNewReturn()
{
    select(FirstLocation, numberWithBlank(FirstLocation));
}

QString LocationWindowState::afterFileRead()
{
    select(FirstLocation, numberWithBlank(FirstLocation));
    int withAddress = 0;
    // Counts the locations that have an address. The first box gets the default only when exactly
    // one location has an address and location 1's lines are both empty.
    for (int location = FirstLocation; location <= LocationCount; ++location)
        withAddress += ConstLocationSchedules(m_return.fields().schedules, location).hasAddress() ? 1 : 0;
    if (m_boxes[0].isEmpty() && m_boxes[1].isEmpty() && withAddress == 1)
        m_boxes[0] = defaultFirstLocationAddress();
    // With any address, the caption names location 1; with none, it is the plain "Schedules".
    return withAddress > 0 ? tabCaption(FirstLocation) : plainTabCaption();
}

QString LocationWindowState::tabCaption(int location)
{
    // For example, location 3 gives "Schedules - Loc. 3".
    return plainTabCaption() + QStringLiteral(" - Loc. ") + QString::number(location);
}

QString LocationWindowState::plainTabCaption()
{
    return QStringLiteral("Schedules");
}

QString LocationWindowState::windowCaption()
{
    return QStringLiteral("Location Form");
}

QString LocationWindowState::instructionText()
{
    // The lines are joined with CRLF. LocationWindow splits on CRLF to size the box from the last
    // line.
    return QStringList{
        QStringLiteral("         *** Instructions for Multiple Location Return  ***"),
        QString(),
        QStringLiteral("To change to a different location, click the spin button up or"),
        QStringLiteral("down.  You have up to 10 locations to use."),
        QString(),
        QStringLiteral("For each location, enter a location address.  This address will"),
        QStringLiteral("be printed on top of each Schedule page."),
        QString(),
        QStringLiteral("The summations shown on page 2 are for the given location."),
        QStringLiteral("The summations that are transferred to page 1 are for all"),
        QStringLiteral("locations combined."),
        QString(),
        QStringLiteral("Schedule A is 200 rows long and all other schedules are 30"),
        QStringLiteral("rows long.  If you need more than 200/30 rows for a location,"),
        QStringLiteral("you will need to break down that location into 2 or more"),
        QStringLiteral("locations."),
        QString(),
        QStringLiteral("When on page 2, look at the tab to determine the location number."),
    }
        .join(QStringLiteral("\r\n"));
}
