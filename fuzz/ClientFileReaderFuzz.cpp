// Feeds arbitrary bytes to the client file reader. Nothing may crash or hang,
// and whatever a file reads as must write a file that reads back the same.
// The same bytes are also imported as a prior-year file, with the roll-forward,
// and as one of the earliest layout; the imported return must write a file
// that reads back the same too.

#include "engine/PriorYearImport.h"
#include "engine/RollForward.h"
#include "io/ClientFileReader.h"
#include "io/ClientFileWriter.h"
#include "io/EarliestLayout.h"
#include "model/Interaction.h"
#include "model/ReturnFields.h"

#include "model/SilentInteraction.h"
#include <cstddef>

#include <cstdint>

namespace {

// Reads a client file after its tag as a file of `layout` is read; false when
// it is damaged.
bool readWhole(QByteArrayView bytes, ReturnFields& fields, FileLayout layout = FileLayout::ProgramYear)
{
    ClientFileReader reader(bytes);
    if (!reader.readTag() || !reader.readItems(fields, itemRowsOf(layout)))
        return false;
    carryOverPreparerPtin(fields);
    settleLocationAddresses(fields);
    return true;
}

void checkRoundTrip(const ReturnFields& fields)
{
    const QByteArray written = clientFileBytes(fields);
    ReturnFields again;
    if (written.isEmpty() || !readWhole(written, again) || clientFileBytes(again) != written)
        __builtin_trap();
}

void importAs(QByteArrayView bytes, FileLayout layout)
{
    ReturnFields read;
    if (!readWhole(bytes, read, layout))
        return;
    SilentInteraction ui;
    ReturnFields imported;
    PriorYearImport::ImportPriorYearFile(std::move(read), imported, ui, layout);
    checkRoundTrip(imported);
    // Rolled forward whether a location has an address or not.
    RollForward::RollOverScheduleA(imported, ui);
    checkRoundTrip(imported);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    ReturnFields fields;
    if (readWhole(bytes, fields))
        checkRoundTrip(fields);
    importAs(bytes, FileLayout::PriorYear);
    importAs(bytes, FileLayout::Earliest);
    return 0;
}
