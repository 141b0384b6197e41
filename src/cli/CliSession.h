#pragma once

#include "CliInteraction.h"
#include "document/ClientFiles.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"

// The program's file operations without a window, on one return. The user's
// settings are left alone: no settings file is read or written, so there are
// no recent files and no default folders. A last year's file is imported without the
// question, as a batch does.
class CliSession {
public:
    explicit CliSession(CliInteraction::Messages messages = CliInteraction::Messages::Printed);

    // Reads a client file as the program opens it; false when it was not read.
    bool read(const QString& path);
    // Writes the return with the program's writer; false when nothing was
    // written (the failure is told).
    bool write(const QString& path);

    const ReturnFields& fields() const { return m_return.fields(); }
    const CliInteraction& ui() const { return m_ui; }
    CliInteraction& ui() { return m_ui; }
    ClientFiles& files() { return m_files; }

private:
    CliInteraction m_ui;
    SettingsFile m_settings;
    DefaultFolders m_folders;
    ClientReturn m_return;
    ClientFiles m_files;
};
