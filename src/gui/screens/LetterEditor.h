#pragma once

#include "document/ClientLetters.h"
#include "model/LetterKind.h"

#include <QMainWindow>
#include <QTextCharFormat>
#include <functional>
#include <memory>

class Clock;
class FontDialog;
class MarginsDialog;
class PreparerProfile;
class QComboBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPrinter;
class QTextEdit;
class QToolBar;
class Ruler;

// The letter editor: the preparer or billing letter of the open return as
// rich text, with its placeholders, the preview with the client's values,
// fonts, margins, printing, and template files. It stays open beside the main
// window; closing it only hides it.
class LetterEditor : public QMainWindow {
    Q_OBJECT

public:
    LetterEditor(ClientLetters& letters, const PreparerProfile& profile, const Clock& clock, QWidget* parent = nullptr);
    ~LetterEditor() override;

    // Letters > Preparer... and Billing...: shows that letter in place of
    // the one the editor held, after asking about unsaved typing.
    void showLetter(LetterKind kind);

    // File menu.
    void newTemplate();
    void openTemplate();
    void saveAsTemplate();
    void assignTemplate();
    void printCommand();
    void closeCommand();
    void pageSetup();

    // View: the letter with the client's values in place of its placeholders.
    void setPreview(bool on);
    bool isPreview() const { return m_resolved; }

    // Edit menu.
    void undoCommand();
    void cutCommand();
    void copyCommand();
    void pasteCommand();

    void insertField(const QString& caption);
    void toggleBullets();
    void fontsCommand();

    QTextEdit* textEdit() const { return m_edit; }
    MarginsDialog* marginsDialog() const { return m_margins; }
    // A command by its object name ("mnuAssign", "tbSave").
    QAction* command(const QString& name) const;
    // The editor's rich text.
    QString editorRtf() const;
    // The printed line's width in the editor's pixels.
    int lineWidthPixels() const;

    // The printer kept for the program's run, chosen with the main window's
    // Setup... or the editor's Print Setup...; until set, the editor's own.
    void setPrinter(QPrinter* printer) { m_printer = printer; }
    void printSetup();

    // Runs instead of the printer, for tests: receives the
    // text to print (the fields filled) and its letter's kind.
    void setPrintHook(std::function<void(const QString&, LetterKind)> hook) { m_printHook = std::move(hook); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void closeEditor(ClientLetters::EditChoices choices);
    void buildMenus();
    void buildToolbars();
    void showText(const QString& rtf);
    void showCurrentLetter();
    // The letter was replaced outside the editor: shown now when the editor
    // is, else when it is shown next, since a batch replaces the letters of
    // every return it opens.
    void letterReplaced();
    void layOut();
    // Shows `name` in the font box, adding it when the system lacks it.
    void showFontName(const QString& name);
    void showSelectionState();
    void followCapsLock(const QKeyEvent& key);
    void textChangedByUser();
    void contentsChange(int position, int removed, int added);
    void mergeFormat(const QTextCharFormat& format);
    void setAlignment(Qt::Alignment alignment);
    // True when every character of the selection (or the cursor's format)
    // passes `test`.
    bool selectionHas(const std::function<bool(const QTextCharFormat&)>& test) const;
    void updateStatus();

    ClientLetters& m_letters;
    const PreparerProfile& m_profile;
    const Clock& m_clock;
    QTextEdit* m_edit = nullptr;
    Ruler* m_ruler = nullptr;
    QToolBar* m_toolbar = nullptr;
    QToolBar* m_fontBand = nullptr;
    QComboBox* m_fontNames = nullptr;
    QComboBox* m_fontSizes = nullptr;
    QMenu* m_insert = nullptr;
    QAction* m_view = nullptr;
    QAction* m_bold = nullptr;
    QAction* m_italic = nullptr;
    QAction* m_underline = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_time = nullptr;
    QLabel* m_insertMode = nullptr;
    QLabel* m_capsLock = nullptr;
    bool m_capsLockOn = false;
    MarginsDialog* m_margins = nullptr;
    FontDialog* m_fonts = nullptr;
    bool m_resolved = false;
    bool m_letterStale = false;
    QString m_stash;
    QString m_undoSnapshot;
    std::function<void(const QString&, LetterKind)> m_printHook;
    std::unique_ptr<QPrinter> m_ownPrinter;
    QPrinter* m_printer = nullptr;
};
