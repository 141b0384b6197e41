#include "gui/screens/NotesScreen.h"

#include "engine/NotesBox.h"
#include "gui/widgets/ChangeWatch.h"
#include "gui/widgets/EntryRules.h"
#include "gui/widgets/LimitedPlainTextEdit.h"
#include "gui/widgets/MaskedEdit.h"
#include "gui/widgets/QuoteToApostrophe.h"
#include "model/ClientReturn.h"
#include "model/Clock.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QtMath>

namespace {

const QString TodayFormat = QStringLiteral("MM/dd/yyyy");

QString objectNameOf(Field field)
{
    return QString(fieldDef(field).name);
}

} // namespace

NotesScreen::NotesScreen(ClientReturn& clientReturn, const Clock& clock, QWidget* parent)
    : QWidget(parent), m_return(clientReturn), m_clock(clock)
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

    const struct {
        Field field;
        const char* label;
        const char* button;
    } dates[] = {
        {Field::NoteGeneral_mskDateReturnCompleted, "Date return completed:", "cmdTodayReturnCompleted"},
        {Field::NoteGeneral_mskDateReturnFiled, "Date return filed:", "cmdTodayReturnFiled"},
        {Field::NoteGeneral_mskDateOfExtensionRequest, "Date of extension request:", "cmdTodayExtensionRequest"},
    };
    int row = 1;
    QList<QWidget*> buttons;
    for (const auto& d : dates) {
        MaskedEdit* date = addDate(d.field);
        QWidget* today = todayButton(date);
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
    for (const auto& [field, date] : m_dates)
        order.append(date);
    order += QList<QWidget*>{m_notes} + buttons;
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);

    new ChangeWatch(this, m_return);
    connect(&m_return, &ClientReturn::resetDone, this, &NotesScreen::reload);
    connect(&m_return, &ClientReturn::fieldsReplaced, this, &NotesScreen::reload);
    reload();
}

MaskedEdit* NotesScreen::addDate(Field field)
{
    auto* date = new MaskedEdit(fieldDef(field).mask, this);
    date->setObjectName(objectNameOf(field));
    date->setFixedWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    applyEnterAsTab(date);
    applyFocusHighlight(date);
    // Dates are the preparer's own: any digits the mask takes are kept.
    connect(date, &MaskedEdit::valueChanged, this, [this, field](const QString& value) {
        m_return.fields().setText(field, value);
        m_return.MarkChanged();
    });
    m_dates.emplace_back(field, date);
    return date;
}

QWidget* NotesScreen::todayButton(MaskedEdit* date)
{
    auto* button = new QPushButton(QStringLiteral("<-Today"), this);
    connect(button, &QPushButton::clicked, this, [this, date] {
        date->clearValue();
        date->setValue(m_clock.today().toString(TodayFormat));
    });
    return button;
}

void NotesScreen::createNotes()
{
    const Field field = Field::NoteGeneral_txtGeneralNotes;
    m_notes = new LimitedPlainTextEdit(fieldDef(field).limit, this);
    m_notes->setObjectName(objectNameOf(field));
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The printed notes break their lines where the box does: the box shows
    // the notes in their font at their line width, however wide the window.
    m_notes->setFont(NotesBox::font());
    m_notes->setFixedWidth(NotesBox::LineWidth + 2 * qCeil(m_notes->document()->documentMargin()) +
                           2 * m_notes->frameWidth() + m_notes->verticalScrollBar()->sizeHint().width());
    m_notes->setTabChangesFocus(true);
    applyQuoteToApostrophe(m_notes);
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this, field] {
        m_return.fields().setText(field, m_notes->storedText());
        m_return.MarkChanged();
    });
}

void NotesScreen::reload()
{
    const ReturnFields& fields = m_return.fields();
    for (const auto& [field, date] : m_dates) {
        const QSignalBlocker quiet(date);
        date->setValue(fields.text(field));
    }
    const QSignalBlocker quiet(m_notes);
    m_notes->setStoredText(fields.text(Field::NoteGeneral_txtGeneralNotes));
}

void NotesScreen::focusFirstField()
{
    m_dates.front().second->setFocus(Qt::OtherFocusReason);
}
