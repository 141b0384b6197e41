#include "io/TemplateFile.h"

#include "io/WholeSaveFile.h"
#include "model/Cp1252.h"
#include "model/Interaction.h"
#include "model/ReturnFields.h"
#include "model/SystemError.h"

#include <QFile>
#include <array>
#include <cerrno>
#include <charconv>

namespace {

enum class Failure { NoHandle, Open, Read, Close };

struct FailureText {
    const char* phrase;
    const char* middle;
    const char* closing;
    const char* title;
};

FailureText failureText(Failure failure)
{
    switch (failure) {
    case Failure::NoHandle:
        return {" occurred preparing to open file ",
                "This error occurred while preparing to open the file containing the form letter. Possibly not "
                "enough files specified in the CONFIG.SYS \"Files=\" entry.",
                "As a result of this error, no form letter was loaded.",
                "No Free File Numbers Available in the System"};
    case Failure::Open:
        return {" occurred opening file ", "This error occurred while opening the file containing the form letter.",
                "As a result of this error, no form letter could be loaded.", "Open Failure"};
    case Failure::Read:
        return {" occurred reading file ", "This error occurred while reading the form letter from disk.",
                "As a result of this error, the form letter could not be loaded.", "Read Failure"};
    case Failure::Close:
        return {" occurred closing file ", "This error occurred while closing the file containing the form letter.",
                "The form letter WAS successfully loaded, though, so this is definitely a strange error.",
                "Close Failure (Warning)"};
    }
    return {};
}

void report(Interaction& ui, Failure failure, const QString& path, const SystemError& error)
{
    const FailureText t = failureText(failure);
    const QString text = QStringLiteral("Error ") + QString::number(error.number) + QString::fromUtf8(t.phrase) + path +
                         QLatin1Char('\n') + error.description + QStringLiteral("\n\n") + QString::fromUtf8(t.middle) +
                         QStringLiteral("\n\n") + QString::fromUtf8(t.closing);
    ui.tell(text, QString::fromUtf8(t.title), Interaction::Icon::Critical);
}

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

QString LoadLetter(const QString& fileNameWithPath, LetterValues& letter, Interaction& ui)
{
    QFile file(fileNameWithPath);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        const SystemError error = SystemError::last(ENOENT);
        report(ui, error.number == EMFILE || error.number == ENFILE ? Failure::NoHandle : Failure::Open,
               fileNameWithPath, error);
        return {};
    }
    errno = 0;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        report(ui, Failure::Read, fileNameWithPath, SystemError::last(EIO));
        return {};
    }
    const QStringList lines = splitLines(Cp1252::decode(bytes));
    std::array<float, 4> margins{};
    for (int i = 0; i < 4; ++i) {
        if (i >= lines.size()) {
            SystemError error = SystemError::of(ENODATA);
            error.description += QStringLiteral(" (the file ends before line %1, the %2 margin)")
                                     .arg(i + 1)
                                     .arg(QString::fromLatin1(std::array{"left", "right", "top", "bottom"}[i]));
            report(ui, Failure::Read, fileNameWithPath, error);
            return {};
        }
        bool ok = false;
        const double value = lines[i].trimmed().toDouble(&ok);
        if (!ok) {
            SystemError error = SystemError::of(EINVAL);
            error.description += QStringLiteral(" (line %1 should be a number)").arg(i + 1);
            report(ui, Failure::Read, fileNameWithPath, error);
            return {};
        }
        margins[static_cast<size_t>(i)] = static_cast<float>(value);
    }
    QString text;
    for (qsizetype i = 4; i < lines.size(); ++i)
        text += lines[i] + QStringLiteral("\r\n");
    errno = 0;
    file.close();
    if (file.error() != QFileDevice::NoError)
        report(ui, Failure::Close, fileNameWithPath, SystemError::last(EIO));
    letter.leftMargin = margins[0];
    letter.rightMargin = margins[1];
    letter.topMargin = margins[2];
    letter.bottomMargin = margins[3];
    return text;
}

bool WriteLetter(const QString& fileNameWithPath, const LetterValues& letter, const QString& rtf, Interaction& ui)
{
    QByteArray bytes;
    for (const float margin : {letter.leftMargin, letter.rightMargin, letter.topMargin, letter.bottomMargin})
        bytes += marginText(margin).toLatin1() + "\r\n";
    bytes += Cp1252::encode(rtf) + "\r\n";
    WholeSaveFile file(fileNameWithPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ui.tell(QStringLiteral("Error Saving Letter"), QString(), Interaction::Icon::Critical);
        return false;
    }
    return true;
}

QString marginText(float inches)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, inches);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace TemplateFile
