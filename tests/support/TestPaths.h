#pragma once

#include <QString>

// A fixture file under tests/data.
inline QString testData(const QString& name)
{
    return QStringLiteral(VARNO_TEST_DATA_DIR "/") + name;
}
