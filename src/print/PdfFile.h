#pragma once

#include "io/WholeSaveFile.h"

#include <QPageLayout>
#include <memory>

class QPdfWriter;

// The PDF file a surface prints into, written whole or not at all: the pages
// go to a new file, which takes the place of the one at the path only when
// commit() succeeds; otherwise the old file stays. A symbolic link at the
// path is replaced by the new file, never written through.
class PdfFile {
public:
    explicit PdfFile(const QString& path);
    // Leaves the old file when the new one was not committed.
    ~PdfFile();
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;

    // Opens the new file and a writer of pages of `layout` at `dpi` on it;
    // a PrintFailure when it cannot be made.
    QPdfWriter& open(const QPageLayout& layout, int dpi);
    bool isOpen() const { return m_writer != nullptr; }
    // Ends the writer, whose painter has ended, and puts the file in place;
    // a PrintFailure when it cannot be.
    void commit();

private:
    WholeSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};
