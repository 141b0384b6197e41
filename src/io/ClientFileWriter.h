#pragma once

#include "io/ClientFileItems.h"

#include <QByteArray>
#include <optional>

class ReturnFields;

// The bytes of the client file holding `fields`: the items in file order,
// each on a line of its own ending in CR LF, text in Windows-1252. A double
// quote in a text is written as an apostrophe, since the format has no escape
// for it. A text holding a character the code page cannot store is refused
// rather than written with a stand-in: the result is then empty and
// *refused names the item.
QByteArray clientFileBytes(const ReturnFields& fields, std::optional<ItemIssue>* refused = nullptr);

// A number item with up to 15 significant digits: ".75", "-1.5",
// "4.16666666666667E-02" style, no leading zero before the point.
QByteArray numberItem(double value);
// A single-precision number item: the shortest digits that read back as the
// same value (".75", "1.1").
QByteArray singleItem(float value);
