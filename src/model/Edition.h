#pragma once

// Every constant of the 2016 edition of the program: years, file tags and
// extensions, settings sections, tax constants and form data. Next year's
// edition is a change to this file alone.

#include "model/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringLiteral>

namespace Edition {

inline constexpr int ProgramYear = 2016;
inline constexpr int PriorYear = ProgramYear - 1;
// Property is valued as of July 1 of the prior year.
inline constexpr int ValuationYear = PriorYear;
inline constexpr int ValuationMonth = 7;

inline QString programYearText()
{
    return QString::number(ProgramYear);
}
inline QString priorYearText()
{
    return QString::number(PriorYear);
}
inline QString programYear2()
{
    return programYearText().right(2);
}
inline QString priorYear2()
{
    return priorYearText().right(2);
}

// Client files.
inline QString clientFileTag()
{
    return QStringLiteral("VN16v06.01.15");
}
inline QString priorYearFileTag()
{
    return QStringLiteral("VN15v06.01.14");
}
inline QString clientFileSuffix()
{
    return QStringLiteral("D") + programYear2();
}
inline QString priorYearFileSuffix()
{
    return QStringLiteral("D") + priorYear2();
}

// Settings file and its sections.
inline QString settingsFileName()
{
    return QStringLiteral("VARNO.INI");
}
inline QString settingsEnvironmentVariable()
{
    return QStringLiteral("VARNO.INI");
}
inline QString yearMarkerFileName()
{
    return QStringLiteral("VARNO") + programYear2() + QStringLiteral(".int");
}
inline QString yearMarkerContent()
{
    return QStringLiteral("\"Hello World ") + programYearText() + QStringLiteral("\"\r\n\r\n");
}
inline QString profileSection(int year = ProgramYear)
{
    return QStringLiteral("VARNO") + QString::number(year);
}
inline QString directoriesSection(int year = ProgramYear)
{
    return QStringLiteral("DEFAULTDIRECTORIES") + QString::number(year);
}
inline QString recentFilesSection()
{
    return QStringLiteral("FILESOPENED") + programYearText();
}

// Program identity.
inline QString applicationTitle()
{
    return QStringLiteral("Personal Property Tax - ") + programYearText();
}
inline QString startupCaption()
{
    return programYearText() + QStringLiteral(" Varno Return");
}
// The help: HTML of our own, shipped in the program folder.
inline QString helpFileName()
{
    return QStringLiteral("varno.html");
}
inline QString splashPictureName()
{
    return QStringLiteral("VARNO1.BMP");
}
inline QString makerName()
{
    return QStringLiteral("Brennick, Inc");
}
// The maker's details in the about box, and its web site.
inline QString makerCompany()
{
    return QStringLiteral("Brennick, Inc.");
}
inline QStringList makerAddressLines()
{
    return {QStringLiteral("1325 G Street NW, Suite 500"), QStringLiteral("Washington, DC 20005"),
            QStringLiteral("Telephone (202) 555-0147")};
}
inline QString makerEmail()
{
    return QStringLiteral("support@brennick.com");
}
inline QString makerHomePage()
{
    return QStringLiteral("https://www.brennick.com/");
}
// The program that updates the installation, in the program folder.
inline QString updaterName()
{
    return QStringLiteral("Update");
}

// Tax constants: the exclusion and the rate of $3.40 per $100 of remaining
// cost (D.C. Code § 47-1522(a)).
inline constexpr int ExclusionDollars = 225000;
inline constexpr double TaxRate = 0.034;
// "225,000"
inline QString exclusionText()
{
    return Money::formatWholeDollars(ExclusionDollars);
}
// "0.0340", as the extension worksheet shows the rate.
inline QString extensionRateText()
{
    return QString::number(TaxRate, 'f', 4);
}
// ".0340", as page 2 shows the rate.
inline QString taxRateText()
{
    return extensionRateText().mid(1);
}

// Accumulated depreciation is capped at this share of the cost, and at the
// larger one for property depreciated at 30 % a year.
inline constexpr int DepreciationCapPercent = 75;
inline constexpr int DepreciationCapPercentAtThirtyPercentRate = 90;

// Printed forms.
// The revision of the return pages, the voucher and the extension request.
inline QString formRevision()
{
    return QStringLiteral("Rev. 05/15");
}
inline QString taxAuthorityWebAddress()
{
    return QStringLiteral("www.taxpayerservicecenter.com");
}

// Form identification numbers in the barcodes: the return year's two digits,
// the page's form code and the vendor number the tax authority assigned to
// this software.
inline QString vendorNumber()
{
    return QStringLiteral("7341");
}
inline QString formCodeReturnPage1()
{
    return QStringLiteral("031021");
}
inline QString formCodeReturnPage2()
{
    return QStringLiteral("031022");
}
inline QString formCodePaymentVoucher()
{
    return QStringLiteral("031041");
}
inline QString formCodeExtension()
{
    return QStringLiteral("129021");
}

// The tax year begins on the valuation date, July 1 of the prior year, and
// ends June 30 of the program year; the return is due July 31 of the prior
// year.
inline QString valuationDate()
{
    return QStringLiteral("July 1, ") + QString::number(ValuationYear);
}
inline QString taxYearEnding()
{
    return QStringLiteral("June 30, ") + programYearText();
}
inline QDate returnDueDay()
{
    return QDate(ValuationYear, 7, 31);
}
inline QString returnDueDate()
{
    return returnDueDay().toString(QStringLiteral("MMMM d, yyyy"));
}
// The due date as the letters write it, without a comma.
inline QString letterTaxDueDate()
{
    return QStringLiteral("July 31 ") + QString::number(ValuationYear);
}
// The extension request grants three months from the due date.
inline QDate extendedDueDay()
{
    return QDate(ValuationYear, 10, 31);
}
inline QString extendedDueDate()
{
    return extendedDueDay().toString(QStringLiteral("MMMM d, yyyy"));
}

// A return or payment due on a Saturday, a Sunday or a legal holiday of the
// District is timely on the next day that is none of them, the extended due
// date included (D.C. Code § 47-4120.1).
inline QString businessDaySource()
{
    return QStringLiteral("D.C. Code § 47-4120.1");
}
// The legal holidays of the District (D.C. Code § 28-2701) of the years the
// due dates of this edition fall in, each on the day it is observed: a holiday
// on a Saturday is observed the Friday before, one on a Sunday the Monday
// after. Inauguration Day falls in neither year.
struct LegalHoliday {
    int year;
    int month;
    int day;
    const char* name;
};
inline constexpr LegalHoliday LegalHolidays[] = {
    {2015, 1, 1, "New Year's Day"},
    {2015, 1, 19, "Dr. Martin Luther King, Jr.'s Birthday"},
    {2015, 2, 16, "Washington's Birthday"},
    {2015, 4, 16, "District of Columbia Emancipation Day"},
    {2015, 5, 25, "Memorial Day"},
    {2015, 7, 3, "Independence Day (observed)"},
    {2015, 9, 7, "Labor Day"},
    {2015, 10, 12, "Columbus Day"},
    {2015, 11, 11, "Veterans Day"},
    {2015, 11, 26, "Thanksgiving Day"},
    {2015, 12, 25, "Christmas Day"},
    {2016, 1, 1, "New Year's Day"},
    {2016, 1, 18, "Dr. Martin Luther King, Jr.'s Birthday"},
    {2016, 2, 15, "Washington's Birthday"},
    {2016, 4, 15, "District of Columbia Emancipation Day (observed)"},
    {2016, 5, 30, "Memorial Day"},
    {2016, 7, 4, "Independence Day"},
    {2016, 9, 5, "Labor Day"},
    {2016, 10, 10, "Columbus Day"},
    {2016, 11, 11, "Veterans Day"},
    {2016, 11, 24, "Thanksgiving Day"},
    {2016, 12, 26, "Christmas Day (observed)"},
};
inline QString legalHolidaysSource()
{
    return QStringLiteral("D.C. Code § 28-2701");
}

// The extension request must be accompanied by the payment of the tax
// (D.C. Code § 47-1524(c)); one that is not does not extend the due date.
inline QString extensionPaymentSource()
{
    return QStringLiteral("D.C. Code § 47-1524(c)");
}

// Late filing and late payment. The extension moves the filing due date only:
// the tax is still due on the return's due date.
// Failure to file: a share of the unpaid tax for each month or part of a
// month the return is late, capped (D.C. Code § 47-4213(a)(1)). The District's
// text does not reduce it by the failure-to-pay addition of the same month:
// both run in full.
inline constexpr int FailureToFilePercentPerMonth = 5;
inline constexpr int FailureToFileCapPercent = 25;
inline QString failureToFileSource()
{
    return QStringLiteral("D.C. Code § 47-4213(a)(1)");
}
// Failure to pay: a share of the tax unpaid at the start of each month or
// part of a month after the payment due date, capped (D.C. Code §
// 47-4213(a)(2)).
inline constexpr int FailureToPayPercentPerMonth = 5;
inline constexpr int FailureToPayCapPercent = 25;
inline QString failureToPaySource()
{
    return QStringLiteral("D.C. Code § 47-4213(a)(2)");
}
// Interest on the unpaid tax from the payment due date to the day it is paid,
// a yearly rate compounded daily (D.C. Code § 47-4201).
inline constexpr int InterestPercentPerYear = 10;
inline QString interestSource()
{
    return QStringLiteral("D.C. Code § 47-4201");
}
// The rate as the extension worksheet states it.
inline QString ratePerHundredText()
{
    return QStringLiteral("$3.40");
}

// Revisions of the printed schedules and extension forms. A location's last
// schedules page carries the schedules' revision; a page it continues on
// carries the continuation revision.
inline QString scheduleRevision()
{
    return QStringLiteral("Rev. 02/15");
}
inline QString scheduleContinuationRevision()
{
    return QStringLiteral("Rev. 03/14");
}
inline QString extensionRevision()
{
    return QStringLiteral("Rev. 05/15");
}

// Where the extension request is mailed.
inline QString taxOfficeName()
{
    return QStringLiteral("Office of Tax and Revenue");
}
inline QString extensionPostOfficeBox()
{
    return QStringLiteral("PO Box 96196");
}
inline QString extensionCityStateZip()
{
    return QStringLiteral("Washington, DC 20090-6196");
}

} // namespace Edition
