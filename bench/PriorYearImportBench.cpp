// Importing a full prior-year client file (every schedule row of every
// location filled, last year's depreciation in every Schedule A row) as a
// batch does: the file read, carried into the new year and rolled forward.
// Also times the import's own steps on a file already read, and prints the
// whole import against its target.

#include "files/ClientFileReader.h"
#include "files/ClientFileWriter.h"
#include "files/ClientFiles.h"
#include "files/PriorYearImport.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "model/Money.h"
#include "model/SilentInteraction.h"
#include "settings/DefaultFolders.h"
#include "settings/SettingsFile.h"

#include "TemporaryClientFile.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr double TargetMilliseconds = 2.0;

QString amount(qint64 cents)
{
    return Money::formatCents(cents);
}

// Last year's row: acquired between 2000 and 2014, depreciated to July 1,
// 2014 at one of the usual rates.
void fillScheduleARow(GridSheet& a, int stored)
{
    static const int rates[] = {2000, 1000, 3333, 3000, 1250};
    const int month = 1 + stored % 12;
    const int year = 2000 + stored % 15;
    const int rate = rates[stored % 5];
    const qint64 cost = 50'000 + 137 * stored;
    const int months = 12 * (2014 - year) + 7 - month;
    const qint64 cap = rate == 3000 ? cost * 9 / 10 : cost * 3 / 4;
    const qint64 accumulated = std::min<qint64>(cost * rate / 10'000 * std::max(months, 0) / 12, cap);
    a.setCell(stored, 1, QString::number(1 + stored % 3));
    a.setCell(stored, 2, QStringLiteral("Equipment %1").arg(stored));
    a.setCell(stored, 3, QStringLiteral("%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(year));
    a.setCell(stored, 4, QStringLiteral("%1.%2").arg(rate / 100).arg(rate % 100, 2, 10, QLatin1Char('0')));
    a.setCell(stored, 5, amount(cost));
    a.setCell(stored, 6, amount(accumulated));
    a.setCell(stored, 7, amount(cost - accumulated));
}

ReturnFields fullPriorYearReturn()
{
    ReturnFields f;
    for (const FieldDef& def : FieldTable) {
        if (def.kind == FieldKind::Text)
            f.setText(def.id, QString(std::min(def.limit, 30), QLatin1Char('X')));
    }
    f.setText(Field::NoteGeneral_txtGeneralNotes, QString(4800, QLatin1Char('n')));
    GridSheet& a = f.schedules.sheet(Schedule::A);
    for (int stored = 1; stored <= a.rows(); ++stored)
        fillScheduleARow(a, stored);
    for (const Schedule s : {Schedule::B, Schedule::C, Schedule::D1, Schedule::D2}) {
        GridSheet& sheet = f.schedules.sheet(s);
        for (int r = 1; r <= sheet.rows(); ++r) {
            for (int c = 1; c <= sheet.columns(); ++c)
                sheet.setCell(r, c, c == 1 ? QStringLiteral("Item %1").arg(r) : amount(1000 + 31 * r * c));
        }
    }
    for (int location = 1; location <= LocationCount; ++location) {
        f.schedules.locationAddresses.setCell(location, 1, QStringLiteral("%1 Fourth St SW").arg(location));
        f.schedules.scheduleATotals.setCell(location, 1, amount(12'345'678));
        f.schedules.scheduleATotals.setCell(location, 2, amount(2'345'678));
        f.schedules.scheduleBTotals.setCell(location, 1, amount(345'600));
    }
    return f;
}

// The full return written with last year's tag.
QByteArray priorYearFileBytes()
{
    QByteArray bytes = clientFileBytes(fullPriorYearReturn());
    bytes.replace(0, bytes.indexOf("\r\n"), '"' + Edition::priorYearFileTag().toLatin1() + '"');
    return bytes;
}

TemporaryClientFile& fixture()
{
    static TemporaryClientFile f(QStringLiteral("FULL.D15"), priorYearFileBytes());
    return f;
}

// The whole import as a batch runs it: no question, every message told.
void ImportPriorYearFile(benchmark::State& state)
{
    SilentInteraction ui;
    SettingsFile settings{fixture().dir.filePath(QStringLiteral("VARNO.INI"))};
    DefaultFolders folders;
    ClientReturn clientReturn;
    ClientFiles files{clientReturn, ui, settings, folders};
    clientReturn.setBatchRunning(true);
    for (auto _ : state) {
        if (!files.OpenClientFile(fixture().path))
            state.SkipWithError("not imported");
    }
    state.counters["rows rolled"] = 2000;
}
BENCHMARK(ImportPriorYearFile)->Unit(benchmark::kMillisecond);

// Reading the file's items alone, as every file is read.
void ReadItems(benchmark::State& state)
{
    for (auto _ : state) {
        ClientFileReader reader(fixture().bytes);
        ReturnFields read;
        if (!reader.readTag() || !reader.readItems(read))
            state.SkipWithError("damaged");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(ReadItems)->Unit(benchmark::kMillisecond);

// The import's own steps on what was read: the carry-over with location 1
// recomputed, then the roll-forward of all ten locations. Copying what was
// read and discarding the result are not timed.
void CarryOverAndRollForward(benchmark::State& state)
{
    SilentInteraction ui;
    ClientFileReader reader(fixture().bytes);
    ReturnFields read;
    if (!reader.readTag() || !reader.readItems(read))
        state.SkipWithError("damaged");
    std::optional<ReturnFields> copy;
    std::optional<ReturnFields> imported;
    for (auto _ : state) {
        state.PauseTiming();
        copy = read;
        imported.emplace();
        state.ResumeTiming();
        PriorYearImport::ImportPriorYearFile(std::move(*copy), *imported, ui, FileLayout::PriorYear);
        benchmark::DoNotOptimize(*imported);
    }
}
BENCHMARK(CarryOverAndRollForward)->Unit(benchmark::kMillisecond);

class TargetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions, their median.
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            if (name == "ImportPriorYearFile" || name == "ImportPriorYearFile_median")
                importMilliseconds = run.GetAdjustedCPUTime();
        }
    }

    double importMilliseconds = 0.0;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("full prior-year client file: %lld bytes\n", static_cast<long long>(fixture().bytes.size()));
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nImporting a full prior-year file with the roll-forward: %.2f ms CPU (target: at most %.1f ms)\n",
                reporter.importMilliseconds, TargetMilliseconds);
    benchmark::Shutdown();
    return 0;
}
