#pragma once

#include "model/LetterKind.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class ClientReturn;
class Interaction;
struct LetterValues;

// Where one letter last came from or was saved to: the template's file name
// and folder. Its text and margins live in the return.
struct ClientLetter {
    QString fileName;  // empty after New Template
    QString directory; // without a trailing "/"
};

// The two letters of the open return and the state the letter editor shares
// with the rest of the program: which letter it holds, the cancel copy that
// closing without saving restores, and the flags for user edits and for text
// the program puts in itself.
class ClientLetters : public QObject {
    Q_OBJECT

public:
    ClientLetters(ClientReturn& clientReturn, Interaction& ui, QString programFolder, QObject* parent = nullptr);

    ClientReturn& clientReturn() const { return m_return; }
    Interaction& ui() const { return m_ui; }
    const QString& programFolder() const { return m_programFolder; }

    ClientLetter& letter(LetterKind kind) { return m_letters[index(kind)]; }
    LetterValues& values(LetterKind kind);
    // The letter the editor holds.
    LetterKind current() const { return m_current; }
    void setCurrent(LetterKind kind) { m_current = kind; }
    // The caption prefix followed by the current letter's file name.
    QString caption() const;

    bool editChanged() const { return m_editChanged; }
    void setEditChanged(bool changed) { m_editChanged = changed; }
    // True while the program itself changes the letter's text (showing,
    // assigning, closing a letter): the editor counts no change of the user's.
    bool programEditing() const { return m_programEditing; }
    void setProgramEditing(bool on) { m_programEditing = on; }

    // Reads a template into the current letter's margins and returns its
    // text (empty on failure, with the message shown); clears editChanged.
    QString LoadLetter(const QString& fileNameWithPath);
    // Loads the default template of a kind into the return's letter.
    void loadDefault(LetterKind kind);
    // Start-up and a new return: the preparer, then the billing default.
    void loadDefaults();
    // Lets a new return empty both letters, close the editor and load the
    // defaults again.
    void attachToReturn();
    // What a new return does to a shown editor before the defaults load: its
    // close command, with its question about unsaved edits.
    void setEditorCloser(std::function<void()> close) { m_closeEditor = std::move(close); }

    // The cancel copy of the current letter: taken when a letter is shown,
    // loaded or assigned, restored when the editor closes without saving.
    void SetCancelVariables();
    void GetCancelVariables();

    // The current letter became `path`'s template: read, its folder and file
    // name taken, the cancel copy taken and the letter shown.
    void SetVariablesFromCommonDialog(const QString& path);

    // The editor's commands on the current letter; `rtf` is the editor's
    // template text (with its placeholders).

    // Save As Template: asks where, writes `rtf` there and makes the saved
    // template the client's letter. False when nothing was saved.
    bool saveAsTemplate(const QString& rtf, const QString& proposedName = {});
    // Assign: `rtf` becomes the client's letter and what closing returns to;
    // the edits count as kept.
    void assign(const QString& rtf);

    // What became of the edits when the editor asked about them.
    enum class EditsSettled { Unchanged, SavedAsTemplate, Assigned, Discarded, Cancelled };
    // What the user may do with the edits: while the client stays, save,
    // assign or cancel; when a new return has already taken the client's
    // place, only save them as a template or let them go.
    enum class EditChoices { KeepForClient, SaveOnly };
    // Typing neither assigned nor saved is kept or dropped only as the user
    // says: first whether to save it as a template, then, if not, whether to
    // assign it to this client or throw it away; Cancel at either question
    // (or a save that did not happen) leaves everything as it was.
    EditsSettled settleEdits(const QString& rtf, const QString& proposedName = {},
                             EditChoices choices = EditChoices::KeepForClient);
    // Asks before a template command replaces the letter this client holds;
    // true when there is none or the user agrees.
    bool mayReplaceClientLetter();
    // New Template: the client's letter becomes empty, with no file name.
    void clearLetter();

Q_SIGNALS:
    // The current letter's text or template changed by a command, not by
    // typing: the editor shows it again with its caption and margins.
    void currentLetterReplaced();

private:
    static size_t index(LetterKind kind) { return kind == LetterKind::Preparer ? 0 : 1; }

    ClientReturn& m_return;
    Interaction& m_ui;
    QString m_programFolder;
    std::array<ClientLetter, 2> m_letters;
    LetterKind m_current = LetterKind::Preparer;
    bool m_editChanged = false;
    bool m_programEditing = false;
    struct CancelCopy {
        QString letter;
        QString fileName;
        QString directory;
    } m_cancel;
    std::function<void()> m_closeEditor;
};

// Marks the letter's text as the program's own to change for the lifetime of
// the object.
class ProgramEdit {
public:
    explicit ProgramEdit(ClientLetters& letters) : m_letters(letters) { m_letters.setProgramEditing(true); }
    ~ProgramEdit() { m_letters.setProgramEditing(false); }
    ProgramEdit(const ProgramEdit&) = delete;
    ProgramEdit& operator=(const ProgramEdit&) = delete;

private:
    ClientLetters& m_letters;
};
