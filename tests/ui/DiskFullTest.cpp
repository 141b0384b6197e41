// A save that runs out of room: the file-size limit of the process stands in
// for a full disk (it needs no mount and works for root), so every write past
// the limit fails as on a full file system. The save reports the failure, the
// old file stays byte for byte, the edits stay marked unsaved, and nothing is
// left beside the file.

#include "MainWindowFixture.h"

#include "../support/FileSizeLimit.h"

#include "../support/FileContents.h"
#include "document/ClientLetters.h"
#include "gui/screens/DefaultDirectoriesDialog.h"
#include "gui/screens/LetterEditor.h"
#include "io/ClientFileWriter.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTextEdit>

#include <functional>

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class DiskFullTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        letters.attachToReturn();
        letters.loadDefaults();
        window.setLetterEditor(&editor);
    }

    void trigger(const char* command) { window.command(QString::fromLatin1(command))->trigger(); }

    // Runs `save` with room for a few bytes only, then checks that `path`
    // still holds `old` and is the only file in its folder.
    static void saveOnFullDisk(const QString& path, const std::function<void()>& save)
    {
        const QByteArray old = fileBytes(path);
        ASSERT_FALSE(old.isEmpty());
        {
            const FileSizeLimit full(16);
            save();
        }
        EXPECT_EQ(fileBytes(path), old) << "the old file was not left whole";
        const QFileInfo target(path);
        // Beside the file only the lock of the return that has it open.
        QStringList beside = target.dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
        beside.removeAll(QLatin1Char('.') + target.fileName() + QStringLiteral(".lock"));
        EXPECT_EQ(beside, QStringList{target.fileName()});
    }

    // The one message shown.
    Interaction::Question message() const
    {
        EXPECT_EQ(ui.shown().size(), 1u) << ui.shownTexts().join(QLatin1Char('|')).toStdString();
        return ui.shown().empty() ? Interaction::Question{} : ui.shown().front().question;
    }

    ClientLetters letters{clientReturn, ui, QStringLiteral(VARNO_SHIPPED_DIR)};
    LetterEditor editor{letters, profile, clock};
};

} // namespace

TEST_F(DiskFullTest, AClientFileSaveReportsTheFailureAndKeepsTheReturnChanged)
{
    const QString path = QDir::homePath() + QStringLiteral("/clients/ACME.D16");
    ReturnFields acme;
    acme.setText(Field::Page1_txtName, QStringLiteral("ACME Supply"));
    write(path, clientFileBytes(acme));
    ui.queueOpenFile(path);
    trigger("mnuOpen");
    shown("txtName")->setFocus();
    enter(QStringLiteral(" Inc"));
    ASSERT_TRUE(clientReturn.isChanged());

    saveOnFullDisk(path, [&] { trigger("mnuSave"); });
    const Interaction::Question told = message();
    EXPECT_EQ(told.title, QStringLiteral("File Output Error"));
    EXPECT_EQ(told.text, QStringLiteral("An error occurred while writing to the output file.\nError = 27\nFile too "
                                        "large\n\nBecause of this error, no data was saved."));
    EXPECT_EQ(told.icon, Interaction::Icon::Critical);
    EXPECT_TRUE(clientReturn.isChanged());
    EXPECT_TRUE(window.windowTitle().endsWith(QStringLiteral(" (Changed)"))) << window.windowTitle().toStdString();

    // With room again the same command saves.
    trigger("mnuSave");
    EXPECT_FALSE(clientReturn.isChanged());
    EXPECT_TRUE(fileBytes(path).contains("\"ACME Supply Inc\""));
}

TEST_F(DiskFullTest, ATemplateSaveReportsTheFailureAndKeepsTheEditsUnsaved)
{
    const QString path = QDir::homePath() + QStringLiteral("/templates/FORMLET1.ctp");
    write(path, fileBytes(QStringLiteral(VARNO_SHIPPED_DIR "/FORMLET1.ctp")));
    trigger("mnuPreparerLetter");
    editor.textEdit()->setFocus();
    QTest::keyClicks(editor.textEdit(), QStringLiteral("PS "));
    ASSERT_TRUE(letters.editChanged());

    ui.queueSaveFile(path);
    saveOnFullDisk(path, [&] { editor.command(QStringLiteral("mnuSaveAs"))->trigger(); });
    const Interaction::Question told = message();
    EXPECT_EQ(told.text, QStringLiteral("Error Saving Letter"));
    EXPECT_EQ(told.title, QString());
    EXPECT_EQ(told.icon, Interaction::Icon::Critical);
    EXPECT_TRUE(letters.editChanged());
}

TEST_F(DiskFullTest, AFailedSettingsSaveIsToldAndKeepsTheOldSettingsFile)
{
    settings.WriteSetting(QStringLiteral("DEFAULTDIRECTORIES2016"), QStringLiteral("THISYEAR"),
                          QStringLiteral("/srv/2016/"));
    trigger("mnuDefaultDirectories");
    DefaultDirectoriesDialog* dialog = window.defaultDirectoriesDialog();
    dialog->thisYearBox()->clear();
    QTest::keyClicks(dialog->thisYearBox(), QStringLiteral("/srv/clients/2016/"));

    saveOnFullDisk(settings.path(), [&] { QTest::mouseClick(find<QPushButton>(dialog, "cmdSave"), Qt::LeftButton); });
    // The dialog that asked for the save tells that it failed.
    ASSERT_EQ(ui.shown().size(), 1u) << ui.shownTexts().join(QLatin1Char('|')).toStdString();
    const Interaction::Question& told = ui.shown().front().question;
    EXPECT_EQ(told.title, QStringLiteral("Settings Not Saved"));
    EXPECT_TRUE(told.text.startsWith(QStringLiteral("The settings could not be saved in ") + settings.path()))
        << told.text.toStdString();
    EXPECT_TRUE(told.text.contains(QStringLiteral("File too large"))) << told.text.toStdString();
}

TEST_F(DiskFullTest, AScheduleExportReportsTheFailureAndKeepsTheOldExport)
{
    const QString client = QDir::homePath() + QStringLiteral("/ACME.D16");
    ReturnFields acme;
    acme.schedules.sheet(Schedule::A).setCell(1, 2, QStringLiteral("Shelving"));
    write(client, clientFileBytes(acme));
    ui.queueOpenFile(client);
    trigger("mnuOpen");
    const QString exported = QDir::homePath() + QStringLiteral("/export/ACME-location-1-schedule-A.csv");
    write(exported, "Row,Last year's rows\r\n");

    ui.queueFolder(QFileInfo(exported).absolutePath());
    ui.queueAnswer(Interaction::Answer::Yes);
    saveOnFullDisk(exported, [&] { trigger("mnuExportSchedules"); });
    ASSERT_EQ(ui.shown().size(), 2u) << ui.shownTexts().join(QLatin1Char('|')).toStdString();
    const Interaction::Question& told = ui.shown().back().question;
    EXPECT_EQ(told.text.toStdString(),
              QStringLiteral("The schedules were not all exported: %1: File too large").arg(exported).toStdString());
    EXPECT_EQ(told.icon, Interaction::Icon::Critical);
}
