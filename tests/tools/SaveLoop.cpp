// Saves a large return, the settings file or a letter template over and over,
// for the tests that kill a save part way. Two versions of the content take
// turns, so after a kill the target holds one of them whole.
//
//   varno_save_loop KIND PATH once VERSION   writes version 0 or 1 once
//   varno_save_loop KIND PATH loop           alternates until killed; prints
//                                            "saving" after the first save
// KIND is client, batch (a client file as the batch import writes it),
// settings or template.

#include "document/ClientFiles.h"
#include "document/LetterTemplates.h"
#include "io/DefaultFolders.h"
#include "io/GroupWriter.h"
#include "io/SettingsFile.h"
#include "model/ClientReturn.h"
#include "model/SilentInteraction.h"

#include "../support/FullReturn.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using Save = std::function<bool(int version)>;

// `batch` writes through a commit group as the batch import does.
Save clientSave(const QString& path, bool batch = false)
{
    struct State {
        explicit State(const QString& settingsPath) : settings(settingsPath) {}
        SilentInteraction ui;
        SettingsFile settings;
        DefaultFolders folders;
        ClientReturn clientReturn;
        ClientFiles files{clientReturn, ui, settings, folders};
        ReturnFields versions[2];
    };
    auto state = std::make_shared<State>(QFileInfo(path).absolutePath() + QStringLiteral("/VARNO.INI"));
    state->versions[0] = fullReturn();
    state->versions[1] = fullReturn();
    state->versions[1].schedules.sheet(Schedule::A).setCell(1, 2, QStringLiteral("Second version"));
    return [state, path, batch](int version) {
        state->clientReturn.fields() = state->versions[version];
        if (!batch)
            return state->files.WriteClientFile(path);
        GroupWriter writer;
        if (!state->files.StageClientFile(path, writer))
            return false;
        const std::vector<GroupWriter::Written> written = writer.finish();
        return written.size() == 1 && written.front().placed();
    };
}

Save settingsSave(const QString& path)
{
    // Many sections written at first make a file of some size; the saves
    // then change one value.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        for (int i = 0; i < 300; ++i)
            file.write(
                QStringLiteral("[Section %1]\r\nKey=%2\r\n").arg(i).arg(QString(50, QLatin1Char('s'))).toLatin1());
    }
    return [settings = SettingsFile(path)](int version) mutable {
        settings.WriteSetting(QStringLiteral("Files"), QStringLiteral("Last"),
                              version == 0 ? QStringLiteral("first") : QStringLiteral("second version"));
        return true;
    };
}

Save templateSave(const QString& path)
{
    return [path](int version) {
        SilentInteraction ui;
        const LetterValues letter{QString(), 1.0f, 1.0f, 0.75f, version == 0 ? 0.75f : 0.5f};
        const QString rtf = QStringLiteral("{\\rtf1\\ansi ") + QString(200'000, QLatin1Char(version == 0 ? 'a' : 'b')) +
                            QLatin1Char('}');
        return LetterTemplates::WriteLetter(path, letter, rtf, ui);
    };
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    const QString kind = args[1];
    const QString path = args[2];
    const Save save = kind == QLatin1String("client")     ? clientSave(path)
                      : kind == QLatin1String("batch")    ? clientSave(path, true)
                      : kind == QLatin1String("settings") ? settingsSave(path)
                      : kind == QLatin1String("template") ? templateSave(path)
                                                          : Save();
    if (!save)
        return 2;
    if (args[3] == QLatin1String("once"))
        return args.size() > 4 && save(args[4].toInt() == 1 ? 1 : 0) ? 0 : 1;
    for (int version = 0;; version = 1 - version) {
        if (!save(version))
            return 1;
        static bool told = false;
        if (!told) {
            std::puts("saving");
            std::fflush(stdout);
            told = true;
        }
    }
}
