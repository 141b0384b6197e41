/*
 * Holds one process-wide commit hook, by default the file's own commit.
 */
#include "io/SaveCommit.h"

#include "io/WholeSaveFile.h"

SaveCommit& saveCommit()
{
    static SaveCommit commit = [](WholeSaveFile& file) { return file.commit(); };
    return commit;
}
