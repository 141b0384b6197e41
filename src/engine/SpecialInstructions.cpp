/*
 * Supplies the caption and the read-only help text of the special instructions window for
 * Schedules A and B. text() lists the window's lines in display order, using noteLine for the
 * numbered note headings and an empty string for each blank line. It joins the lines with CR LF,
 * so the result has no line break after its last line. The notes describe the Schedule A category
 * column, moving between schedules, the automatic depreciation and remaining cost computations,
 * locations, carried totals, the F5 toggle for column 5 and how rates are entered. No state is
 * kept; each call builds the text anew.
 */
#include "engine/SpecialInstructions.h"

#include <QStringList>

namespace SpecialInstructions {

namespace {

// "Note 3:" and a rule of hyphens, 111 characters in all.
QString noteLine(int number)
{
    // "Note %1:" is 7 characters for a one-digit number, so 104 hyphens make a 111-character
    // heading; a two-digit number would make 112.
    return QStringLiteral("Note %1:").arg(number) + QString(104, QLatin1Char('-'));
}

} // namespace

QString caption()
{
    // Fixed caption text, returned unchanged on every call.
    return QStringLiteral("Schedule A Special Instructions Form");
}

QString text()
{
    // One empty string serves as every blank line; joined, it yields two CR LF pairs with nothing
    // between them.
    const QString blank;
    // Each note is laid out as its heading, a blank line and its paragraph, the paragraph's lines
    // broken by hand to fit the window's width. The entries must stay in this order, because the
    // join writes them exactly as listed. A line needing a break must be split into separate
    // entries, since the join adds CR LF only between entries.
    return QStringList{
        QStringLiteral("The following are important special notes for Schedule A and Schedule B."),
        blank,
        noteLine(1),
        blank,
        QStringLiteral("Schedule A has an additional column labeled Cat. 1, 2 or 3.  These categories are:"),
        blank,
        QStringLiteral("  1.  Books, cassettes and other reference materials."),
        blank,
        QStringLiteral("  2.  Furniture, fixtures, machinery and equipment."),
        blank,
        QStringLiteral("  3.  Unregistered equipment and other tangible property."),
        blank,
        QStringLiteral("These categories are used to automatically fill in the appropriate columns on the"),
        QStringLiteral("Statement of Property and Computation of Personal Property Tax found on page 1."),
        blank,
        noteLine(2),
        blank,
        QStringLiteral("The best way to move between Schedules is to press the {Tab} key.  You may"),
        QStringLiteral("also use {Shift}-{Tab} keys to move back a Schedule.  Finally, you can use the "),
        QStringLiteral("outer scroll bar to get to the other Schedules."),
        blank,
        noteLine(3),
        blank,
        QStringLiteral("The computations for the Accumulated Depreciation and Remaining Cost are"),
        QStringLiteral("automatic.  However, these calculations are not made until all the preceding cells"),
        QStringLiteral("within a row are completed with the exception of Type of Property."),
        blank,
        QStringLiteral("Warning!  You can type over the automatic calculations on lines 1-4 in the"),
        QStringLiteral("Statement of Property and Computation of Personal Property Tax grid on"),
        QStringLiteral("page 1.  However, if you modify, delete or add a line on Schedule A or"),
        QStringLiteral("Schedule B then the automatic calculations will overwrite your"),
        QStringLiteral("modifications on lines 1-4 on page 1."),
        blank,
        noteLine(4),
        blank,
        QStringLiteral("To change locations simply click on the button marked 'Click Here to Change"),
        QStringLiteral("Locations'.  Click on the up/down arrows to change location.  You can have up"),
        QStringLiteral("to 10 different locations.  Further information on changing locations will be on"),
        QStringLiteral("the Changing Locations Form that will pop-up when you click the button."),
        blank,
        noteLine(5),
        blank,
        QStringLiteral("Any modifications in the Remaining Cost column of Schedule B will cause an"),
        QStringLiteral("automatic calculation of the total.  This total will be carried forward to page 1 and"),
        QStringLiteral("into the correct columns within the Statement of Property and Computation of"),
        QStringLiteral("Personal Property Tax grid.  Again, if you modify the value for Schedule B within"),
        QStringLiteral("the grid on Page 1, any changes to Schedule B Remaining Cost column will"),
        QStringLiteral("overwrite your changes.  Should you decide to overwrite the automatic"),
        QStringLiteral("calculations on page 1, do so only after you are completely finished"),
        QStringLiteral("with Schedule A and Schedule B."),
        blank,
        noteLine(6),
        blank,
        QStringLiteral("All totals calculated for Schedule A or Schedule B shown on page 2 are for the"),
        QStringLiteral("selected location.  The totals carried forward to page 1 for the Statement of"),
        QStringLiteral("Computation of Personal Property Tax are for all locations combined.  The total"),
        QStringLiteral("calculations are repeated for each row added.  If you see a delay in moving from"),
        QStringLiteral("row to row, it is because these summation calculations are being performed."),
        blank,
        noteLine(7),
        blank,
        QStringLiteral("You may modify the Accumulated Depreciation Column (5) by pressing the F5 key."),
        QStringLiteral("Pressing the F5 key will toggle column 5 off and on for modification.  As usual, be"),
        QStringLiteral("careful modifying the Accumulated Depreciation Column (5) because any changes"),
        QStringLiteral("in the preceding columns will kick off a recalculation of column 5 and thereby"),
        QStringLiteral("overwrite your modifications."),
        noteLine(8),
        blank,
        QStringLiteral("For Column 3, express the depreciation rate as a percent.  For instance, 12%"),
        QStringLiteral("depreciation would be entered as 12.00 not 0.12.  As another example, 12.67%"),
        QStringLiteral("would be entered as 12.67 and not 0.1267."),
    }
        .join(QStringLiteral("\r\n"));
}

} // namespace SpecialInstructions
