#pragma once

#include <QString>

class QLabel;

// Labels of the entry screens.
QLabel* boldLabel(const QString& text);
QLabel* wrappedLabel(const QString& text);
