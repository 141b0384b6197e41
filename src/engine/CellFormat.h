#pragma once

#include "model/Money.h"

#include <QLatin1StringView>
#include <QString>
#include <QtGlobal>

#include <optional>

// What a grid cell holds and how it shows it. Cells keep the text shown:
// numbers with their decimals and thousands separators ("12,345.00",
// "225,000"), pictures with their separators and a blank in every place not
// typed ("07-2012", "12-14  ").
struct CellFormat {
    enum class Kind { Text, Picture, Number };

    Kind kind = Kind::Text;
    // Text: at most this many characters; 0 is no limit.
    int maxLength = 0;
    // Picture: a '9' is one digit place, every other character stands as it is.
    QLatin1StringView picture;
    // Number: decimals, and the range in units of 10^-places.
    int places = 0;
    qint64 minimum = 0;
    qint64 maximum = 0;
    bool separators = true;

    static constexpr CellFormat text(int maxLength)
    {
        CellFormat f;
        f.maxLength = maxLength;
        return f;
    }
    static constexpr CellFormat withPicture(QLatin1StringView picture)
    {
        CellFormat f;
        f.kind = Kind::Picture;
        f.picture = picture;
        return f;
    }
    static constexpr CellFormat number(int places, qint64 minimum, qint64 maximum, bool separators = true)
    {
        CellFormat f;
        f.kind = Kind::Number;
        f.places = places;
        f.minimum = minimum;
        f.maximum = maximum;
        f.separators = separators;
        return f;
    }
    // Two decimals with separators, -maxCents to maxCents.
    static constexpr CellFormat cents(qint64 maxCents) { return number(2, -maxCents, maxCents); }
    // Whole dollars with separators, -maxDollars to maxDollars.
    static constexpr CellFormat wholeDollars(qint64 maxDollars) { return number(0, -maxDollars, maxDollars); }

    // The text the cell holds for what the preparer typed, or nothing when
    // the cell refuses it (not a number, out of range, not the picture). An
    // empty entry is accepted as an empty cell.
    std::optional<QString> accept(const QString& typed) const;

    // How the cell shows a text it holds: a picture written with other
    // separators ("01/2012" of an older file) with the picture's own, a
    // number with the format's decimals and separators ("10" as "10.00").
    // Any other text, or a number with more decimals than the cell shows,
    // shows as it is.
    QString shown(const QString& stored) const;

    // The text a number cell shows for a value in units of 10^-places.
    QString format(qint64 value) const { return Money::formatScaled(value, places, separators); }
    // A number cell's range as the cell shows it: "-99,999,999 to 99,999,999".
    QString rangeText() const { return format(minimum) + QLatin1String(" to ") + format(maximum); }
    // Why a number cell refuses what was typed (out of range or not a
    // number); empty when the cell takes it or is not a number cell.
    QString refusal(const QString& typed) const;

private:
    std::optional<QString> acceptPicture(const QString& typed) const;
    std::optional<QString> acceptNumber(const QString& typed) const;
    std::optional<QString> withPictureSeparators(const QString& stored) const;
};
