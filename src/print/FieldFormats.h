#pragma once

#include <QString>

// The texts field values are printed as on the forms.

// An amount cell as "$", spaces and the amount with two decimals, 13
// characters in all ("$       12.50"); an empty cell gives "$" and twelve
// spaces. An amount too long for the field is printed whole after the "$".
QString dollarsAndCents(const QString& cell);
// An amount cell rounded to whole dollars as "$", spaces and the dollars, 10
// characters in all; 0 and an empty cell give "$" and nine spaces. The
// cents are printed apart by the form.
QString wholeDollars(const QString& cell);
// A masked date as its eight digits, month, day, year; nothing when empty.
QString printedDate(const QString& masked);
// A masked telephone number as its ten digits; nothing when empty.
QString printedTelephone(const QString& masked);
// ZIP and ZIP+4 run together: nine digits, or five with no ZIP+4.
QString zipPlus4(const QString& zip, const QString& plus4);
// A short number right-aligned in four characters.
QString rightAlignedCount(const QString& text);
// A field in capital letters.
QString capitals(const QString& text);
// A masked field as it is displayed; nothing when no digit was typed.
QString maskedAsDisplayed(const QString& masked);
