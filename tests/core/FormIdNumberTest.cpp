#include "print/FormIdNumber.h"
#include "model/Edition.h"

#include <gtest/gtest.h>

TEST(FormIdNumberTest, YearThenFormCodeThenVendorNumber)
{
    const QString year = QString::number(Edition::ProgramYear).right(2);
    const struct {
        FormPage page;
        const char* code;
    } pages[] = {{FormPage::ReturnPage1, "031021"},
                 {FormPage::ReturnPage2, "031022"},
                 {FormPage::PaymentVoucher, "031041"},
                 {FormPage::Extension, "129021"}};
    for (const auto& p : pages) {
        const QString number = FormIdNumber(p.page);
        EXPECT_EQ(number, year + QLatin1String(p.code) + Edition::vendorNumber());
        EXPECT_EQ(number.size(), 12);
        EXPECT_EQ(framedFormIdNumber(p.page), QLatin1Char('*') + number + QLatin1Char('*'));
    }
}
