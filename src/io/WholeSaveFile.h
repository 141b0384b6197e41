#pragma once

#include <QSaveFile>
#include <optional>

// A QSaveFile that never puts a cut-off file in place of the old one.
// QSaveFile alone keeps small writes in a buffer and writes it out at the
// commit, and when that last write fails (a full disk) it still renames the
// short temporary file over the target; after a write that took only part of
// the bytes it commits too. Here every write goes straight to the temporary
// file, and a write that does not take every byte cancels the save: the
// commit then fails, removes the temporary file and leaves the old one.
class WholeSaveFile : public QSaveFile {
public:
    explicit WholeSaveFile(const QString& path) : QSaveFile(path) {}

    bool open(OpenMode mode) override;

protected:
    qint64 writeData(const char* data, qint64 length) override;
};

// Writes an export file (a CSV file for a spreadsheet) whole or not at all. A
// link at `path` is replaced by the new file, never written through. The
// error naming the file; nothing when it was written.
std::optional<QString> writeExportFile(const QString& path, const QByteArray& bytes);
