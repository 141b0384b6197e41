#pragma once

#include <QByteArrayView>
#include <QString>

// Hands out the texts of a file's cells from a few large blocks instead of
// one allocation per text: each text shares its block, which lives as long
// as any text cut from it. A text changed later is copied out as any shared
// string is. Each text is followed by a zero, as every string's data is.
class TextArena {
public:
    // The Latin-1 bytes as a text in the current block.
    QString latin1(QByteArrayView bytes);

private:
    // Small enough for the heap rather than a mapping of its own, which
    // would cost page faults on every read.
    static constexpr qsizetype BlockLength = 8 * 1024;

    QString m_block;
    qsizetype m_used = 0;
};
