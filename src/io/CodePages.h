#pragma once

#include <QByteArray>
#include <QString>
#include <map>

// Text in the Windows, Macintosh and DOS code pages that RTF names by number
// (\ansicpg, \mac, \pc, \pca) or by a font's character set (\fcharset),
// decoded through the C library's iconv tables. Code page 1252, and any code
// page the tables lack, decode as Windows-1252.
namespace CodePages {

inline constexpr int Windows1252 = 1252;
inline constexpr int MacRoman = 10000;
inline constexpr int Dos437 = 437;
inline constexpr int Dos850 = 850;

// The code page of an RTF font character set, or 0 for none (the symbol and
// default sets, which take the document's code page).
int ofCharset(int charset);

// Decodes byte strings; keeps one converter open for each code page used.
class Decoder {
public:
    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder();

    // A byte sequence the code page does not define reads as U+FFFD; a
    // double-byte lead byte without its trail byte as well.
    QString decode(int codePage, const QByteArray& bytes);

private:
    void* converter(int codePage);

    std::map<int, void*> m_converters; // nullptr: the code page is not known
};

} // namespace CodePages
