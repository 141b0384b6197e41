// Feeds arbitrary bytes to the letter template reader, as a template file on
// disk. Nothing may crash or hang. A template that loads must save and load
// back with the same margins and text, and must print with its own margins.

#include "document/LetterPrinting.h"
#include "document/LetterTemplates.h"
#include "model/ReturnFields.h"
#include "model/SilentInteraction.h"
#include "print/RecordingSurface.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir& folder()
{
    static int argc = 1;
    static char name[] = "TemplateFileFuzz";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
    static QTemporaryDir dir;
    return dir;
}

bool sameMargin(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

bool sameMargins(const LetterValues& a, const LetterValues& b)
{
    return sameMargin(a.leftMargin, b.leftMargin) && sameMargin(a.rightMargin, b.rightMargin) &&
           sameMargin(a.topMargin, b.topMargin) && sameMargin(a.bottomMargin, b.bottomMargin);
}

void writeBytes(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = folder().filePath(QStringLiteral("INPUT.ctp"));
    writeBytes(input, data, size);

    SilentInteraction ui;
    LetterValues letter;
    const QString text = LetterTemplates::LoadLetter(input, letter, ui);
    if (text.isEmpty())
        return 0;

    // The editor saves its text without the last line end the load added.
    QString rtf = text;
    rtf.chop(2);
    const QString saved = folder().filePath(QStringLiteral("SAVED.ctp"));
    LetterValues again;
    if (!LetterTemplates::WriteLetter(saved, letter, rtf, ui) ||
        LetterTemplates::LoadLetter(saved, again, ui) != text || !sameMargins(letter, again))
        __builtin_trap();

    RecordingSurface surface;
    drawLetter(surface, text, letter);
    return 0;
}
