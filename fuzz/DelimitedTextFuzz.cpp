// Feeds arbitrary bytes to the reader of spreadsheet files, as a client's
// CSV or tab-separated file of schedule rows. Nothing may crash or hang;
// every row read must write as a CSV line that reads back as the same row;
// and the rows must go into every schedule as an import enters them.

#include "engine/SchedulePaste.h"
#include "engine/TaxEngine.h"
#include "io/ScheduleImport.h"
#include "model/DelimitedText.h"
#include "model/ReturnFields.h"
#include "model/SilentInteraction.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

void checkCsvRoundTrip(const QList<QStringList>& rows)
{
    for (const QStringList& row : rows) {
        // A row of one empty cell is an empty line, which is no row.
        if (row.size() == 1 && row.front().isEmpty())
            continue;
        const QList<QStringList> again = DelimitedText::parse(DelimitedText::csvLine(row), QLatin1Char(','));
        if (again.size() != 1 || again.front() != row)
            __builtin_trap();
    }
}

// The file as the import reads it from disk.
ScheduleImport::Table readAsFile(const QByteArray& bytes)
{
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rows.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        __builtin_trap();
    file.close();
    return ScheduleImport::readFile(path);
}

void importIntoEverySchedule(const QList<QStringList>& rows)
{
    for (const Schedule s : {Schedule::A, Schedule::B, Schedule::C, Schedule::D1, Schedule::D2}) {
        ReturnFields fields;
        SilentInteraction ui;
        TaxEngine engine(fields, ui);
        const bool header = ScheduleImport::isHeaderRow(s, rows.value(0));
        const QList<int> mapping = ScheduleImport::guessMapping(s, rows.value(0), header);
        SchedulePaste::paste(engine, s, 1, ScheduleImport::rowAfterEntries(fields.schedules, s, 1), 1,
                             ScheduleImport::block(rows, header, mapping), [](int) { return true; });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const DelimitedText::Decoded decoded = DelimitedText::decode(bytes);
    checkCsvRoundTrip(DelimitedText::parse(decoded.text, DelimitedText::guessSeparator(decoded.text)));

    const ScheduleImport::Table table = readAsFile(bytes);
    if (table.error.isEmpty())
        importIntoEverySchedule(table.rows);
    return 0;
}
