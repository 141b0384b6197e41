#pragma once

#include "model/SystemError.h"

#include <QString>
#include <functional>

class Interaction;

// Thrown by a print surface that cannot draw or deliver its pages.
struct PrintFailure {
    SystemError error;
};

// The error number a device failure is reported with ("Printer error").
inline constexpr int PrinterErrorNumber = 482;

// Runs one page routine's drawing. A PrintFailure stops the drawing and is
// told in the "Print Error" message: "Error " and the number, the
// description, and `sentence` naming the page. True when the page was drawn
// whole.
bool printPage(Interaction& ui, const QString& sentence, const std::function<void()>& draw);

// The "Print Error" message's text.
QString printErrorText(const SystemError& error, const QString& sentence);
