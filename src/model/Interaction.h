#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The only way the core and the screens speak to the user. The program uses a
// message-box and file-dialog implementation; tests queue the answers and
// check every text that was shown.
class Interaction {
public:
    enum class Buttons { Ok, YesNo, YesNoCancel };
    enum class Icon { None, Question, Critical, Exclamation, Information };
    enum class Answer { Ok, Yes, No, Cancel };

    struct Question {
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        Answer defaultAnswer = Answer::Ok;
    };

    // What a file dialog offers. Filters are "Description (*.ext)" texts;
    // patterns match without regard to letter case.
    struct FileRequest {
        QString caption;
        QStringList filters;
        int selectedFilter = 0;
        QString defaultSuffix;
        QString directory;
        QString proposedName;
    };

    virtual ~Interaction() = default;

    virtual Answer ask(const Question& question) = 0;
    // A message with an OK button.
    virtual void tell(const QString& text, const QString& title, Icon icon = Icon::None) = 0;
    // A message about one place of the return ("Location 1, Schedule A, row
    // 3"): shown as tell() shows it; a batch lists the place beside it.
    virtual void tellAbout(const QString& place, const QString& text, const QString& title, Icon icon = Icon::None)
    {
        (void)place;
        tell(text, title, icon);
    }

    // The chosen path, or nothing when the user cancelled. The open dialog
    // only accepts an existing file; the save dialog asks before replacing one.
    virtual std::optional<QString> chooseOpenFile(const FileRequest& request) = 0;
    virtual std::optional<QString> chooseSaveFile(const FileRequest& request) = 0;
    virtual std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder) = 0;

    // The hourglass pointer while a long step runs.
    virtual void setBusy(bool busy) = 0;
    // Lets pending user events run, so that a long operation can be cancelled.
    virtual void processEvents() = 0;
};

// Shows the busy pointer for the lifetime of the object.
class BusyPointer {
public:
    explicit BusyPointer(Interaction& ui) : m_ui(ui) { m_ui.setBusy(true); }
    ~BusyPointer() { m_ui.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Interaction& m_ui;
};
