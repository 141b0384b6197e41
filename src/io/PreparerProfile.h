#pragma once

#include <QString>
#include <array>
#include <optional>

class SettingsFile;
struct SettingsFailure;

// The details of the person and firm preparing returns with this
// installation, and the hourly billing rate. Lives in the settings file.
class PreparerProfile {
public:
    // In the order the profile is read and saved.
    enum Item { Name, Company, Address1, Address2, CityStateZip, Phone, Ptin, HourlyRate, Ssn, Fein };
    static constexpr int ItemCount = 10;

    PreparerProfile();

    // The item's settings key ("PREPARER", "BILLING RATE" ...).
    static QString key(Item item);

    const QString& value(Item item) const { return m_values[static_cast<size_t>(item)]; }
    void setValue(Item item, const QString& text) { m_values[static_cast<size_t>(item)] = text; }

    // Reads every key of this year's section; a key with a value replaces its
    // field, a key without one leaves the field as it was.
    void load(const SettingsFile& settings);
    // Writes every field to its key, in one save of the file; the failure
    // is the caller's to tell.
    std::optional<SettingsFailure> save(SettingsFile& settings) const;

    // The leading number of the hourly rate text; 0 when it does not begin
    // with a number.
    double hourlyRate() const;

private:
    std::array<QString, ItemCount> m_values;
};
