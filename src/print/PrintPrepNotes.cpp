/*
 * Prints the general preparation notes. The notes text is broken into the same lines the on-screen
 * box shows, in a font scaled so the box's width fills the printable width. The text sits under a
 * title and the dates the return was completed, filed and extended. PrintWrappedTextBox counts
 * printed lines; when a page fills, it prints the footer, starts a new page and repeats the title.
 * PrintPrepNotes builds the box and dated lines from the return and runs the printing inside
 * printPage.
 */
#include "print/PrintPrepNotes.h"

#include "engine/NotesBox.h"
#include "model/Mask.h"
#include "model/ReturnFields.h"
#include "print/DisplayLines.h"
#include "print/DrawingSteps.h"
#include "print/PageCalibration.h"
#include "print/PrintFailure.h"
#include "print/PrintForms.h"
#include "print/PrintSurface.h"

#include <QFontInfo>
#include <algorithm>
#include <cmath>

namespace {

constexpr double MmPerInch = 25.4;

// The page's last line: "Page N" centred and the name flush right.
void printFooter(PrintSurface& s, int page, const QString& name)
{
    // The footer sits on the last text line, one textHeight above the bottom. The name is placed
    // so it ends at scaleWidth.
    s.setCurrentY(s.scaleHeight() - s.textHeight());
    PrintCentred(s, QStringLiteral("Page ") + QString::number(page));
    s.move(s.scaleWidth() - s.textWidth(name), s.scaleHeight() - s.textHeight());
    s.print(name);
}

// The title centred on the first line and two empty lines: the three lines
// every page starts with.
void printTitle(PrintSurface& s, const QString& title)
{
    s.move(0, 0);
    // With an empty title nothing is printed and the position stays at 0,0.
    if (title.isEmpty())
        return;
    PrintCentred(s, title);
    s.print(QString());
    s.print(QString());
}

} // namespace

void PrintWrappedTextBox(PrintSurface& s, const WrappedTextBox& box, const QString& fontName, double leftMarginInches,
                         const QString& title, const QString& name, std::span<const DatedLine> dates)
{
    const double margin = leftMarginInches * MmPerInch;
    // The widest line the box shows spans the printable width less a margin
    // on either side; the box's font is measured in the pixels of its width.
    const double fontPixels = QFontInfo(box.font).pixelSize();
    // Example: a 216 mm printable width less two 19.05 mm margins gives 177.9 mm, about 7.0 in or
    // 504 pt. A 13-pixel font in a 400-pixel box then becomes 13 × 504 / 400 = 16.38 points.
    const double printWidthPoints = (s.scaleWidth() - 2 * margin) / MmPerInch * 72;
    s.setFont(fontName, fontPixels * printWidthPoints / box.lineWidth);
    s.setItalic(false);
    s.setUnderline(false);

    // Both heights are floored to whole twips before dividing. The divisor is at least 1, so a
    // line under one twip cannot divide by zero.
    const auto whole = [](double mm) { return static_cast<int>(std::floor(mm * TwipsPerMm)); };
    const int linesPerPage = whole(s.scaleHeight()) / std::max(1, whole(s.textHeight()));
    const QStringList lines = displayLines(box.text, box.font, box.lineWidth);

    int page = 0;
    int counter = 0;
    printTitle(s, title);
    // The three title lines count toward the first page only when a title was printed.
    if (!title.isEmpty())
        counter = 3;
    // Every date starts where the first label ends, so the dates line up in one column.
    // PrintPrepNotes pads that first label with two spaces.
    const double dateX = margin + s.textWidth(dates.empty() ? QString() : dates.front().label);
    for (const DatedLine& d : dates) {
        if (d.date.isEmpty())
            continue;
        s.setCurrentX(margin);
        s.print(d.label, false);
        s.setCurrentX(dateX);
        s.print(d.date);
        s.print(QString());
        // Each dated line counts as two: the line itself and the empty line printed after it.
        counter += 2;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The page breaks four lines short of full, leaving room for the footer. With 60 lines per
        // page, the break comes when the count reaches 56, so a later page holds 53 note lines
        // after its 3 title lines.
        if (counter >= linesPerPage - 4) {
            printFooter(s, ++page, name);
            s.newPage();
            printTitle(s, title);
            counter = 3;
        }
        s.setCurrentX(margin);
        s.print(GetDisplayLine(lines, static_cast<int>(i)));
        ++counter;
    }
    // The last page gets its footer here. The page is not ended, because the print job starts the
    // next one.
    printFooter(s, ++page, name);
}

bool PrintPrepNotes(PrintSurface& surface, const ReturnFields& fields, Interaction& ui)
{
    return printPage(ui, QStringLiteral("The error occurred while printing general notes page."), [&] {
        // A date field left at its empty mask is not printed.
        const auto date = [&](Field field) {
            const QString& text = fields.text(field);
            // A date equal to its mask's empty text becomes empty, and PrintWrappedTextBox then
            // skips that dated line.
            return text == Masks::emptyText(fieldDef(field).mask) ? QString() : text;
        };
        // Only the first label is padded, and its width sets where all three dates start.
        const DatedLine dates[] = {
            {QStringLiteral("Return Completed:  "), date(Field::NoteGeneral_mskDateReturnCompleted)},
            {QStringLiteral("Return Filed:"), date(Field::NoteGeneral_mskDateReturnFiled)},
            {QStringLiteral("Extension Filed:"), date(Field::NoteGeneral_mskDateOfExtensionRequest)},
        };
        const WrappedTextBox notes{fields.text(Field::NoteGeneral_txtGeneralNotes), NotesBox::font(),
                                   NotesBox::LineWidth};
        PrintWrappedTextBox(surface, notes, LabelFont, 0.75, QStringLiteral("General Preparation Notes"),
                            fields.text(Field::Page1_txtName), dates);
    });
}
