/*
 * Builds the preparation notes screen: three masked date boxes, each beside a "<-Today" button,
 * above the notes box. The FieldBinder m_fields makes all of these controls and binds them to
 * record fields. The constructor lays them out, chains the tab order and registers the screen with
 * ChangeWatch. It reloads from the record after a reset and after the fields are replaced. Each
 * date gets enter-as-tab, a focus highlight and a check on leave that speaks through m_ui.
 */
#include "gui/screens/NotesScreen.h"

#include "engine/NotesBox.h"
#include "gui/widgets/ChangeWatch.h"
#include "gui/widgets/EntryRules.h"
#include "gui/widgets/LimitedPlainTextEdit.h"
#include "gui/widgets/MaskedEdit.h"
#include "model/ClientReturn.h"
#include "model/Clock.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QtMath>

namespace {

// Two-digit month and day and a four-digit year: the text a Today button copies into its date
// field.
const QString TodayFormat = QStringLiteral("MM/dd/yyyy");

} // namespace

NotesScreen::NotesScreen(ClientReturn& clientReturn, const Clock& clock, Interaction& ui, QWidget* parent)
    : QWidget(parent), m_return(clientReturn), m_clock(clock), m_ui(ui), m_fields(clientReturn)
{
    setObjectName(QStringLiteral("frmNoteGeneral"));
    setWindowTitle(QStringLiteral("Preparation Notes"));

    auto* grid = new QGridLayout(this);
    auto* title = new QLabel(windowTitle(), this);
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.25);
    title->setFont(titleFont);
    grid->addWidget(title, 0, 0, 1, 4);

    // Each entry holds a date field, its caption and the object name of its Today button.
    const struct {
        Field field;
        const char* label;
        const char* button;
    } dates[] = {
        {Field::NoteGeneral_mskDateReturnCompleted, "Date return completed:", "cmdTodayReturnCompleted"},
        {Field::NoteGeneral_mskDateReturnFiled, "Date return filed:", "cmdTodayReturnFiled"},
        {Field::NoteGeneral_mskDateOfExtensionRequest, "Date of extension request:", "cmdTodayExtensionRequest"},
    };
    // Row 0 holds the title and the dates fill rows 1 to 3, so after the loop `row` is 4, the
    // notes' row.
    int row = 1;
    QList<QWidget*> buttons;
    for (const auto& d : dates) {
        MaskedEdit* date = addDate(d.field);
        QWidget* today = todayButton(d.field);
        today->setObjectName(QLatin1String(d.button));
        buttons.append(today);
        grid->addWidget(new QLabel(QLatin1String(d.label), this), row, 0);
        grid->addWidget(date, row, 1);
        grid->addWidget(today, row, 2);
        ++row;
    }
    createNotes();
    grid->addWidget(m_notes, row, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(row, 1);

    // Enter runs down the dates into the notes; the buttons come after.
    QList<QWidget*> order;
    for (MaskedEdit* date : m_dates)
        order.append(date);
    order += QList<QWidget*>{m_notes} + buttons;
    // Links each widget to the one before it, so Tab runs dates, notes, then buttons.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    ChangeWatch::of(m_return).watchScreen(this);
    // A reset and a replacement of fields both show the record's values again.
    connect(&m_return, &ClientReturn::resetDone, this, &NotesScreen::reload);
    connect(&m_return, &ClientReturn::fieldsReplaced, this, &NotesScreen::reload);
    reload();
}

MaskedEdit* NotesScreen::addDate(Field field)
{
    MaskedEdit* date = m_fields.masked(field, this);
    // Sized to a sample mask text plus 16 pixels, so a whole date fits without the box stretching
    // in its grid cell.
    date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    applyEnterAsTab(date);
    applyFocusHighlight(date);
    applyDateCheckOnLeave(date, m_ui);
    m_dates.push_back(date);
    return date;
}

QWidget* NotesScreen::todayButton(Field date)
{
    auto* button = new QPushButton(QStringLiteral("<-Today"), this);
    // A click leaves the focus in the date, so that a half-typed date it
    // replaces is not checked on the way.
    button->setFocusPolicy(Qt::TabFocus);
    // The lambda captures its own field, so each button writes only its own date. The control is
    // cleared before today's text is copied in.
    connect(button, &QPushButton::clicked, this, [this, date] {
        m_fields.control<MaskedEdit>(date)->clearValue();
        m_fields.copy(date, m_clock.today().toString(TodayFormat));
    });
    return button;
}

void NotesScreen::createNotes()
{
    m_notes = m_fields.notes(Field::NoteGeneral_txtGeneralNotes, this);
    // Always shown, so the scrollbar's width is always part of the fixed width below. A bar that
    // appeared only when needed would narrow the text area.
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The printed notes break their lines where the box does: the box shows
    // the notes in their font at their line width, however wide the window.
    m_notes->setFont(NotesBox::font());
    // With, say, a document margin of 4, a frame of 1 and a scrollbar hint of 17, the width is
    // LineWidth + 8 + 2 + 17. That leaves a text area exactly LineWidth wide.
    m_notes->setFixedWidth(NotesBox::LineWidth + 2 * qCeil(m_notes->document()->documentMargin()) +
                           2 * m_notes->frameWidth() + m_notes->verticalScrollBar()->sizeHint().width());
    // Tab moves the focus on instead of typing a tab, so the notes keep their place in the tab
    // chain.
    m_notes->setTabChangesFocus(true);
}

void NotesScreen::reload()
{
    m_fields.reload();
}
