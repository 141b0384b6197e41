#pragma once

#include <QString>

// The text an entry field accepts for what was typed or pasted: a double
// quote becomes an apostrophe (no stored text holds a double quote), and a
// character the client file's code page cannot hold is refused.
QString enteredText(const QString& typed);
