#include "tools/BatchImport.h"

#include "files/ClientFiles.h"
#include "tools/BatchMode.h"

#include <QFile>

BatchImport::BatchImport(ClientFiles& files, Interaction& ui) : m_files(files), m_ui(ui) {}

Interaction::Question BatchImport::overwriteQuestion(const QString& destination)
{
    return {QStringLiteral("File ") + destination + QStringLiteral(" already exists.\nDo you wish to overwrite it?"),
            QString(), Interaction::Buttons::YesNo, Interaction::Icon::None, Interaction::Answer::No};
}

BatchImport::FileResult BatchImport::importFile(const QString& source, const QString& folder, Overwrite overwrite)
{
    const QString separator = folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    FileResult result{source, folder + separator + BatchMode::destinationName(source), Status::Failed};
    if (!m_files.OpenClientFile(source))
        return result;
    // A file that can be opened for reading is there already.
    if (QFile(result.destination).open(QIODevice::ReadOnly)) {
        const bool replace = overwrite == Overwrite::Always ||
                             (overwrite == Overwrite::Ask &&
                              m_ui.ask(overwriteQuestion(result.destination)) == Interaction::Answer::Yes);
        if (!replace) {
            result.status = Status::Skipped;
            return result;
        }
    }
    if (m_files.WriteClientFile(result.destination))
        result.status = Status::Imported;
    return result;
}

BatchImport::Totals BatchImport::run(const QStringList& sources, const QString& folder, Overwrite overwrite,
                                     const std::function<bool(int)>& before,
                                     const std::function<void(const FileResult&)>& after)
{
    Totals totals;
    for (int i = 0; i < sources.size(); ++i) {
        if (before && !before(i)) {
            totals.cancelled = true;
            break;
        }
        const FileResult result = importFile(sources[i], folder, overwrite);
        switch (result.status) {
        case Status::Imported: ++totals.imported; break;
        case Status::Failed: ++totals.failed; break;
        case Status::Skipped: ++totals.skipped; break;
        }
        if (after)
            after(result);
    }
    return totals;
}
