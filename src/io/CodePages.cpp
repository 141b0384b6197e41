#include "io/CodePages.h"

#include "model/Cp1252.h"

#include <cerrno>
#include <iconv.h>

namespace CodePages {

namespace {

const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

// The C library's name for the code page; empty for the Macintosh code pages
// it has no table for.
QByteArray iconvName(int codePage)
{
    switch (codePage) {
    case MacRoman: return "MACINTOSH";
    // The Macintosh double-byte code pages add a few characters to the
    // standard ones they are built on.
    case MacJapanese: return "SHIFT_JIS";
    case MacTraditionalChinese: return "BIG5";
    case MacKorean: return "EUC-KR";
    case MacSimplifiedChinese: return "EUC-CN";
    case MacCyrillic: return "MAC-CYRILLIC";
    case MacUkrainian: return "MACUKRAINIAN";
    case MacCentralEuropean: return "MAC-CENTRALEUROPE";
    case MacIcelandic: return "MAC-IS";
    case MacArabic:
    case MacHebrew:
    case MacGreek:
    case MacThai:
    case MacTurkish: return {};
    case 1361: return "JOHAB";
    case 65001: return "UTF-8";
    default: return "CP" + QByteArray::number(codePage);
    }
}

} // namespace

int ofCharset(int charset)
{
    switch (charset) {
    case 0: return Windows1252;
    case 77: return MacRoman;
    case 78: return MacJapanese;
    case 79: return MacKorean;
    case 80: return MacSimplifiedChinese;
    case 81: return MacTraditionalChinese;
    case 83: return MacHebrew;
    case 84: return MacArabic;
    case 85: return MacGreek;
    case 86: return MacTurkish;
    case 87: return MacThai;
    case 88: return MacCentralEuropean;
    case 89: return MacCyrillic;
    case 128: return 932;  // Shift JIS
    case 129: return 949;  // Korean
    case 130: return 1361; // Johab
    case 134: return 936;  // simplified Chinese
    case 136: return 950;  // traditional Chinese
    case 161: return 1253; // Greek
    case 162: return 1254; // Turkish
    case 163: return 1258; // Vietnamese
    case 177: return 1255; // Hebrew
    case 178: return 1256; // Arabic
    case 186: return 1257; // Baltic
    case 204: return 1251; // Cyrillic
    case 222: return 874;  // Thai
    case 238: return 1250; // Central European
    case 254: return Dos437;
    case 255: return Dos850;
    default: return 0;
    }
}

Decoder::~Decoder()
{
    for (const auto& [codePage, cd] : m_converters) {
        if (cd)
            iconv_close(static_cast<iconv_t>(cd));
    }
}

void* Decoder::converter(int codePage)
{
    const auto found = m_converters.find(codePage);
    if (found != m_converters.end())
        return found->second;
    const QByteArray name = iconvName(codePage);
    const iconv_t cd = name.isEmpty() ? NoConverter : iconv_open("UTF-16LE", name.constData());
    void* stored = cd == NoConverter ? nullptr : static_cast<void*>(cd);
    m_converters.emplace(codePage, stored);
    return stored;
}

QString Decoder::decode(int codePage, const QByteArray& bytes)
{
    void* stored = codePage == Windows1252 ? nullptr : converter(codePage);
    if (!stored) {
        if (codePage != Windows1252 && !m_unreadable.contains(codePage))
            m_unreadable << codePage;
        return Cp1252::decode(bytes);
    }
    const auto cd = static_cast<iconv_t>(stored);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);

    QByteArray input = bytes;
    char* in = input.data();
    size_t inLeft = static_cast<size_t>(input.size());
    // Two UTF-16 units for each byte at most.
    QString out(input.size() * 2, Qt::Uninitialized);
    char* const outStart = reinterpret_cast<char*>(out.data());
    char* outPos = outStart;
    size_t outLeft = static_cast<size_t>(out.size()) * sizeof(QChar);
    const auto put = [&](char16_t c) {
        *reinterpret_cast<char16_t*>(outPos) = c;
        outPos += sizeof(char16_t);
        outLeft -= sizeof(char16_t);
    };
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPos, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno == E2BIG)
            break;
        put(QChar::ReplacementCharacter);
        if (errno == EINVAL)
            break; // a lead byte at the end
        ++in;
        --inLeft;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    // A character the converter holds back for a combining mark to follow.
    iconv(cd, nullptr, nullptr, &outPos, &outLeft);
    out.truncate(static_cast<qsizetype>((outPos - outStart) / sizeof(QChar)));
    return out;
}

} // namespace CodePages
