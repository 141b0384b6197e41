#pragma once

#include <QString>

// The pages that carry a form identification barcode.
enum class FormPage { ReturnPage1, ReturnPage2, PaymentVoucher, Extension };

// The twelve-digit number a page's barcode encodes: the return year's last
// two digits, the page's six-digit form code, the four-digit vendor number.
QString FormIdNumber(FormPage page);

// The number as the screens show it, framed by the barcode's start and stop
// character: "*160310217341*".
QString framedFormIdNumber(FormPage page);
