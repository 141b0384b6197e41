#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <map>

// Text in the Windows, Macintosh and DOS code pages that RTF names by number
// (\ansicpg, \mac, \pc, \pca) or by a font's character set (\fcharset),
// decoded through the C library's iconv tables. Code page 1252, and any code
// page the tables lack (among them the Macintosh Arabic, Hebrew, Greek, Thai
// and Turkish ones), decode as Windows-1252.
namespace CodePages {

inline constexpr int Windows1252 = 1252;
inline constexpr int MacRoman = 10000;
inline constexpr int Dos437 = 437;
inline constexpr int Dos850 = 850;
inline constexpr int MacJapanese = 10001;
inline constexpr int MacTraditionalChinese = 10002;
inline constexpr int MacKorean = 10003;
inline constexpr int MacArabic = 10004;
inline constexpr int MacHebrew = 10005;
inline constexpr int MacGreek = 10006;
inline constexpr int MacCyrillic = 10007;
inline constexpr int MacSimplifiedChinese = 10008;
inline constexpr int MacUkrainian = 10017;
inline constexpr int MacThai = 10021;
inline constexpr int MacCentralEuropean = 10029;
inline constexpr int MacIcelandic = 10079;
inline constexpr int MacTurkish = 10081;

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

    // The code pages, other than Windows-1252, whose bytes were decoded as
    // Windows-1252 for want of a table, in the order met.
    const QList<int>& unreadable() const { return m_unreadable; }

private:
    void* converter(int codePage);

    std::map<int, void*> m_converters; // nullptr: the code page is not known
    QList<int> m_unreadable;
};

} // namespace CodePages
