/*
 * Runs the two schedule file commands against one client return. Import asks for a file, reads it
 * into a table and stops with a message on a read error, on UTF-16 text of unknown byte order or
 * on a file with no rows. Otherwise the preparer maps the columns in ImportRowsDialog, and the
 * rows go to SchedulesScreen::pasteBlock, so they pass the same checks, undo step and problems
 * window as a paste. Export builds one file per schedule and location that holds rows, asks for a
 * folder, confirms replacing files already there and reports what was written.
 */
#include "gui/screens/ScheduleFileCommands.h"

#include "gui/screens/ImportRowsDialog.h"
#include "gui/screens/SchedulesScreen.h"
#include "io/ScheduleExport.h"
#include "io/ScheduleImport.h"
#include "model/ClientReturn.h"
#include "model/Edition.h"
#include "model/Interaction.h"

#include <QDir>
#include <QFileInfo>

// The folder callable is kept, not its result, and it is asked again each time a dialog opens.
ScheduleFileCommands::ScheduleFileCommands(ClientReturn& clientReturn, Interaction& ui, std::function<QString()> folder)
    : m_return(clientReturn), m_ui(ui), m_folder(std::move(folder))
{
}

void ScheduleFileCommands::importRows(SchedulesScreen& screen, QWidget* parent)
{
    Interaction::FileRequest request;
    request.caption = QStringLiteral("Import Schedule Rows");
    request.filters = {QStringLiteral("Spreadsheet rows (*.csv *.tsv *.txt)"), QStringLiteral("All Files (*.*)")};
    request.directory = m_folder();
    const std::optional<QString> path = m_ui.chooseOpenFile(request);
    if (!path)
        return;
    const ScheduleImport::Table table = ScheduleImport::readFile(*path);
    if (!table.error.isEmpty()) {
        m_ui.tell(QStringLiteral("The file %1 could not be read: %2").arg(QDir::toNativeSeparators(*path), table.error),
                  Edition::applicationTitle(), Interaction::Icon::Exclamation);
        return;
    }
    // Checked after the read error, so a file that failed to open is never reported as an encoding
    // problem.
    if (table.encodingUnknown) {
        m_ui.tell(QStringLiteral("The file %1 could not be read: it looks like UTF-16 text without a byte-order mark, "
                                 "and whether its bytes are in little- or big-endian order cannot be told. Save it "
                                 "from the spreadsheet as CSV UTF-8 and import it again.")
                      .arg(QDir::toNativeSeparators(*path)),
                  Edition::applicationTitle(), Interaction::Icon::Exclamation);
        return;
    }
    if (table.rows.isEmpty()) {
        m_ui.tell(QStringLiteral("The file %1 holds no rows.").arg(QDir::toNativeSeparators(*path)),
                  Edition::applicationTitle(), Interaction::Icon::Exclamation);
        return;
    }
    // The dialog starts from the return's schedules and the shown location, and gives back the
    // chosen schedule, location, first row and block of cells.
    ImportRowsDialog dialog(*path, table, m_return.fields().schedules, m_return.currentLocation(), parent);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The block always starts at column 1 of the schedule; pasteBlock refuses it when it runs past
    // the location's rows and shows the chosen location first when it is not the one shown.
    screen.pasteBlock(dialog.schedule(), dialog.location(), dialog.firstRow(), 1, dialog.block());
}

void ScheduleFileCommands::exportSchedules()
{
    // The files are worked out before any dialog, so a return with no rows gets the message
    // without being asked for a folder.
    const std::vector<ScheduleExport::File> files =
        ScheduleExport::files(m_return.fields(), ScheduleExport::clientName(m_return.filePath()));
    if (files.empty()) {
        m_ui.tell(QStringLiteral("No schedule holds rows: nothing was exported."), Edition::applicationTitle());
        return;
    }
    const std::optional<QString> folder = m_ui.chooseFolder(QStringLiteral("Export Schedules"), m_folder());
    if (!folder)
        return;
    QStringList existing;
    for (const ScheduleExport::File& f : files) {
        // Only names already present are collected, so the question lists just the files a write
        // would replace.
        if (QFileInfo::exists(QDir(*folder).filePath(f.name)))
            existing << f.name;
    }
    if (!existing.isEmpty()) {
        const Interaction::Answer answer =
            m_ui.ask({QStringLiteral("These files are already in the folder:\r\n%1\r\n\r\nReplace them?")
                          .arg(existing.join(QStringLiteral("\r\n"))),
                      QStringLiteral("Export Schedules"), Interaction::Buttons::YesNo, Interaction::Icon::Question,
                      Interaction::Answer::No});
        if (answer != Interaction::Answer::Yes)
            return;
    }
    // Held until the function returns, covering the write and the message after it.
    const BusyPointer busy(m_ui);
    const ScheduleExport::Written written = ScheduleExport::write(files, *folder);
    if (!written.error.isEmpty()) {
        m_ui.tell(QStringLiteral("The schedules were not all exported: %1").arg(written.error),
                  QStringLiteral("Export Schedules"), Interaction::Icon::Critical);
        return;
    }
    QStringList names;
    for (const QString& path : written.paths)
        names << QFileInfo(path).fileName();
    // One path reads "1 file was"; three paths read "3 files were".
    const QString count = written.paths.size() == 1 ? QStringLiteral("1 file was")
                                                    : QStringLiteral("%1 files were").arg(written.paths.size());
    m_ui.tell(QStringLiteral("%1 written into %2:\r\n%3")
                  .arg(count, QDir::toNativeSeparators(*folder), names.join(QStringLiteral("\r\n"))),
              QStringLiteral("Export Schedules"), Interaction::Icon::Information);
}
