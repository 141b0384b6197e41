/*
 * VARNO_FIELDS is an X-macro that lists every scalar field once, as a group, a name, a kind, a
 * length limit, a mask and a hidden flag. It is expanded twice, once into the Field enumerators
 * and once into the FieldTable rows, so both follow the same order and each enumerator's value
 * equals its row index. fieldDef() depends on that equality. To add a field, add one row to
 * VARNO_FIELDS; reordering rows changes the enumerator values and the order in which anything
 * walking the table sees the fields.
 */
#pragma once

// The scalar fields of the client return, declared once. The defaults, the
// client file's item order, the prior-year carry-over, the JSON export and
// the screens' bindings all read this table.

#include "model/Mask.h"

#include <QLatin1StringView>
#include <array>

// These are the keys of groupName(). The same field name may appear under several groups.
enum class FieldGroup { Page1, Page2, Extension, NoteGeneral };

// text: free text up to the limit (0 = no limit); check: 0 or 1; option: a
// boolean; masked: the whole mask with '_' in unfilled places.
enum class FieldKind { Text, Check, Option, Masked };

// X(group, name, kind, limit, mask, hidden)
#define VARNO_FIELDS(X)                                                                                                \
    X(Page1, chkAddressChange, Check, 0, None, true)                                                                   \
    X(Page1, mskFedEmployerIDNo, Masked, 0, Fein, true)                                                                \
    X(Page1, mskSSN, Masked, 0, Ssn, true)                                                                             \
    X(Page1, txtName, Text, 30, None, false)                                                                           \
    X(Page1, txtPrincipalDCBusinessAddress, Text, 30, None, false)                                                     \
    X(Page1, txtBusinessAddress2, Text, 30, None, false)                                                               \
    X(Page1, txtBusinessCity, Text, 20, None, false)                                                                   \
    X(Page1, txtBusinessState, Text, 2, None, false)                                                                   \
    X(Page1, txtZipCode2, Text, 5, None, false)                                                                        \
    X(Page1, txtZipCode2plus4, Text, 4, None, false)                                                                   \
    X(Page1, txtMailingAddress, Text, 30, None, false)                                                                 \
    X(Page1, txtMailingAddress2, Text, 30, None, false)                                                                \
    X(Page1, txtCity, Text, 20, None, false)                                                                           \
    X(Page1, txtState, Text, 2, None, false)                                                                           \
    X(Page1, txtZipCode1, Text, 5, None, false)                                                                        \
    X(Page1, txtZipCode1plus4, Text, 4, None, false)                                                                   \
    X(Page1, txtKindofBusiness, Text, 38, None, false)                                                                 \
    X(Page1, txtNoDCLocation, Text, 4, None, false)                                                                    \
    X(Page1, txtNoOfRooms, Text, 4, None, false)                                                                       \
    X(Page1, chkQHTC, Check, 0, None, false)                                                                           \
    X(Page1, chkUnder50000, Check, 0, None, false)                                                                     \
    X(Page1, chkBox1, Check, 0, None, false)                                                                           \
    X(Page1, chkBox2, Check, 0, None, false)                                                                           \
    X(Page1, chkBox2Yes, Check, 0, None, false)                                                                        \
    X(Page1, chkBox2No, Check, 0, None, false)                                                                         \
    X(Page1, chkAmendedReturn, Check, 0, None, false)                                                                  \
    X(Page1, chkFinalReturn, Check, 0, None, false)                                                                    \
    X(Page1, TaxpayerIDNo, Masked, 0, TaxpayerId, false)                                                               \
    X(Page1, chkFEIN, Option, 0, None, false)                                                                          \
    X(Page1, chkSSN, Option, 0, None, false)                                                                           \
    X(Page2, txtTaxPayerName, Text, 29, None, false)                                                                   \
    X(Page2, txtTitle, Text, 23, None, false)                                                                          \
    X(Page2, mskOwnerDate, Masked, 0, Date, false)                                                                     \
    X(Page2, mskDayTimePhone, Masked, 0, Phone, false)                                                                 \
    X(Page2, txtFirmName, Text, 35, None, false)                                                                       \
    X(Page2, txtAddress, Text, 35, None, false)                                                                        \
    X(Page2, mskPreparerDate, Masked, 0, Date, false)                                                                  \
    X(Page2, txtPreparerPTIN, Text, 9, None, false)                                                                    \
    X(Page2, mskPreparerSSN, Masked, 0, Ssn, true)                                                                     \
    X(Page2, mskPreparerFEIN, Masked, 0, Fein, true)                                                                   \
    X(Page2, mskDayTimePhonePreparer, Masked, 0, Phone, false)                                                         \
    X(Page2, rdoOutSideUSYes, Option, 0, None, false)                                                                  \
    X(Page2, rdoOutSideUSNo, Option, 0, None, false)                                                                   \
    X(Extension, mskFedEmployerIDNo, Masked, 0, Fein, true)                                                            \
    X(Extension, mskSSN, Masked, 0, Ssn, true)                                                                         \
    X(Extension, txtName, Text, 30, None, false)                                                                       \
    X(Extension, txtPrincipalDCBusinessAddress, Text, 30, None, false)                                                 \
    X(Extension, txtBusinessAddress2, Text, 30, None, false)                                                           \
    X(Extension, txtBusinessCity, Text, 20, None, false)                                                               \
    X(Extension, txtBusinessState, Text, 2, None, false)                                                               \
    X(Extension, txtZipCode2, Text, 5, None, false)                                                                    \
    X(Extension, txtZipCode2plus4, Text, 4, None, false)                                                               \
    X(Extension, chkAddressChange, Check, 0, None, true)                                                               \
    X(Extension, chkFP31, Check, 0, None, true)                                                                        \
    X(Extension, chkFP32, Check, 0, None, true)                                                                        \
    X(Extension, chkFP33, Check, 0, None, true)                                                                        \
    X(Extension, chkFP34, Check, 0, None, true)                                                                        \
    X(Extension, txtPrintName, Text, 23, None, false)                                                                  \
    X(Extension, mskOwnerDate, Masked, 0, Date, false)                                                                 \
    X(Extension, mskDayTimePhone, Masked, 0, Phone, false)                                                             \
    X(Extension, txtFirmName, Text, 35, None, false)                                                                   \
    X(Extension, txtAddress, Text, 35, None, false)                                                                    \
    X(Extension, chkPowerOfAttorney, Check, 0, None, false)                                                            \
    X(Extension, mskPreparerDate, Masked, 0, Date, false)                                                              \
    X(Extension, mskPreparerFEIN, Masked, 0, Fein, true)                                                               \
    X(Extension, txtPreparerPTIN, Text, 9, None, false)                                                                \
    X(Extension, mskPreparerSSN, Masked, 0, Ssn, true)                                                                 \
    X(Extension, mskDayTimePhonePreparer, Masked, 0, Phone, false)                                                     \
    X(Extension, TaxpayerIDNo, Masked, 0, TaxpayerId, false)                                                           \
    X(Extension, chkFEIN, Option, 0, None, false)                                                                      \
    X(Extension, chkSSN, Option, 0, None, false)                                                                       \
    X(NoteGeneral, mskDateReturnCompleted, Masked, 0, Date, false)                                                     \
    X(NoteGeneral, mskDateReturnFiled, Masked, 0, Date, false)                                                         \
    X(NoteGeneral, mskDateOfExtensionRequest, Masked, 0, Date, false)                                                  \
    X(NoteGeneral, txtGeneralNotes, Text, 4800, None, false)

// Field identifiers read as group_name: Field::Page1_txtName.
enum class Field {
// Token pasting joins group and name, giving distinct enumerators such as Page1_txtName and
// Extension_txtName for a repeated name. The enumerators are numbered from 0 in row order.
#define VARNO_FIELD_ID(group, name, kind, limit, mask, hidden) group##_##name,
    // Each row becomes one enumerator. The helper macro is undefined right afterwards so its name
    // does not leak into files that include this header.
    VARNO_FIELDS(VARNO_FIELD_ID)
#undef VARNO_FIELD_ID
};

// One row of the table. Only the pair of group and name is unique, because name alone repeats
// across groups.
struct FieldDef {
    Field id;
    FieldGroup group;
    // The name is the stringized macro argument, the same text as the second half of the
    // enumerator. It views a string literal, so it stays valid for the life of the program.
    QLatin1StringView name;
    FieldKind kind;
    // This is the maximum length for text fields, where 0 means no limit.
    int limit;
    Mask mask;
    bool hidden;
};

// Class template argument deduction makes this a std::array of FieldDef, sized by the number of
// rows. Row i is built with Field::i, so FieldTable[i].id == Field(i) for every row.
inline constexpr std::array FieldTable = {
#define VARNO_FIELD_DEF(group, name, kind, limit, mask, hidden)                                                        \
    FieldDef{Field::group##_##name,                                                                                    \
             FieldGroup::group,                                                                                        \
             QLatin1StringView(#name),                                                                                 \
             FieldKind::kind,                                                                                          \
             limit,                                                                                                    \
             Mask::mask,                                                                                               \
             hidden},
    VARNO_FIELDS(VARNO_FIELD_DEF)
#undef VARNO_FIELD_DEF
};

// This equals the number of Field enumerators, since both come from the same row list.
inline constexpr int FieldCount = static_cast<int>(FieldTable.size());

// This is a constant-time lookup by index. It has a precondition: f must be one of the declared
// enumerators, because the index is not range-checked.
inline constexpr const FieldDef& fieldDef(Field f)
{
    return FieldTable[static_cast<size_t>(f)];
}

// "frmPage1", "frmPage2", "frmExtension", "frmNoteGeneral".
QLatin1StringView groupName(FieldGroup group);
