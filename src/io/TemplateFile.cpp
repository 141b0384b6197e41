/*
 * Reads and writes letter templates: four lines giving margins, then the RTF text, in
 * Windows-1252. read() decodes the bytes, splits them into lines, parses the first four as numbers
 * and joins the rest with CR LF, and records the step where it failed. write() builds the same
 * layout and replaces the file whole through WholeSaveFile.
 */
#include "io/TemplateFile.h"

#include "io/WholeSaveFile.h"
#include "model/Cp1252.h"
#include "model/ReturnFields.h"
#include "model/SystemError.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <charconv>

namespace {

// Splits at CR LF, LF or CR. A line end at the very end opens no further line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        // A CR LF pair ends a single line. A lone CR or a lone LF also ends one.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace

namespace TemplateFile {

TemplateRead read(const QString& path)
{
    TemplateRead result;
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const SystemError error = SystemError::last(ENOENT);
        // Running out of file handles (EMFILE or ENFILE) is told apart as NoHandle. Any other open
        // error counts as Open.
        result.failure = {error.number == EMFILE || error.number == ENFILE ? Step::NoHandle : Step::Open, error};
        return result;
    }
    errno = 0;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.failure = {Step::Read, SystemError::last(EIO)};
        return result;
    }
    const QStringList lines = splitLines(Cp1252::decode(bytes));
    for (int i = 0; i < 4; ++i) {
        if (i >= lines.size()) {
            SystemError error = SystemError::of(ENODATA);
            error.description += QStringLiteral(" (the file ends before line %1, the %2 margin)")
                                     .arg(i + 1)
                                     .arg(QString::fromLatin1(std::array{"left", "right", "top", "bottom"}[i]));
            result.failure = {Step::Read, error};
            return result;
        }
        bool ok = false;
        // Blanks around a margin are allowed. Any other text, or an empty line, fails with EINVAL
        // naming the line.
        const double value = lines[i].trimmed().toDouble(&ok);
        if (!ok) {
            SystemError error = SystemError::of(EINVAL);
            error.description += QStringLiteral(" (line %1 should be a number)").arg(i + 1);
            result.failure = {Step::Read, error};
            return result;
        }
        result.margins[static_cast<size_t>(i)] = static_cast<float>(value);
    }
    for (qsizetype i = 4; i < lines.size(); ++i)
        result.text += lines[i] + QStringLiteral("\r\n");
    errno = 0;
    file.close();
    // A close error is recorded after the margins and text are filled in, so isRead() still holds.
    if (file.error() != QFileDevice::NoError)
        result.failure = {Step::Close, SystemError::last(EIO)};
    return result;
}

bool write(const QString& path, const LetterValues& letter, const QString& rtf)
{
    QByteArray bytes;
    for (const float margin : {letter.leftMargin, letter.rightMargin, letter.topMargin, letter.bottomMargin})
        bytes += marginText(margin).toLatin1() + "\r\n";
    bytes += Cp1252::encode(rtf) + "\r\n";
    WholeSaveFile file(path);
    // The expression stops at the first step that fails: open, a short write or commit. The file
    // is replaced only by commit.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString marginText(float inches)
{
    char buffer[32];
    // Without a precision, std::to_chars writes the shortest form that reads back as the same
    // float, so 0.75f gives "0.75". The 32-byte buffer holds any float in that form.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, inches);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace TemplateFile
