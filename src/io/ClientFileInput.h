#pragma once

#include "model/SystemError.h"

#include <QByteArray>
#include <QString>
#include <optional>

// A client file's bytes as reading it gave them, with what went wrong at
// each step. Reading touches nothing else, so any thread may do it.
struct ClientFileInput {
    bool opened = false;
    SystemError openError;
    QByteArray bytes;
    std::optional<SystemError> readError;
    std::optional<SystemError> closeError;

    static ClientFileInput read(const QString& path);
};
