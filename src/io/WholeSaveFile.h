#pragma once

#include <QFileDevice>
#include <QIODevice>
#include <optional>

// A file written whole or not at all, as QSaveFile writes one, usable
// wherever a QIODevice is (a QPdfWriter's output too). The bytes go to a
// temporary file beside the target (see SaveTemporaries), every write
// straight to the disk's cache: a write that does not take every byte
// cancels the save. commit() flushes the file to the disk, renames it onto
// the target and syncs the folder; a failed or cancelled save removes the
// temporary and leaves the old file as it was. A symbolic link at the target
// is replaced by the new file, never written through, and an existing file
// keeps its permissions.
class WholeSaveFile : public QIODevice {
public:
    explicit WholeSaveFile(const QString& path);
    ~WholeSaveFile() override;
    WholeSaveFile(const WholeSaveFile&) = delete;
    WholeSaveFile& operator=(const WholeSaveFile&) = delete;

    QString fileName() const { return m_path; }

    // Opens for writing only; false with errno set when the temporary file
    // cannot be made.
    bool open(OpenMode mode) override;
    // The permissions the file will have in place.
    bool setPermissions(QFileDevice::Permissions permissions);
    // Puts the written file in place; false, errno and the error string set,
    // when it could not be, the target untouched.
    bool commit();
    // Drops what was written: commit() fails and the target stays as it was.
    void cancelWriting();

    bool seek(qint64 pos) override;
    qint64 size() const override;
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxLength) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    void fail(int error);
    void discard();

    QString m_path;
    QString m_temporary;
    int m_descriptor = -1;
    bool m_cancelled = false;
};

// Writes an export file (a CSV file for a spreadsheet) whole or not at all. A
// link at `path` is replaced by the new file, never written through. The
// error naming the file; nothing when it was written.
std::optional<QString> writeExportFile(const QString& path, const QByteArray& bytes);
