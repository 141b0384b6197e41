// Feeds arbitrary bytes to the client file reader. Nothing may crash or hang,
// and whatever a file reads as must write a file that reads back the same.

#include "files/ClientFileReader.h"
#include "files/ClientFileWriter.h"
#include "model/ReturnFields.h"

#include <cstddef>
#include <cstdint>

namespace {

// Reads a client file after its tag as a program-year file is read; false when
// it is damaged.
bool readWhole(QByteArrayView bytes, ReturnFields& fields)
{
    ClientFileReader reader(bytes);
    if (!reader.readTag() || !reader.readItems(fields))
        return false;
    carryOverPreparerPtin(fields);
    settleLocationAddresses(fields);
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReturnFields fields;
    if (!readWhole(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), fields))
        return 0;
    const QByteArray written = clientFileBytes(fields);
    ReturnFields again;
    if (written.isEmpty() || !readWhole(written, again) || clientFileBytes(again) != written)
        __builtin_trap();
    return 0;
}
