#pragma once

#include <QFont>
#include <QString>
#include <span>

class PrintSurface;

// A multi-line text box as the screen shows it: its text, its font and the
// width in pixels its lines wrap to.
struct WrappedTextBox {
    QString text;
    QFont font;
    double lineWidth;
};

// A dated line above the text: the label, then the date where the label
// ends. Left out when the date is empty.
struct DatedLine {
    QString label;
    QString date;
};

// Prints the box's text in lines broken exactly where the box breaks them,
// in `fontName` scaled so that a line as wide as the box spans the printable
// width between two margins of `leftMarginInches`. Every page starts with
// the title centred and ends with "Page N" centred and `name` at the right;
// the first page shows the dated lines under the title.
void PrintWrappedTextBox(PrintSurface& s, const WrappedTextBox& box, const QString& fontName, double leftMarginInches,
                         const QString& title, const QString& name, std::span<const DatedLine> dates);
