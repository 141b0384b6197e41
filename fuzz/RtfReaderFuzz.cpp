// Feeds arbitrary bytes to the RTF reader, as a template's text. Nothing may
// crash or hang; whatever the bytes read as must write RTF that reads back to
// a document that writes the same RTF again. The bytes also go through the
// field resolution, whose result must read as well.

#include "document/LetterFields.h"
#include "io/PreparerProfile.h"
#include "io/RtfReader.h"
#include "io/RtfWriter.h"
#include "model/Clock.h"
#include "model/Cp1252.h"
#include "model/ReturnFields.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>

namespace {

class FixedClock : public Clock {
public:
    QDateTime now() const override { return QDateTime(QDate(2016, 3, 5), QTime(9, 0)); }
};

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "RtfReaderFuzz";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        new QGuiApplication(argc, argv);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ensureApplication();
    const QString rtf = Cp1252::decode(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));

    QTextDocument first;
    readRtf(rtf, first);
    const QString written = writeRtf(first);
    QTextDocument again;
    readRtf(written, again);
    if (writeRtf(again) != written || again.toPlainText() != first.toPlainText())
        __builtin_trap();

    ReturnFields fields;
    fields.setText(Field::Page1_txtName, QStringLiteral("{\\b <Business Name>} \\par"));
    PreparerProfile profile;
    FixedClock clock;
    QTextDocument resolved;
    readRtf(ResolveTemplateFields(rtf, {fields, profile, clock}), resolved);
    return 0;
}
