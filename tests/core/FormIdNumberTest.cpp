/*
 * Checks that each form page gets its own fixed twelve-digit number, and that the framed form is
 * that number between two asterisks.
 */
#include "print/FormIdNumber.h"

#include <gtest/gtest.h>

TEST(FormIdNumberTest, YearThenFormCodeThenVendorNumber)
{
    const struct {
        FormPage page;
        const char* number;
    } pages[] = {{FormPage::ReturnPage1, "160310217341"},
                 {FormPage::ReturnPage2, "160310227341"},
                 {FormPage::PaymentVoucher, "160310417341"},
                 {FormPage::Extension, "161290217341"}};
    for (const auto& p : pages) {
        EXPECT_EQ(FormIdNumber(p.page), QLatin1String(p.number));
        EXPECT_EQ(framedFormIdNumber(p.page), QLatin1Char('*') + QLatin1String(p.number) + QLatin1Char('*'));
    }
}
