#pragma once

#include <QString>

// The special instructions window frmSpecialInst of the schedules screen.
namespace SpecialInstructions {

// "Schedule A Special Instructions Form".
QString caption();
// The read-only text, lines joined by CR LF.
QString text();

} // namespace SpecialInstructions
