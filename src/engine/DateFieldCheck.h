#pragma once

#include <QString>

class Interaction;

// The check of the signature date fields: a date field may be left empty,
// untouched ("__/__/____") or holding a calendar date month/day/year.
bool isAcceptableDateField(const QString& text);

// Checks a date field's text; when it is not acceptable, tells "The Date ...
// is invalid." with the application title and returns false.
bool ValidateDateText(const QString& text, Interaction& ui);
