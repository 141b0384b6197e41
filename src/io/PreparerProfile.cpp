/*
 * Holds the preparer's ten text fields in an array indexed by Item and moves them to and from the
 * profile section of the settings file, each under the key that key() gives.
 */
#include "io/PreparerProfile.h"

#include "io/SettingsFile.h"
#include "model/Edition.h"
#include "model/Mask.h"

#include <QRegularExpression>

PreparerProfile::PreparerProfile()
{
    // Phone, SSN and FEIN start as their masks' empty text, so a profile never loaded still shows
    // the masks.
    setValue(Phone, Masks::emptyText(Mask::Phone));
    setValue(Ssn, Masks::emptyText(Mask::Ssn));
    setValue(Fein, Masks::emptyText(Mask::Fein));
}

QString PreparerProfile::key(Item item)
{
    switch (item) {
    case Name: return QStringLiteral("PREPARER");
    case Company: return QStringLiteral("COMPANY");
    case Address1: return QStringLiteral("ADDRESS1");
    case Address2: return QStringLiteral("ADDRESS2");
    case CityStateZip: return QStringLiteral("CITY_STATE_ZIP");
    case Phone: return QStringLiteral("PHONE");
    case Ptin: return QStringLiteral("PTIN");
    case HourlyRate: return QStringLiteral("BILLING RATE");
    case Ssn: return QStringLiteral("SSN");
    case Fein: return QStringLiteral("FEIN");
    }
    // Reached only for a value outside the enum, giving an empty key.
    return {};
}

void PreparerProfile::load(const SettingsFile& settings)
{
    // Relies on Item running from 0 to ItemCount - 1 without gaps.
    for (int i = 0; i < ItemCount; ++i) {
        const auto item = static_cast<Item>(i);
        const SettingValue stored = settings.ReadSetting(Edition::profileSection(), key(item));
        if (stored.hasValue())
            setValue(item, stored.value);
    }
}

std::optional<SettingsFailure> PreparerProfile::save(SettingsFile& settings) const
{
    // Writes between hold and release are saved together, and release hands back the one failure.
    settings.hold();
    for (int i = 0; i < ItemCount; ++i) {
        const auto item = static_cast<Item>(i);
        settings.WriteSetting(Edition::profileSection(), key(item), value(item));
    }
    return settings.release(SettingsFile::Telling::Caller);
}

double PreparerProfile::hourlyRate() const
{
    // A dollar sign and thousands separators are taken as part of the number,
    // so a rate kept in its shown form ("$1,075.00") still bills.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*\\$?\\s*([-+]?(\\d[\\d,]*\\.?\\d*|\\.\\d+))"));
    const auto match = leadingNumber.match(value(HourlyRate));
    // "$1,075.00" captures "1,075.00", loses its commas and gives 1075; "-5" gives -5; "abc" does
    // not match and gives 0.
    return match.hasMatch() ? match.captured(1).remove(QLatin1Char(',')).toDouble() : 0.0;
}
