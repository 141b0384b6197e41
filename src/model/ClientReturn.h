#pragma once

#include "model/Interaction.h"
#include "model/ReturnFields.h"

#include <QObject>
#include <QString>
#include <functional>

// The states the window title tells.
enum class TitleState {
    Startup,     // just started, nothing changed yet
    New,         // after MakeNew
    Empty,       // after Close
    ChangedNew,  // changed, no file yet
    ChangedFile, // changed, read from or written to a file
    Unchanged,   // just read or written
};

QString windowTitle(TitleState state, const QString& path = {});

// When unsaved changes are about to be discarded; each moment asks its own
// question.
enum class UnsavedChangesMoment {
    Clearing,       // New, Close, Open, a recent file, the import
    OpeningAnother, // a file is about to be read over the return
    Exiting,
};

// The one open client return: its stored fields and the document state that
// decides the window title and how Save behaves. Views edit fields() and
// report each user change with MarkChanged(). The document state moves only
// through the transitions below (made new, opened, saved, changed, closed),
// each of which sets the file, the flags and the title together.
class ClientReturn : public QObject {
    Q_OBJECT

public:
    explicit ClientReturn(QObject* parent = nullptr);

    ReturnFields& fields() { return m_fields; }
    const ReturnFields& fields() const { return m_fields; }

    const QString& filePath() const { return m_filePath; }
    bool isChanged() const { return m_changed; }
    bool tracksChanges() const { return m_trackChanges; }
    void setTrackChanges(bool track) { m_trackChanges = track; }
    bool mustSaveAs() const { return m_mustSaveAs; }
    // Opened read-only: Save is refused, Save As works; the title says so.
    // Made new and saved clear it.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    bool batchRunning() const { return m_batchRunning; }
    void setBatchRunning(bool running) { m_batchRunning = running; }
    int currentLocation() const { return m_currentLocation; }
    void setCurrentLocation(int location) { m_currentLocation = location; }

    const QString& title() const { return m_title; }

    // The one question before unsaved changes are discarded, with the text of
    // the moment. Asks nothing when nothing changed (and answers No). Yes runs
    // `save` (Save or Save As when none is given); No clears Changed, except
    // at exit. Cancel means the caller stops.
    Interaction::Answer askToSaveChanges(Interaction& ui, UnsavedChangesMoment moment,
                                         const std::function<void()>& save = {});

    // Made new: resets the return to a new, empty one with no file (MustSaveAs
    // stays as it was). Asks first whether to save unsaved changes; returns
    // false, changing nothing, when the user cancels.
    bool MakeNew(Interaction& ui);
    // Closed: MakeNew, then the title tells an empty return.
    bool Close(Interaction& ui);
    // The new return must be saved under a new name (an import is under way).
    void requireSaveAs() { m_mustSaveAs = true; }

    // Opened: the fields were read whole from `path`; the return is that
    // file's, unchanged. A prior-year file must be saved under a new name.
    void opened(const QString& path, bool mustSaveAs = false);
    // Saved: the fields were written to `path`, which becomes the return's file.
    void saved(const QString& path);
    // Changed: records a user change and updates the title; ignored while
    // changes are not tracked (the return is being reset, read or written).
    void MarkChanged();

    // Saves before the return is discarded: Save when it has a file, else
    // Save As. Set by the file layer.
    void setSaveHandler(std::function<void()> save) { m_save = std::move(save); }
    // Fills both letters and their margins from the default templates.
    void setLetterTemplateLoader(std::function<void(ReturnFields&)> load) { m_loadLetters = std::move(load); }
    bool loadsLetterTemplates() const { return static_cast<bool>(m_loadLetters); }

    // Runs the save handler, if any.
    void saveBeforeDiscard();

Q_SIGNALS:
    void titleChanged(const QString& title);
    // MakeNew is about to reset the fields: the clock stops.
    void aboutToReset();
    // MakeNew has reset the return: screens reload, give the tabs their plain
    // captions, show page 1 and scroll to the top.
    void resetDone();
    // A reader has filled the fields: screens reload.
    void fieldsReplaced();
    // The fields were written to `path`, the return's file now.
    void savedTo(const QString& path);

private:
    void setTitle(TitleState state, const QString& path = {});

    ReturnFields m_fields;
    QString m_filePath;
    bool m_changed = false;
    bool m_trackChanges = true;
    bool m_mustSaveAs = false;
    bool m_readOnly = false;
    bool m_batchRunning = false;
    int m_currentLocation = 1;
    QString m_title;
    std::function<void()> m_save;
    std::function<void(ReturnFields&)> m_loadLetters;
};
