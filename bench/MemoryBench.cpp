// The heap a full return (every schedule row of every location filled, read
// from its client file) holds above an empty one, against its target of 4 MB.
// Counted by the C library's allocator, so the figure does not move with the
// machine's load.

#include "document/ClientFiles.h"
#include "io/ClientFileWriter.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/SilentInteraction.h"

#include "FullReturn.h"
#include "TemporaryClientFile.h"

#include <QCoreApplication>

#include <cstdio>
#include <malloc.h>
#include <memory>

namespace {

constexpr double TargetMegabytes = 4.0;

// Blocks in use, those the allocator mapped on their own included.
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const TemporaryClientFile full(QStringLiteral("FULL.D16"), clientFileBytes(fullReturn()));
    SilentInteraction ui;
    SettingsFile settings{full.dir.filePath(QStringLiteral("VARNO.INI"))};
    DefaultFolders folders;

    // A first open and close, so what the file operations keep for good is
    // not counted against the return.
    {
        ClientReturn warmUp;
        ClientFiles files{warmUp, ui, settings, folders};
        files.OpenClientFile(full.path);
    }
    const double before = heapInUse();
    auto empty = std::make_unique<ClientReturn>();
    const double withEmpty = heapInUse();
    ClientFiles files{*empty, ui, settings, folders};
    if (!files.OpenClientFile(full.path)) {
        std::printf("the full client file was not read\n");
        return 1;
    }
    const double withFull = heapInUse();
    const double megabytes = (withFull - withEmpty) / (1024.0 * 1024.0);
    std::printf("full client file: %lld bytes\n", static_cast<long long>(full.bytes.size()));
    std::printf("empty return: %.2f MB of heap\n", (withEmpty - before) / (1024.0 * 1024.0));
    std::printf("full return above the empty one: %.2f MB (target: at most %.1f MB), %.1f times the file's size\n",
                megabytes, TargetMegabytes, (withFull - withEmpty) / static_cast<double>(full.bytes.size()));
    return megabytes <= TargetMegabytes ? 0 : 1;
}
