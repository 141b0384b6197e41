// Printing every page of a full return to PDF: ten locations with every
// schedule row filled, the extension, the voucher and the notes. Prints the
// time and the number of pages.

#include "document/PrintJob.h"
#include "model/FreedMemory.h"
#include "model/SilentInteraction.h"
#include "print/PdfSurface.h"

#include "FullReturn.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Only printed next to the measured time. main returns 0 either way.
constexpr double TargetMilliseconds = 300.0;

// A progress sink that ignores every notice and never asks to cancel, so the job prints every
// selected page without stopping.
class NoProgress : public PrintProgress {
public:
    void beginCopy(const QString&, int) override {}
    void printing(const QString&) override {}
    bool cancelRequested() override { return false; }
};

// Selects all six kinds of page explicitly, rather than the job's default choice.
PrintSelection everyPage()
{
    PrintSelection selection;
    selection.mode = PrintSelection::Mode::SelectedPages;
    selection.selected = {PrintPage::Page1,     PrintPage::Page2,     PrintPage::Schedules,
                          PrintPage::Extension, PrintPage::PrepNotes, PrintPage::PaymentVoucher};
    return selection;
}

// A global, so main can print it after the benchmarks finish. It holds the count from the last
// iteration.
int pages = 0;

void PrintFullReturnToPdf(benchmark::State& state)
{
    const ReturnFields fields = fullReturn();
    const PrintSelection selection = everyPage();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.pdf"));
    SilentInteraction ui;
    NoProgress progress;
    for (auto _ : state) {
        // A new surface on each iteration writes the file afresh at the same path. pageCount is
        // read after endDocument closes it.
        PdfSurface pdf(path);
        RunPrintJob(pdf, fields, selection, ui, progress);
        pdf.endDocument();
        pages = pdf.pageCount();
    }
    state.counters["pages"] = pages;
}
BENCHMARK(PrintFullReturnToPdf)->Unit(benchmark::kMillisecond);

class TargetReporter : public benchmark::ConsoleReporter {
public:
    // Keeps the CPU time of the plain run or, with repetitions, of the median row. Because of
    // Unit(kMillisecond), the adjusted time is already in milliseconds.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            if (name == "PrintFullReturnToPdf" || name == "PrintFullReturnToPdf_median")
                milliseconds = run.GetAdjustedCPUTime();
        }
    }

    double milliseconds = 0.0;
};

} // namespace

int main(int argc, char** argv)
{
    keepFreedMemoryForReuse(); // as the program does
    // Falls back to the offscreen platform, so the PDF is printed without a display unless the
    // caller chose another platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    TargetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nPrinting every page of a full return to PDF: %.1f ms CPU, %d pages (target: at most %.0f ms)\n",
                reporter.milliseconds, pages, TargetMilliseconds);
    benchmark::Shutdown();
    return 0;
}
