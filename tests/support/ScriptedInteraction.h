#pragma once

#include "model/Interaction.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

// The user, played by a test: answers are queued before the command runs, and
// every text shown is recorded. A question nobody queued an answer for fails
// the test.
class ScriptedInteraction : public Interaction {
public:
    struct Shown {
        Question question;
        bool asked = false; // a question rather than a message
    };

    ~ScriptedInteraction() override;

    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    void queueOpenFile(std::optional<QString> path) { m_openFiles.push_back(std::move(path)); }
    void queueSaveFile(std::optional<QString> path) { m_saveFiles.push_back(std::move(path)); }
    void queueFolder(std::optional<QString> path) { m_folders.push_back(std::move(path)); }
    // Runs while each question or message is up, as a message box would
    // stand over the window (a test shows a window there to take the
    // activation away).
    void setWhileShown(std::function<void()> hook) { m_whileShown = std::move(hook); }

    Answer ask(const Question& question) override;
    void tell(const QString& text, const QString& title, Icon icon) override;
    std::optional<QString> chooseOpenFile(const FileRequest& request) override;
    std::optional<QString> chooseSaveFile(const FileRequest& request) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder) override;
    void setBusy(bool busy) override;
    void processEvents() override {}

    // Every question and message, in the order shown.
    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList shownTexts() const;
    // The dialogs' requests, in the order shown.
    const std::vector<FileRequest>& fileRequests() const { return m_fileRequests; }
    bool busy() const { return m_busyDepth > 0; }
    // Forgets what was shown and the dialogs' requests, for a long test that
    // checks them round by round.
    void forget()
    {
        m_shown.clear();
        m_fileRequests.clear();
    }

private:
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_openFiles;
    std::deque<std::optional<QString>> m_saveFiles;
    std::deque<std::optional<QString>> m_folders;
    std::vector<Shown> m_shown;
    std::vector<FileRequest> m_fileRequests;
    int m_busyDepth = 0;
    std::function<void()> m_whileShown;
};
