/*
 * Pairs a whole-save file with a PDF writer on it. open() starts the new file and the writer.
 * commit() ends the writer and then puts the file in place. The destructor cancels any file that
 * was not committed.
 */
#include "print/PdfFile.h"

#include "model/Edition.h"
#include "print/PrintFailure.h"

#include <QPdfWriter>

PdfFile::PdfFile(const QString& path) : m_file(path) {}

PdfFile::~PdfFile()
{
    m_writer.reset();
    m_file.cancelWriting();
}

QPdfWriter& PdfFile::open(const QPageLayout& layout, int dpi)
{
    if (!m_file.open(QIODevice::WriteOnly))
        throw PrintFailure{{PrinterErrorNumber, m_file.errorString()}};
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setResolution(dpi);
    m_writer->setPageLayout(layout);
    m_writer->setCreator(Edition::applicationTitle());
    return *m_writer;
}

void PdfFile::commit()
{
    // Destroying the writer finishes the PDF, so the file holds a complete document before it is
    // committed.
    m_writer.reset();
    if (!m_file.commit())
        throw PrintFailure{{PrinterErrorNumber, m_file.errorString()}};
}
