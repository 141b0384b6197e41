#pragma once

#include "model/SystemError.h"

#include <QString>
#include <array>
#include <optional>

struct LetterValues;

// Letter template files: the left, right, top and bottom margins in inches,
// one a line, then the letter's RTF source; Windows-1252, lines ending in
// CR LF.
namespace TemplateFile {

// Where reading a template failed. NoHandle is an open that failed for want
// of a free file handle.
enum class Step { NoHandle, Open, Read, Close };

struct Failure {
    Step step = Step::Open;
    SystemError error;
};

// A template as read: its margins (left, right, top, bottom) and its text,
// every line after the margins followed by CR LF; or where it failed. A
// failure to close comes after a whole read, so the template is read then.
struct TemplateRead {
    std::array<float, 4> margins{};
    QString text;
    std::optional<Failure> failure;

    bool isRead() const { return !failure || failure->step == Step::Close; }
};

TemplateRead read(const QString& path);

// Writes `letter`'s margins and `rtf` followed by CR LF, replacing the file
// at once and whole. False when nothing was written: the old file is left as
// it was.
bool write(const QString& path, const LetterValues& letter, const QString& rtf);

// A margin as a template line: the shortest decimal that reads back as the
// same single-precision number ("1", "0.75").
QString marginText(float inches);

} // namespace TemplateFile
