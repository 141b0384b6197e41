#pragma once

#include "io/ClientFileInput.h"
#include "io/GroupWriter.h"
#include "model/Interaction.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class ClientFiles;

// Last year's client files imported into this year one after another, each
// written into a destination folder under its name with this year's
// extension. Each file is opened as the open operation does, a prior-year
// file imported without the question; a file that cannot be read is told and
// skipped, and the batch goes on. The files are written in the background
// while the next ones are imported, and put in place in groups with one flush
// to the disk each; every file is in place before a question, a failure is
// reported or the batch ends. Each file is replaced whole, so a batch stopped
// or killed halfway leaves every file whole. Only a destination that was there
// when its file was imported, and that the user chose to replace, is
// replaced: one that appears meanwhile stays, and its file counts as skipped.
class BatchImport {
public:
    // What happens when the destination file exists already.
    enum class Overwrite { Ask, Always, Never };
    enum class Status { Imported, Failed, Skipped };

    struct FileResult {
        QString source;
        QString destination;
        Status status = Status::Failed;
        QString failure; // the message that stopped the file, when one was told
        // Skipped: the destination was not there when the file was imported,
        // and another program put one there before this file was in place.
        bool appeared = false;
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

    // At most this many written files wait to be put in place, and none
    // longer than a second: the writer's clock puts a group in place then.
    static constexpr int GroupFiles = GroupWriter::GroupFiles;

    // Learns which source file the messages told next are about: a file's
    // write failure is told after the files imported since.
    void setAboutFile(std::function<void(const QString& source)> about) { m_about = std::move(about); }

    // Imports every file in order. `before` runs before each file with its
    // index and stops the batch by returning false; `after` learns each
    // file's result, in order, once the file is in place or has failed.
    Totals run(const QStringList& sources, const QString& folder, Overwrite overwrite,
               const std::function<bool(int index)>& before = {},
               const std::function<void(const FileResult&)>& after = {});

private:
    // Imports one file, its bytes from `read`, into `folder`, handed to the
    // writer.
    FileResult importFile(const QString& source, const std::function<ClientFileInput()>& read, const QString& folder,
                          Overwrite overwrite);
    // Waits until every file handed to the writer is in place and reports each.
    void commit();
    // Reports the files in place, or failed, among `written`, in order.
    void reportWritten(const std::vector<GroupWriter::Written>& written);
    // The writer found a file at a destination that was not there before.
    static bool appearedMeanwhile(const GroupWriter::Written& written);
    // A file written by this batch and not yet in place goes to `destination`.
    bool writing(const QString& destination) const;
    void report(const FileResult& result);
    void aboutFile(const QString& source);

    ClientFiles& m_files;
    Interaction& m_ui;
    GroupWriter m_writer;
    std::vector<FileResult> m_writing; // handed to the writer, in order
    Totals m_totals;
    std::function<void(const FileResult&)> m_after;
    std::function<void(const QString&)> m_about;
};
