#include "model/ClientReturn.h"
#include "settings/DefaultFolders.h"
#include "settings/SettingsFile.h"
#include "shell/MainWindow.h"

#include "settings/PreparerProfile.h"

#include "../support/FakeClock.h"
#include "../support/ScriptedInteraction.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using Answer = Interaction::Answer;

namespace {

class ExitTest : public testing::Test {
protected:
    ExitTest()
    {
        // A save that works leaves the return unchanged.
        clientReturn.setSaveHandler([this] {
            ++saves;
            if (saveWorks)
                clientReturn.setChanged(false);
        });
        window.show();
    }

    void changeTheReturn()
    {
        clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("ACME"));
        clientReturn.MarkChanged();
    }

    QStringList questions() const { return ui.shownTexts(); }

    ScriptedInteraction ui;
    ClientReturn clientReturn;
    SettingsFile settings{SettingsFile::locate()};
    DefaultFolders folders;
    PreparerProfile profile;
    FakeClock clock;
    MainWindow window{clientReturn, ui, settings, folders, profile, clock};
    int saves = 0;
    bool saveWorks = true;
};

const QString SaveQuestion = QStringLiteral("Tax Forms Changed -- Do you wish to Save before exit?");
const QString ConfirmQuestion = QStringLiteral("Are you sure you want to exit?");

} // namespace

TEST_F(ExitTest, CancelAtTheSaveQuestionKeepsRunningWithoutConfirming)
{
    changeTheReturn();
    QSignalSpy exits(&window, &MainWindow::exitConfirmed);
    ui.queueAnswer(Answer::Cancel);
    window.exitCommand();
    EXPECT_EQ(questions(), QStringList{SaveQuestion});
    EXPECT_EQ(ui.shown()[0].question.title, QStringLiteral("Exit"));
    EXPECT_EQ(ui.shown()[0].question.defaultAnswer, Answer::Cancel);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(clientReturn.isChanged());
    EXPECT_EQ(exits.count(), 0);
}

TEST_F(ExitTest, YesThenNoSavesAndKeepsRunning)
{
    changeTheReturn();
    ui.queueAnswer(Answer::Yes);
    ui.queueAnswer(Answer::No);
    window.exitCommand();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(questions(), (QStringList{SaveQuestion, ConfirmQuestion}));
    const auto& confirm = ui.shown()[1].question;
    EXPECT_EQ(confirm.title, QStringLiteral("Personal Property Tax - 2016"));
    EXPECT_EQ(confirm.icon, Interaction::Icon::Critical);
    EXPECT_EQ(confirm.defaultAnswer, Answer::No);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ExitTest, AFailedSaveKeepsTheProgramRunningWithTheWork)
{
    changeTheReturn();
    saveWorks = false;
    QSignalSpy exits(&window, &MainWindow::exitConfirmed);
    ui.queueAnswer(Answer::Yes);
    window.exitCommand();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(questions(), QStringList{SaveQuestion});
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(exits.count(), 0);

    // The close box after the failure asks again.
    ui.queueAnswer(Answer::Yes);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(ExitTest, UnchangedReturnOnlyConfirmsAndYesEndsTheProgram)
{
    QSignalSpy exits(&window, &MainWindow::exitConfirmed);
    ui.queueAnswer(Answer::Yes);
    window.exitCommand();
    EXPECT_EQ(questions(), QStringList{ConfirmQuestion});
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(exits.count(), 1);
}

TEST_F(ExitTest, CloseBoxBehavesLikeExit)
{
    changeTheReturn();
    QSignalSpy exits(&window, &MainWindow::exitConfirmed);

    ui.queueAnswer(Answer::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());

    ui.queueAnswer(Answer::No);
    ui.queueAnswer(Answer::No);
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(saves, 0);

    ui.queueAnswer(Answer::No);
    ui.queueAnswer(Answer::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(questions(), (QStringList{SaveQuestion, SaveQuestion, ConfirmQuestion, SaveQuestion, ConfirmQuestion}));
}
