#pragma once

#include "print/FormIdNumber.h"

#include <QString>
#include <limits>
#include <span>

class PageCalibration;
class PrintSurface;

// The drawing steps the forms are made of. Steps taking a PageCalibration
// are given sheet millimetres and draw at the calibrated surface position;
// the schedule helpers work in surface millimetres with the page's scale.

inline constexpr QLatin1StringView LabelFont("Arial");
inline constexpr QLatin1StringView DataFont("Courier New");

// Text style flags of a form text.
enum TextStyle : unsigned { Regular = 0, Bold = 1, Italic = 2, Underline = 4 };

// One text of a form's label table. `y` may be NextLine (the line below the
// previous text, at `x`) or SameLine (continuing the previous text's line, at
// `x` or, when `x` is Continue, where the previous text ended).
struct FormText {
    double x;
    double y;
    double size;
    unsigned style;
    QString text;
};
inline constexpr double NextLine = -1.0;
inline constexpr double SameLine = -2.0;
inline constexpr double Continue = std::numeric_limits<double>::quiet_NaN();

// Prints a label table in `fontName`, each entry in its size and style; a
// text ends its line unless the next entry continues it. Italic and underline
// are off afterwards.
void printFormTexts(PrintSurface& s, const PageCalibration& cal, std::span<const FormText> texts,
                    const QString& fontName = LabelFont);

// Prints `text` with its line's top-left corner at the sheet position.
void printAt(PrintSurface& s, const PageCalibration& cal, double x, double y, const QString& text,
             bool endsLine = true);

// One filled bar of a corner mark, given by two opposite corners.
struct BarCorners {
    double x1, y1, x2, y2;
};
// The three L-shaped corner marks: six bars drawn with draw width 1.
void drawCornerMarks(PrintSurface& s, const PageCalibration& cal, std::span<const BarCorners, 6> bars);

// A rule n/600 inch wide (10: ordinary rules, 3: the voucher's perforation).
void drawRule(PrintSurface& s, const PageCalibration& cal, double x1, double y1, double x2, double y2,
              int sixHundredths = 10);

// The page's form identification barcode in the sheet rectangle, and its
// human-readable line centred under it in 7 pt regular.
void printFormBarcode(PrintSurface& s, const PageCalibration& cal, FormPage page, double left, double top, double width,
                      double height);

// "X" at the sheet position when `set`; the position is set either way.
void printCheckMark(PrintSurface& s, const PageCalibration& cal, double x, double y, bool set);

// A bullet: a filled black circle of radius 0.45 mm at sheet x 15.5, centred
// on the text line whose top is at sheet y `lineTop`.
void printBullet(PrintSurface& s, const PageCalibration& cal, double lineTop);

// Schedule helpers, surface coordinates scaled by xs and ys; each prints its
// text so that it ends the line.
void CenterBetween(PrintSurface& s, double x1, double x2, double y, double xs, double ys, const QString& text);
void CenterAbove(PrintSurface& s, double x1, double x2, double y, double xs, double ys, const QString& text);
// Cell texts in 7.5 × ys pt bold, one digit's width from the column rule, the
// line ending at y.
void CellLeft(PrintSurface& s, double x, double y, double xs, double ys, const QString& text);
void CellRight(PrintSurface& s, double x, double y, double xs, double ys, const QString& text);

// Prints a text with spaces from CurrentX to `rightEdge`, widening its gaps
// equally; the last word ends flush with the edge and ends the line.
void PrintJustified(PrintSurface& s, double rightEdge, const QString& text);
// Prints a text centred across the printable width, ending the line.
void PrintCentred(PrintSurface& s, const QString& text);
