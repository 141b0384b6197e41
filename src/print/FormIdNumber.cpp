/*
 * Builds the number a page's form barcode encodes by joining the edition's two-digit year, the
 * page's form code and the vendor number. The framed form wraps that number in asterisks for
 * display.
 */
#include "print/FormIdNumber.h"

#include "model/Edition.h"

namespace {

QString formCode(FormPage page)
{
    switch (page) {
    case FormPage::ReturnPage1: return Edition::formCodeReturnPage1();
    case FormPage::ReturnPage2: return Edition::formCodeReturnPage2();
    case FormPage::PaymentVoucher: return Edition::formCodePaymentVoucher();
    case FormPage::Extension: return Edition::formCodeExtension();
    }
    // Reached only for a value outside the four enumerators, which gives an empty form code.
    return {};
}

} // namespace

QString FormIdNumber(FormPage page)
{
    return Edition::programYear2() + formCode(page) + Edition::vendorNumber();
}

QString framedFormIdNumber(FormPage page)
{
    return QLatin1Char('*') + FormIdNumber(page) + QLatin1Char('*');
}
