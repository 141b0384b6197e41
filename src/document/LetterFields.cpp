/*
 * Maps the 26 letter-field captions to values taken from the return, the preparer profile and the
 * clock, and fills a letter's RTF source with those values. The Fields table is the one list of
 * fields: captions() builds the menu order from it, and value() looks a caption up in it and hands
 * its Source to fieldValue. ResolveTemplateFields scans the template for "<...>" pairs and asks
 * value() about each.
 */
#include "document/LetterFields.h"

#include "engine/RateFormat.h"
#include "io/PreparerProfile.h"
#include "io/RtfWriter.h"
#include "model/Clock.h"
#include "model/Edition.h"
#include "model/ReturnFields.h"

#include <QLocale>
#include <array>

namespace {

// One entry per field. A Source that fieldValue's switch does not handle resolves to an empty
// string.
enum class Source {
    BusinessName,
    BusinessAddress,
    BusinessAddress2,
    BusinessCity,
    BusinessState,
    BusinessZip,
    MailingAddress,
    MailingAddress2,
    MailingCity,
    MailingState,
    MailingZip,
    ChargeRate,
    ChargeTime,
    ChargeTotal,
    CurrentDate,
    PreparerName,
    PreparerCompany,
    PreparerAddress1,
    PreparerAddress2,
    PreparerCityStateZip,
    PreparerPhone,
    TaxDueDate,
    TaxExtensionDate,
    TaxYear,
    CurrentYear,
    TotalTaxesDue,
};

struct FieldInfo {
    const char* caption;
    Source source;
};

// A caption is matched exactly, letter case and spelling included, so renaming one stops templates
// that hold the old caption from resolving it. The size must equal the number of entries.
constexpr std::array<FieldInfo, 26> Fields = {{
    {"Business Name", Source::BusinessName},
    {"Principle DC Business Address", Source::BusinessAddress},
    {"Business Address (Continued)", Source::BusinessAddress2},
    {"Business Address City", Source::BusinessCity},
    {"Business Address State", Source::BusinessState},
    {"Business Address ZIP", Source::BusinessZip},
    {"Mailing Address (If Different from Above)", Source::MailingAddress},
    {"Mailing Address (Continued)", Source::MailingAddress2},
    {"Mailing Address City", Source::MailingCity},
    {"Mailing Address State", Source::MailingState},
    {"Mailing Address ZIP", Source::MailingZip},
    {"Charge Rate", Source::ChargeRate},
    {"Charge Time", Source::ChargeTime},
    {"Charge Total", Source::ChargeTotal},
    {"Current Date", Source::CurrentDate},
    {"Preparer's Name", Source::PreparerName},
    {"Preparer's Company Name", Source::PreparerCompany},
    {"Preparer's Company Address Line 1", Source::PreparerAddress1},
    {"Preparer's Company Address Line 2", Source::PreparerAddress2},
    {"Preparer's City, State, and Zip", Source::PreparerCityStateZip},
    {"Preparer's Phone Number", Source::PreparerPhone},
    {"Tax Due Date", Source::TaxDueDate},
    {"Tax Extension Date", Source::TaxExtensionDate},
    {"Tax Year", Source::TaxYear},
    {"Current Year", Source::CurrentYear},
    {"Total Taxes Due", Source::TotalTaxesDue},
}};

// Line 14 of the computation of tax, the total due, in its grid.
constexpr int TotalDueRow = 16;
constexpr int TotalDueColumn = 3;

QString fieldValue(Source source, const LetterFields::Sources& s)
{
    const ReturnFields& f = s.fields;
    const PreparerProfile& p = s.profile;
    switch (source) {
    case Source::BusinessName: return f.text(Field::Page1_txtName);
    case Source::BusinessAddress: return f.text(Field::Page1_txtPrincipalDCBusinessAddress);
    case Source::BusinessAddress2: return f.text(Field::Page1_txtBusinessAddress2);
    case Source::BusinessCity: return f.text(Field::Page1_txtBusinessCity);
    case Source::BusinessState: return f.text(Field::Page1_txtBusinessState);
    // Both ZIP fields keep only the first five characters: "20001-1234" becomes "20001".
    case Source::BusinessZip: return f.text(Field::Page1_txtZipCode2).left(5);
    case Source::MailingAddress: return f.text(Field::Page1_txtMailingAddress);
    case Source::MailingAddress2: return f.text(Field::Page1_txtMailingAddress2);
    case Source::MailingCity: return f.text(Field::Page1_txtCity);
    case Source::MailingState: return f.text(Field::Page1_txtState);
    case Source::MailingZip: return f.text(Field::Page1_txtZipCode1).left(5);
    case Source::ChargeRate: return formatHourlyRate(p.value(PreparerProfile::HourlyRate));
    case Source::ChargeTime: return f.clock.lblClockTime;
    case Source::ChargeTotal: return f.clock.lblBillings;
    // The C locale spells the month in English whatever the system's locale is, with no leading
    // zero on the day.
    case Source::CurrentDate: return QLocale::c().toString(s.clock.today(), QStringLiteral("MMMM d, yyyy"));
    case Source::PreparerName: return p.value(PreparerProfile::Name);
    case Source::PreparerCompany: return p.value(PreparerProfile::Company);
    case Source::PreparerAddress1: return p.value(PreparerProfile::Address1);
    case Source::PreparerAddress2: return p.value(PreparerProfile::Address2);
    case Source::PreparerCityStateZip: return p.value(PreparerProfile::CityStateZip);
    case Source::PreparerPhone: return p.value(PreparerProfile::Phone);
    case Source::TaxDueDate: return Edition::letterTaxDueDate();
    case Source::TaxExtensionDate: return Edition::extendedDueDate();
    case Source::TaxYear: return Edition::programYearText();
    case Source::CurrentYear: return QString::number(s.clock.today().year());
    case Source::TotalTaxesDue:
        // The cell's stored text is used unformatted, so an empty cell gives "$" alone.
        return QStringLiteral("$") + f.grdComputationOfPPT.cell(TotalDueRow, TotalDueColumn).toString();
    }
    // This is reached only for a value outside the enum.
    return {};
}

} // namespace

namespace LetterFields {

const QStringList& captions()
{
    // Built once, on the first call, and shared by every later call.
    static const QStringList list = [] {
        QStringList l;
        for (const FieldInfo& field : Fields)
            l << QString::fromUtf8(field.caption);
        return l;
    }();
    return list;
}

QString placeholder(const QString& caption)
{
    return QLatin1Char('<') + caption + QLatin1Char('>');
}

std::optional<QString> value(const QString& caption, const Sources& sources)
{
    for (const FieldInfo& field : Fields) {
        // A linear search over the table. Comparing as Latin-1 agrees with captions()' UTF-8
        // decoding because every caption is plain ASCII.
        if (caption == QLatin1StringView(field.caption))
            return fieldValue(field.source, sources);
    }
    return std::nullopt;
}

} // namespace LetterFields

QString ResolveTemplateFields(const QString& tempStr, const LetterFields::Sources& sources)
{
    QString out;
    // The result is usually about the template's length, since placeholders and values differ
    // little in size.
    out.reserve(tempStr.size());
    qsizetype pos = 0;
    while (pos < tempStr.size()) {
        // With no "<" left, or none closed by a ">", the rest of the source is copied unchanged
        // below.
        const qsizetype open = tempStr.indexOf(QLatin1Char('<'), pos);
        if (open < 0)
            break;
        // The nearest ">" after "<" ends the candidate. In "<a<Business Name>" the caption
        // "a<Business Name" is unknown, so only the first "<" is copied and the second pair then
        // resolves.
        const qsizetype close = tempStr.indexOf(QLatin1Char('>'), open);
        if (close < 0)
            break;
        // The caption must appear unbroken in the RTF source; a caption split by control words
        // does not match.
        const auto value = LetterFields::value(tempStr.mid(open + 1, close - open - 1), sources);
        if (!value) {
            // A "<" that begins no field is text: the scan goes on after it,
            // so a field that follows a stray "<" is still filled.
            out += QStringView(tempStr).mid(pos, open + 1 - pos);
            pos = open + 1;
            continue;
        }
        // The RTF around a field is copied as it stands; only the inserted value is escaped.
        out += QStringView(tempStr).mid(pos, open - pos);
        out += rtfEscaped(*value);
        pos = close + 1;
    }
    out += QStringView(tempStr).mid(pos);
    return out;
}
