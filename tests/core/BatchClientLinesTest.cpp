/*
 * Checks that the client lines used by batch mode leave out empty name, address and city parts
 * without a stray comma or a blank line. The second argument true reads the mailing fields and
 * false the business ones, as the fields set here show.
 */
#include "document/BatchMode.h"
#include "model/ReturnFields.h"

#include <gtest/gtest.h>

TEST(BatchClientLines, EmptyPartsLeaveNoStrayCommaOrLine)
{
    ReturnFields full;
    full.setText(Field::Page1_txtName, QStringLiteral("ACME"));
    full.setText(Field::Page1_txtMailingAddress, QStringLiteral("PO Box 1"));
    full.setText(Field::Page1_txtCity, QStringLiteral("Arlington"));
    full.setText(Field::Page1_txtState, QStringLiteral("VA"));
    full.setText(Field::Page1_txtZipCode1, QStringLiteral("22201"));
    // City, state and zip join on the last line as "Arlington, VA 22201".
    EXPECT_EQ(BatchMode::clientLines(full, true),
              (QStringList{QStringLiteral("ACME"), QStringLiteral("PO Box 1"), QStringLiteral("Arlington, VA 22201")}));

    // No mailing address at all: the name alone, no lone ",".
    ReturnFields noMailing;
    noMailing.setText(Field::Page1_txtName, QStringLiteral("BETA"));
    EXPECT_EQ(BatchMode::clientLines(noMailing, true), QStringList(QStringLiteral("BETA")));

    ReturnFields partial;
    partial.setText(Field::Page1_txtName, QStringLiteral("GAMMA"));
    partial.setText(Field::Page1_txtBusinessCity, QStringLiteral("Washington"));
    // A city with no state or zip stands alone, with no comma after it.
    EXPECT_EQ(BatchMode::clientLines(partial, false),
              (QStringList{QStringLiteral("GAMMA"), QStringLiteral("Washington")}));
    // Clearing the city and setting only the second zip shows the zip alone on the last line,
    // without a leading comma or space.
    partial.setText(Field::Page1_txtBusinessCity, QString());
    partial.setText(Field::Page1_txtZipCode2, QStringLiteral("20001"));
    EXPECT_EQ(BatchMode::clientLines(partial, false), (QStringList{QStringLiteral("GAMMA"), QStringLiteral("20001")}));
}
