/*
 * Tests how the main window exits. When the return has changed, exitCommand and the close box
 * first ask whether to save, then ask for confirmation, and the answers decide whether the return
 * is saved, whether exitConfirmed is emitted and whether the window hides. ExitScene counts each
 * call of the return's save handler and marks the return saved only while saveWorks is set.
 * Answers are queued on the scripted ui before each command, and ui records each shown question in
 * order, so tests compare the texts shown, the save count, the signal count and the window's
 * visibility.
 */
#include "MainWindowFixture.h"

#include <QSignalSpy>

using Answer = Interaction::Answer;

namespace {

// The main window on a return whose save handler counts the saves; a save
// that works leaves the return unchanged.
struct ExitScene : MainWindowScene {
    ExitScene()
    {
        // The handler runs once per save attempt. Only when saveWorks is set does it call saved,
        // so a failed save leaves the return changed, which the check after the case table relies
        // on.
        clientReturn.setSaveHandler([this] {
            ++saves;
            if (saveWorks)
                clientReturn.saved(QStringLiteral("/clients/ACME.D16"));
        });
        // The window is shown so that isVisible can tell whether an exit hid it.
        window.show();
    }

    void changeTheReturn()
    {
        clientReturn.fields().setText(Field::Page1_txtName, QStringLiteral("ACME"));
        // Without the changed mark the exit path skips the save question and goes straight to
        // confirmation, as the "unchanged, yes" case shows.
        clientReturn.MarkChanged();
    }

    int saves = 0;
    // Read at each save call, not at construction, so a test may clear it any time before the
    // command.
    bool saveWorks = true;
};

class ExitTest : public testing::Test, protected ExitScene {
protected:
    // The texts pile up across commands; after several closes the list holds every question asked
    // so far.
    QStringList questions() const { return ui.shownTexts(); }
};

const QString SaveQuestion = QStringLiteral("Tax Forms Changed -- Do you wish to Save before exit?");
const QString ConfirmQuestion = QStringLiteral("Are you sure you want to exit?");

} // namespace

// Each case lists the answers it queues, the questions it expects to see in order, the number of
// saves and whether the program ends.
TEST(ExitCommand, AnswersDecideWhetherTheProgramEnds)
{
    const struct {
        const char* name;
        bool changed;
        bool saveWorks;
        QList<Answer> answers;
        QStringList questions;
        int saves;
        bool ends;
    } cases[] = {
        {"cancel at the save question", true, true, {Answer::Cancel}, {SaveQuestion}, 0, false},
        {"save, then no at the confirmation",
         true,
         true,
         {Answer::Yes, Answer::No},
         {SaveQuestion, ConfirmQuestion},
         1,
         false},
        {"a failed save", true, false, {Answer::Yes}, {SaveQuestion}, 1, false},
        {"do not save, then yes", true, true, {Answer::No, Answer::Yes}, {SaveQuestion, ConfirmQuestion}, 0, true},
        {"save, then yes", true, true, {Answer::Yes, Answer::Yes}, {SaveQuestion, ConfirmQuestion}, 1, true},
        {"unchanged, yes", false, true, {Answer::Yes}, {ConfirmQuestion}, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case, so questions, saves and signal counts from an earlier case never
        // carry over.
        ExitScene scene;
        if (c.changed)
            scene.changeTheReturn();
        scene.saveWorks = c.saveWorks;
        QSignalSpy exits(&scene.window, &MainWindow::exitConfirmed);
        // The answers are queued before the command, because each question takes the next queued
        // answer when it is shown.
        for (const Answer answer : c.answers)
            scene.ui.queueAnswer(answer);
        scene.window.exitCommand();
        EXPECT_EQ(scene.ui.shownTexts(), c.questions);
        EXPECT_EQ(scene.saves, c.saves);
        EXPECT_EQ(exits.count(), c.ends ? 1 : 0);
        EXPECT_EQ(scene.window.isVisible(), !c.ends);
        if (!c.ends) {
            // The return stays changed only when it was changed and no save took effect. For
            // example, "a failed save" has saves 1 with saveWorks false, so it stays changed,
            // while "save, then no" has saves 1 with saveWorks true, so it is clean.
            EXPECT_EQ(scene.clientReturn.isChanged(), c.changed && (c.saves == 0 || !c.saveWorks));
        }
    }
}

TEST_F(ExitTest, TheQuestionsTitlesIconsAndDefaults)
{
    changeTheReturn();
    ui.queueAnswer(Answer::Yes);
    ui.queueAnswer(Answer::No);
    window.exitCommand();
    // Answering No at the confirmation keeps the window, so only the two questions are shown.
    ASSERT_EQ(questions(), (QStringList{SaveQuestion, ConfirmQuestion}));
    // Index 0 is the save question and index 1 the confirmation, in the order checked just above.
    const auto& save = ui.shown()[0].question;
    EXPECT_EQ(save.title, QStringLiteral("Exit"));
    EXPECT_EQ(save.defaultAnswer, Answer::Cancel);
    const auto& confirm = ui.shown()[1].question;
    EXPECT_EQ(confirm.title, QStringLiteral("Personal Property Tax - 2016"));
    EXPECT_EQ(confirm.icon, Interaction::Icon::Critical);
    EXPECT_EQ(confirm.defaultAnswer, Answer::No);
}

// The failed save from exitCommand leaves the return changed, so the close box asks about saving
// again and tries a second save, giving saves == 2.
TEST_F(ExitTest, AfterAFailedSaveTheCloseBoxAsksAgain)
{
    changeTheReturn();
    saveWorks = false;
    ui.queueAnswer(Answer::Yes);
    window.exitCommand();
    ui.queueAnswer(Answer::Yes);
    // close() returns false because the close event is refused and the window stays up.
    EXPECT_FALSE(window.close());
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(window.isVisible());
}

// Questions pile up over three closes: Cancel gives one save question, then No and No give save
// and confirm, then No and Yes give save and confirm again, five in all.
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
    // Answering No at the save question never calls the save handler.
    EXPECT_EQ(saves, 0);

    ui.queueAnswer(Answer::No);
    ui.queueAnswer(Answer::Yes);
    EXPECT_TRUE(window.close());
    EXPECT_EQ(exits.count(), 1);
    EXPECT_EQ(questions(), (QStringList{SaveQuestion, SaveQuestion, ConfirmQuestion, SaveQuestion, ConfirmQuestion}));
}
