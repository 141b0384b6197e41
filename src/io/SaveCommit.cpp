#include "io/SaveCommit.h"

#include <QSaveFile>

SaveCommit& saveCommit()
{
    static SaveCommit commit = [](QSaveFile& file) { return file.commit(); };
    return commit;
}
