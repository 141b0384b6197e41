/*
 * Plays the user for tests. Each question or dialog takes the next answer queued for its kind, and
 * a call with nothing queued records a gtest failure and returns a fallback. Every question and
 * message goes into the shown list, and the hook set by setWhileShown runs while each one is up.
 * The destructor fails the test if queued answers or choices were never used, or if setBusy calls
 * did not balance.
 */
#include "ScriptedInteraction.h"

#include <gtest/gtest.h>

namespace {

// A queued std::nullopt stands for a cancelled dialog. An entry is used up either way, so the next
// call reads the next choice.
template <typename Queue> std::optional<QString> takeChoice(Queue& queue, const char* what)
{
    if (queue.empty()) {
        ADD_FAILURE() << "unexpected " << what << " dialog";
        return std::nullopt;
    }
    // Both values are read from the front before pop_front, which leaves front() invalid.
    const bool chosen = queue.front().has_value();
    const QString path = queue.front().value_or(QString());
    queue.pop_front();
    if (!chosen)
        return std::nullopt;
    return path;
}

} // namespace

ScriptedInteraction::~ScriptedInteraction()
{
    EXPECT_TRUE(m_answers.empty()) << m_answers.size() << " queued answers were never asked for";
    EXPECT_TRUE(m_openFiles.empty() && m_saveFiles.empty() && m_folders.empty())
        << "queued dialog choices were never used";
    EXPECT_EQ(m_busyDepth, 0) << "the busy pointer was left on";
}

Interaction::Answer ScriptedInteraction::ask(const Question& question)
{
    // Recorded before the hook runs and before the queue is checked, so even an unexpected
    // question appears in shown().
    m_shown.push_back({question, true});
    if (m_whileShown)
        m_whileShown();
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << question.text.toStdString();
        // Falls back to the question's own default so the command under test can carry on after
        // the failure.
        return question.defaultAnswer;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

void ScriptedInteraction::tell(const QString& text, const QString& title, Icon icon)
{
    // A message is kept as an Ok-only Question with asked false, so shown() lists messages and
    // questions in one order.
    m_shown.push_back({{text, title, Buttons::Ok, icon, Answer::Ok}, false});
    if (m_whileShown)
        m_whileShown();
}

std::optional<QString> ScriptedInteraction::chooseOpenFile(const FileRequest& request)
{
    m_fileRequests.push_back(request);
    return takeChoice(m_openFiles, "open");
}

std::optional<QString> ScriptedInteraction::chooseSaveFile(const FileRequest& request)
{
    m_fileRequests.push_back(request);
    return takeChoice(m_saveFiles, "save");
}

std::optional<QString> ScriptedInteraction::chooseFolder(const QString& caption, const QString& startFolder)
{
    // Folder dialogs are recorded as FileRequests too, so fileRequests() keeps every dialog in
    // call order.
    m_fileRequests.push_back({caption, {}, 0, {}, startFolder, {}});
    return takeChoice(m_folders, "folder");
}

void ScriptedInteraction::setBusy(bool busy)
{
    // A depth rather than a flag: nested true calls each need a matching false before busy() turns
    // false, and the destructor expects zero.
    m_busyDepth += busy ? 1 : -1;
}

QStringList ScriptedInteraction::shownTexts() const
{
    QStringList texts;
    for (const Shown& s : m_shown)
        texts.append(s.question.text);
    return texts;
}
