#include "document/BatchSearch.h"

#include "io/LocalFiles.h"

namespace {

QString joined(const QString& folder, const QString& name)
{
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

BatchSearch::Outcome BatchSearch::run(const QString& folder, const QString& pattern,
                                      const std::function<bool()>& keepGoing, int limit)
{
    Outcome outcome;
    if (!LocalFiles::isReadableFolder(folder)) {
        outcome.end = End::Failed;
        return outcome;
    }
    // A folder is first met (its subfolders are pushed, the last one on top)
    // and then, once every subfolder is done, its files are taken.
    struct Step {
        QString folder;
        bool filesDue = false;
    };
    std::vector<Step> stack{{folder, false}};
    while (!stack.empty()) {
        Step step = std::move(stack.back());
        stack.pop_back();
        if (step.filesDue) {
            const QStringList files = LocalFiles::list(step.folder, LocalFiles::Entries::RegularFiles, pattern);
            for (const QString& name : files) {
                if (outcome.paths.size() >= limit) {
                    outcome.end = End::ListFull;
                    return outcome;
                }
                outcome.paths.append(joined(step.folder, name));
            }
            continue;
        }
        if (keepGoing && !keepGoing()) {
            outcome.end = End::Cancelled;
            return outcome;
        }
        if (!LocalFiles::isReadableFolder(step.folder)) {
            outcome.unreadableFolders.append(step.folder);
            continue;
        }
        stack.push_back({step.folder, true});
        const QStringList subfolders = LocalFiles::list(step.folder, LocalFiles::Entries::Folders);
        // The first subfolder goes deepest in the stack: the last is searched first.
        for (const QString& name : subfolders)
            stack.push_back({joined(step.folder, name), false});
    }
    return outcome;
}
