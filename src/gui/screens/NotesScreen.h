#pragma once

#include "gui/widgets/FieldBinder.h"
#include "model/FieldTable.h"

#include <QWidget>
#include <vector>

class ClientReturn;
class Clock;
class Interaction;
class LimitedPlainTextEdit;
class MaskedEdit;

// The preparation notes: three dates of the preparation cycle, each with a
// "<-Today" button, and the preparer's free notes. A view of the record's
// notes fields: every edit goes into the record at once. A date that is not
// a calendar date is told and cleared when its field is left.
class NotesScreen : public QWidget {
    Q_OBJECT

public:
    NotesScreen(ClientReturn& clientReturn, const Clock& clock, Interaction& ui, QWidget* parent = nullptr);

    // Shows the record's notes fields again.
    void reload();

private:
    MaskedEdit* addDate(Field field);
    QWidget* todayButton(Field date);
    void createNotes();

    ClientReturn& m_return;
    const Clock& m_clock;
    Interaction& m_ui;
    FieldBinder m_fields;
    std::vector<MaskedEdit*> m_dates;
    LimitedPlainTextEdit* m_notes = nullptr;
};
