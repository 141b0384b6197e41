/*
 * Supplies what the batch window shows in each mode: the file pattern, the file-type list, the
 * instructions, the start folder, and the lines describing a clicked client. Print works on this
 * year's files and folder, and Import on last year's. Every function chooses by its arguments
 * alone and keeps no state between calls. clientLines builds the name and address lines from a
 * return's fields and drops the blank ones.
 */
#include "document/BatchMode.h"
#include "document/FileDialogs.h"

#include "io/DefaultFolders.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"

namespace BatchMode {

QString clientFilePattern(Mode mode)
{
    // The suffix comes from Edition, so the pattern follows the program year instead of being
    // written here.
    return QStringLiteral("*.") + (mode == Mode::Print ? Edition::clientFileSuffix() : Edition::priorYearFileSuffix());
}

QStringList fileTypes(Mode mode)
{
    // Both modes use the Corporation label; only the pattern inside the parentheses changes.
    const QString corporation = QStringLiteral("Corporation(") + clientFilePattern(mode) + QLatin1Char(')');
    // Import offers its single type only, so an entry at index 1 exists only when printing.
    if (mode == Mode::Import)
        return {corporation};
    return {corporation, QStringLiteral("All Files(*.*)")};
}

QString patternOfType(Mode mode, int entry)
{
    // In Import every entry gives an empty pattern, so choosing a type changes nothing.
    if (mode == Mode::Import)
        return {};
    // For Print, entry 0 gives the client pattern, entry 1 gives all files, and any other index,
    // such as -1, gives an empty pattern.
    return entry == 0 ? clientFilePattern(mode) : entry == 1 ? QStringLiteral("*.*") : QString();
}

QString instructions(Mode mode)
{
    // Both texts are built on each call and only the one for the mode is returned. Their lines are
    // broken by hand with \n, so the window shows them exactly as written.
    const QString printSteps = QStringLiteral("*** Batch Print Instructions ***\n"
                                              "\n"
                                              "To perform an batch print of more than one client follow the steps\n"
                                              "below.\n"
                                              "\n"
                                              "1.  Select the drive that contains your data files.\n"
                                              "\n"
                                              "2.  Select the folder that contains the your data files.\n"
                                              "\n"
                                              "NOTE: You may also click on the search button and a search\n"
                                              "mechanism is initiated to find your data files.  The search will\n"
                                              "begin at the directory shown and then search all the subdirectories.\n"
                                              "Therefore, if you use the search feature, you may want to go to\n"
                                              "the highest directory such as the root directory to begin your\n"
                                              "search.  This will increase your chances of finding your data files.\n"
                                              "\n"
                                              "3.  If there are data files present then their file names will appear\n"
                                              "in the files list.  If no files appear than repeat steps 1 and 2.\n"
                                              "\n"
                                              "4.  Highlight the files you wish to batch print by clicking on them or\n"
                                              "click on the select all button.\n"
                                              "\n"
                                              "5.  Click on the print button.\n"
                                              "\n"
                                              "6.  The print screen will come up and you may print as you would a\n"
                                              "single return.\n"
                                              "\n"
                                              "*** End of Instructions ***");
    const QString importSteps =
        QStringLiteral("*** Import Instructions ***\n"
                       "\n"
                       "To perform an import of more than one client from the previous\n"
                       "year follow the steps below.\n"
                       "\n"
                       "1.  Select the drive that contains your data files from the previous\n"
                       "year.\n"
                       "\n"
                       "2.  Select the folder that contains  your data files from the\n"
                       "previous year.\n"
                       "\n"
                       "NOTE: You may also click on the search button and a search\n"
                       "mechanism is initiated to find your data files.  The search will\n"
                       "begin at the directory shown and then search all the subdirectories.\n"
                       "Therefore, if you use the search feature, you may want to go to\n"
                       "the highest directory such as the root directory to begin your search.\n"
                       "This will increase your chances of finding your data files.\n"
                       "\n"
                       "3.  If there are previous year's data files present then their file\n"
                       "names will appear in the files list.  If no files appear then repeat\n"
                       "steps 1 and 2.\n"
                       "\n"
                       "4.  Highlight the files you wish to import by clicking on them or\n"
                       "click on the select all button.\n"
                       "\n"
                       "5.  Click on the import button.\n"
                       "\n"
                       "6.  Select the destination drive and folder and click on OK.  Your\n"
                       "data files will be converted and placed in the destination folder\n"
                       "specified.\n"
                       "\n"
                       "*** End of Instructions ***");
    return mode == Mode::Print ? printSteps : importSteps;
}

QString startFolder(Mode mode, const DefaultFolders& folders, const QString& newestRecentFile)
{
    // Print starts from this year's default folder and Import from last year's.
    // FileDialogs::startFolder then weighs that folder against the newest recent file.
    return FileDialogs::startFolder(mode == Mode::Print ? folders.thisYear : folders.lastYear, newestRecentFile);
}

namespace {

// The two parts with the separator between them, or the one that is not empty.
QString joined(const QString& first, const QString& separator, const QString& second)
{
    // Both parts are trimmed first, so a part made only of spaces counts as empty and no padding
    // reaches the result.
    const QString a = first.trimmed();
    const QString b = second.trimmed();
    // Examples: joined("ST", " ", "") gives "ST"; joined("", ", ", "ST 12345") gives "ST 12345";
    // joined("Springfield", ", ", "ST 12345") gives "Springfield, ST 12345".
    if (a.isEmpty() || b.isEmpty())
        return a + b;
    return a + separator + b;
}

} // namespace

QStringList clientLines(const ReturnFields& f, bool searchResult)
{
    // An empty part leaves no stray comma or space: a client without a
    // mailing address shows no city line at all.
    const auto cityLine = [&f](Field city, Field state, Field zip) -> QString {
        // State and zip are joined first and the result is then joined to the city, so a missing
        // city leaves no leading comma and a missing state leaves no double space.
        return joined(f.text(city), QStringLiteral(", "), joined(f.text(state), QStringLiteral(" "), f.text(zip)));
    };
    // A search result uses the mailing address with the city, state and first zip fields; a file
    // from the folder's list uses the principal DC business address with the business city,
    // business state and second zip field.
    QStringList lines =
        searchResult ? QStringList{f.text(Field::Page1_txtName), f.text(Field::Page1_txtMailingAddress),
                                   cityLine(Field::Page1_txtCity, Field::Page1_txtState, Field::Page1_txtZipCode1)}
                     : QStringList{f.text(Field::Page1_txtName), f.text(Field::Page1_txtPrincipalDCBusinessAddress),
                                   cityLine(Field::Page1_txtBusinessCity, Field::Page1_txtBusinessState,
                                            Field::Page1_txtZipCode2)};
    // Blank lines are removed after the list is built, so the order of name, address and city line
    // is kept while any of them can drop out. A client with only a name gives one line.
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    return lines;
}

} // namespace BatchMode
