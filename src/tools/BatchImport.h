#pragma once

#include "model/Interaction.h"

#include <QString>
#include <QStringList>
#include <functional>

class ClientFiles;

// Last year's client files imported into this year one after another, each
// written into a destination folder under its name with this year's
// extension. Each file is opened as the open operation does, a prior-year
// file imported without the question; a file that cannot be read is told and
// skipped, and the batch goes on. Files are written atomically, so a batch
// stopped halfway leaves every written file whole.
class BatchImport {
public:
    // What happens when the destination file exists already.
    enum class Overwrite { Ask, Always, Never };
    enum class Status { Imported, Failed, Skipped };

    struct FileResult {
        QString source;
        QString destination;
        Status status = Status::Failed;
    };
    struct Totals {
        int imported = 0;
        int failed = 0;
        int skipped = 0;
        bool cancelled = false;
    };

    // `files` opens into a return that is in a batch (BatchRunning), so that
    // no file asks whether to import it.
    BatchImport(ClientFiles& files, Interaction& ui);

    // "File DEST already exists." and "Do you wish to overwrite it?", Yes and
    // No, No the default, no title.
    static Interaction::Question overwriteQuestion(const QString& destination);

    // Imports one file into `folder`.
    FileResult importFile(const QString& source, const QString& folder, Overwrite overwrite);

    // Imports every file in order. `before` runs before each file with its
    // index and stops the batch by returning false; `after` learns each
    // file's result.
    Totals run(const QStringList& sources, const QString& folder, Overwrite overwrite,
               const std::function<bool(int index)>& before = {},
               const std::function<void(const FileResult&)>& after = {});

private:
    ClientFiles& m_files;
    Interaction& m_ui;
};
