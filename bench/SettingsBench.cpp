// The settings file of a preparer who has used the program for years: 52 MB,
// mostly stale sections of earlier years and clients, with this year's
// profile, folders and recent files at the end. Measures what start-up reads
// (the file read once, then the profile, the folders and the recent files),
// the lookups of an open (the preparer's name for the lock, the folder the
// dialog starts in) and an open's update of the recent files (one save of
// the file), in milliseconds.

#include "document/RecentFiles.h"
#include "io/DefaultFolders.h"
#include "io/PreparerProfile.h"
#include "io/SettingsFile.h"
#include "io/YearStart.h"
#include "model/Edition.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr qint64 FileBytes = 52LL * 1000 * 1000;

struct LargeSettings {
    LargeSettings()
    {
        // The first start of the year is behind this preparer.
        {
            SettingsFile settings(path);
            PreparerProfile profile;
            DefaultFolders folders;
            runFirstStartOfYear(settings, profile, folders, dir.path());
        }
        QByteArray text = "\xEF\xBB\xBF";
        text.reserve(FileBytes + 4096);
        for (int section = 0; text.size() < FileBytes; ++section) {
            text += "[CLIENT" + QByteArray::number(section) + " 20" + QByteArray::number(section % 16, 10) + "]\r\n";
            for (int key = 0; key < 20; ++key)
                text += "Key" + QByteArray::number(key) + "=/home/shared/clients/" + QByteArray::number(section) +
                        "/file-" + QByteArray::number(key) + ".D16\r\n";
            text += "; stale since the move\r\n\r\n";
        }
        text += "[" + Edition::profileSection().toUtf8() + "]\r\nPREPARER=Ann Lee\r\nPTIN=P1234567\r\n";
        text += "[" + Edition::directoriesSection().toUtf8() + "]\r\nTHISYEAR=/home/shared/2016/\r\n";
        text += "[" + Edition::recentFilesSection().toUtf8() + "]\r\nFILE1=/home/shared/2016/ACME.D16\r\n";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            std::abort();
        bytes = text.size();
    }

    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("VARNO.INI"));
    qint64 bytes = 0;
};

LargeSettings& large()
{
    static LargeSettings l;
    return l;
}

void StartupReads(benchmark::State& state)
{
    for (auto _ : state) {
        SettingsFile settings(large().path);
        PreparerProfile profile;
        DefaultFolders folders;
        if (runFirstStartOfYear(settings, profile, folders, large().dir.path()))
            state.SkipWithError("first start of the year again");
        profile.load(settings);
        folders.load(settings);
        const RecentFiles recent(settings);
        if (profile.value(PreparerProfile::Name) != QStringLiteral("Ann Lee") || recent.entries().isEmpty())
            state.SkipWithError("settings not found");
    }
}
BENCHMARK(StartupReads)->Unit(benchmark::kMillisecond)->MinTime(5.0);

void OpenLookups(benchmark::State& state)
{
    SettingsFile settings(large().path);
    PreparerProfile profile;
    profile.load(settings);
    for (auto _ : state) {
        profile.load(settings);
        benchmark::DoNotOptimize(RecentFiles::newest(settings));
        DefaultFolders folders;
        folders.load(settings);
    }
}
BENCHMARK(OpenLookups)->Unit(benchmark::kMillisecond);

void OpenRemembersTheFile(benchmark::State& state)
{
    SettingsFile settings(large().path);
    RecentFiles recent(settings);
    int opened = 0;
    for (auto _ : state)
        recent.RememberOpenedFile(QStringLiteral("/home/shared/2016/C%1.D16").arg(++opened % 2));
}
BENCHMARK(OpenRemembersTheFile)->Unit(benchmark::kMillisecond)->MinTime(5.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    std::printf("settings file: %lld bytes\n", static_cast<long long>(large().bytes));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
