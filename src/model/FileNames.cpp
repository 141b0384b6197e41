/*
 * Converts file names between raw bytes and text so that any byte sequence survives the round
 * trip. decode() passes over runs of valid UTF-8 and turns each byte outside them into a lone low
 * surrogate offset from KeptByteBase. encode() finds those surrogates and writes their bytes back
 * between UTF-8 runs. isKeptByte() is the one test that encode(), isPlainText() and readable()
 * share, so all three agree on which characters are kept bytes.
 */
#include "model/FileNames.h"

#include "model/Cp1252.h"

namespace {

constexpr char16_t KeptByteBase = 0xDC00;

bool isKeptByte(const QString& text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    // A low surrogate right after a high surrogate is half of a real character pair, not a kept
    // byte. Only 0xDC80 to 0xDCFF count, because a byte below 0x80 is always a valid one-byte
    // UTF-8 sequence.
    const bool paired = i > 0 && text[i - 1].isHighSurrogate();
    return c >= KeptByteBase + 0x80 && c <= KeptByteBase + 0xFF && !paired;
}

// The length of the valid UTF-8 sequence at `at`, or 0 when none starts there.
qsizetype utf8SequenceLength(const QByteArray& bytes, qsizetype at)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    // Continuation bytes (0x80 to 0xBF), 0xC0, 0xC1 and 0xF5 and above can never start a sequence,
    // so they get length 0.
    const qsizetype length = lead < 0x80                    ? 1
                             : lead >= 0xC2 && lead <= 0xDF ? 2
                             : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                            : 0;
    // A sequence cut off by the end of the bytes gets 0, so each of its bytes is kept on its own.
    if (length <= 1 || at + length > bytes.size())
        return length == 1 ? 1 : 0;
    // Overlong forms, surrogates and continuation bytes do not survive a
    // round trip through text.
    const QByteArray sequence = bytes.mid(at, length);
    // "é" as C3 A9 converts back unchanged and gives 2. E9 2E 44 comes back as a replacement
    // character followed by ".D", so it gives 0.
    return QString::fromUtf8(sequence).toUtf8() == sequence ? length : 0;
}

} // namespace

namespace FileNames {

QString decode(const QByteArray& bytes)
{
    QString text;
    qsizetype plainFrom = 0;
    qsizetype at = 0;
    // Valid sequences are only skipped here and converted in bulk from plainFrom. For "Caf" E9
    // ".D15", "Caf" is flushed at the E9, U+DCE9 is added, and ".D15" is added after the loop.
    while (at < bytes.size()) {
        const qsizetype length = utf8SequenceLength(bytes, at);
        if (length > 0) {
            at += length;
            continue;
        }
        text += QString::fromUtf8(bytes.mid(plainFrom, at - plainFrom));
        text += QChar(static_cast<char16_t>(KeptByteBase + static_cast<unsigned char>(bytes[at])));
        plainFrom = ++at;
    }
    return text + QString::fromUtf8(bytes.mid(plainFrom));
}

QByteArray encode(const QString& name)
{
    QByteArray bytes;
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isKeptByte(name, i))
            continue;
        bytes += name.mid(plainFrom, i - plainFrom).toUtf8();
        // The surrogate minus the base is the byte again: U+DCE9 gives 0xE9.
        bytes += static_cast<char>(name[i].unicode() - KeptByteBase);
        plainFrom = i + 1;
    }
    return bytes + name.mid(plainFrom).toUtf8();
}

bool isPlainText(const QString& name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isKeptByte(name, i))
            return false;
    }
    return true;
}

QString readable(const QString& name)
{
    QString text = name;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Each kept byte is one QChar and is replaced by one QChar, so the indexes stay aligned.
        // The test reads the unchanged name, so an earlier replacement cannot affect the pairing
        // check.
        if (isKeptByte(name, i))
            text[i] = Cp1252::decode(QByteArray(1, static_cast<char>(name[i].unicode() - KeptByteBase))).front();
    }
    return text;
}

} // namespace FileNames
