#pragma once

#include "model/ReturnFields.h"

#include <QObject>
#include <QString>
#include <functional>

class Interaction;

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

// The one open client return: its stored fields and the document state that
// decides the window title and how Save behaves. Views edit fields() and
// report each user change with MarkChanged().
class ClientReturn : public QObject {
    Q_OBJECT

public:
    explicit ClientReturn(QObject* parent = nullptr);

    ReturnFields& fields() { return m_fields; }
    const ReturnFields& fields() const { return m_fields; }

    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& path) { m_filePath = path; }
    bool isChanged() const { return m_changed; }
    void setChanged(bool changed) { m_changed = changed; }
    bool tracksChanges() const { return m_trackChanges; }
    void setTrackChanges(bool track) { m_trackChanges = track; }
    bool mustSaveAs() const { return m_mustSaveAs; }
    void setMustSaveAs(bool must) { m_mustSaveAs = must; }
    bool batchRunning() const { return m_batchRunning; }
    void setBatchRunning(bool running) { m_batchRunning = running; }
    int currentLocation() const { return m_currentLocation; }
    void setCurrentLocation(int location) { m_currentLocation = location; }

    const QString& title() const { return m_title; }
    void setTitle(TitleState state, const QString& path = {});

    // Resets the return to a new, empty one. Asks first whether to save
    // unsaved changes; returns false, changing nothing, when the user cancels.
    bool MakeNew(Interaction& ui);

    // Records a user change and updates the title; ignored while changes are
    // not tracked (the return is being reset, read or written).
    void MarkChanged();

    // Saves before the return is discarded: Save when it has a file, else
    // Save As. Set by the file layer.
    void setSaveHandler(std::function<void()> save) { m_save = std::move(save); }
    // Fills both letters and their margins from the default templates.
    void setLetterTemplateLoader(std::function<void(ReturnFields&)> load) { m_loadLetters = std::move(load); }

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

private:
    ReturnFields m_fields;
    QString m_filePath;
    bool m_changed = false;
    bool m_trackChanges = true;
    bool m_mustSaveAs = false;
    bool m_batchRunning = false;
    int m_currentLocation = 1;
    QString m_title;
    std::function<void()> m_save;
    std::function<void(ReturnFields&)> m_loadLetters;
};
