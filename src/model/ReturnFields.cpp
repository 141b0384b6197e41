/*
 * Stores one return's fields by Field id in two parallel arrays: texts for text and masked fields,
 * numbers for checks and options. Each accessor asserts the field's kind from the field table.
 * resetToDefaults puts every field, sheet, clock value and letter back to an empty return, and the
 * constructor runs it so a new object starts there.
 */
#include "model/ReturnFields.h"

#include "model/Edition.h"

#include <cassert>

namespace {

size_t slot(Field f)
{
    return static_cast<size_t>(f);
}

} // namespace

QString defaultFirstLocationAddress()
{
    return QString(18, QLatin1Char(' ')) + QStringLiteral("1/1");
}

ReturnFields::ReturnFields()
{
    resetToDefaults();
}

const QString& ReturnFields::text(Field f) const
{
    assert(fieldDef(f).kind == FieldKind::Text || fieldDef(f).kind == FieldKind::Masked);
    return m_texts[slot(f)];
}

void ReturnFields::setText(Field f, const QString& value)
{
    assert(fieldDef(f).kind == FieldKind::Text || fieldDef(f).kind == FieldKind::Masked);
    m_texts[slot(f)] = value;
}

int ReturnFields::check(Field f) const
{
    assert(fieldDef(f).kind == FieldKind::Check);
    return m_numbers[slot(f)];
}

void ReturnFields::setCheck(Field f, int value)
{
    assert(fieldDef(f).kind == FieldKind::Check);
    m_numbers[slot(f)] = value;
}

bool ReturnFields::option(Field f) const
{
    assert(fieldDef(f).kind == FieldKind::Option);
    return m_numbers[slot(f)] != 0;
}

void ReturnFields::setOption(Field f, bool value)
{
    assert(fieldDef(f).kind == FieldKind::Option);
    // Options share the number slot that checks use, stored as 1 or 0; option() reads any non-zero
    // value as set.
    m_numbers[slot(f)] = value ? 1 : 0;
}

void ReturnFields::resetToDefaults()
{
    for (const FieldDef& def : FieldTable) {
        // Masked fields start as their mask's empty text rather than an empty string.
        m_texts[slot(def.id)] = def.kind == FieldKind::Masked ? Masks::emptyText(def.mask) : QString();
        m_numbers[slot(def.id)] = 0;
    }
    grdComputationOfPPT.clear();
    // Each sheet is cleared before its defaults are written, so on the computation sheet the
    // exclusion and tax rate in column B are the only cells filled.
    grdComputationOfPPT.setCell(ComputationRow::Line7, ComputationColumn::B, Edition::exclusionText());
    grdComputationOfPPT.setCell(ComputationRow::Rate, ComputationColumn::B, Edition::taxRateText());
    grdEstimatedCost.clear();
    schedules.clear();
    schedules.locationAddresses.setCell(1, 1, defaultFirstLocationAddress());
    clock = ClockValues();
    preparerLetter = LetterValues();
    billingLetter = LetterValues();
}
