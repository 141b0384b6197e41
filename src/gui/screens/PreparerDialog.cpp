/*
 * Builds a grid with one field per preparer profile item and ties each field to the profile, so
 * every edit is written to the profile as it is typed. open reloads the profile from the settings
 * file, fills the PTIN, copies the profile into the fields with showProfile and shows the dialog.
 * Save writes the profile and hides the dialog, while Cancel and Escape hide it and reload the
 * stored profile. The hourly rate is a plain line edit watched by the dialog's event filter, which
 * switches between the typed and the formatted rate as focus comes and goes, and turns Enter into
 * several Tabs.
 */
#include "gui/screens/PreparerDialog.h"

#include "document/SettingsMessages.h"
#include "engine/RateFormat.h"
#include "gui/widgets/EntryRules.h"
#include "gui/widgets/MaskedEdit.h"
#include "gui/widgets/QuoteToApostrophe.h"
#include "io/SettingsFile.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Vertical gap between the grid's rows, in pixels.
constexpr int RowSpacing = 10;
// Room a field keeps around its text, in pixels.
constexpr int FieldPadding = 16;
// Enter in the hourly rate skips this many fields (past the buttons).
constexpr int RateEnterSteps = 3;

// Sends a Tab key press straight to the widget, so Qt's own focus chain moves focus as a typed Tab
// would; sendEvent delivers it before returning.
void pressTab(QWidget* from)
{
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QCoreApplication::sendEvent(from, &tab);
}

} // namespace

// A title hint with CustomizeWindowHint and no close hint gives a title bar without a close box;
// m_rows is unparented until it is added to the layout below.
PreparerDialog::PreparerDialog(PreparerProfile& profile, SettingsFile& settings, Interaction& ui, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_profile(profile),
      m_settings(settings), m_ui(ui), m_rows(new QGridLayout)
{
    setObjectName(QStringLiteral("frmPreparer"));
    setWindowTitle(QStringLiteral("Preparer's Information"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(m_rows);

    const QString captions[] = {QStringLiteral("Preparer's Name:"), QStringLiteral("Company Name:"),
                                QStringLiteral("Company Address:"), QStringLiteral("Company Address:  "),
                                QStringLiteral("City, State and Zip:")};
    // Casts 0 to 4 to Item, so the first five items must be the text items in caption order; the
    // object names carry the same index.
    for (int i = 0; i < 5; ++i) {
        const auto item = static_cast<PreparerProfile::Item>(i);
        addRow(captions[i], addTextField(item, QStringLiteral("txtSetup(%1)").arg(i)));
    }
    addRow(QStringLiteral("Phone:"),
           addMaskedField(PreparerProfile::Phone, Mask::Phone, QStringLiteral("mskPreparerPhone")));
    auto* hint = new QLabel(QStringLiteral("(nnn) nnn-nnnn <-- Phone Number Format"));
    hint->setObjectName(QStringLiteral("lblPhoneFormat"));
    hint->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // rowCount is the next free row, so the hint sits alone in column 1 under the phone field; its
    // fixed vertical policy keeps it out of the height the expanding captions share.
    m_rows->addWidget(hint, m_rows->rowCount(), 1);
    addRow(QStringLiteral("FEIN, SSN or PTIN"), addTextField(PreparerProfile::Ptin, QStringLiteral("txtPreparerPTIN")));
    // A plain text field despite its object name; showRate and the event filter give it its
    // format.
    addRow(QStringLiteral("Hourly Rate:"), addTextField(PreparerProfile::HourlyRate, QStringLiteral("mskHourlyRate")));
    // Loaded, saved and copied to the returns, but never shown.
    addRow(QStringLiteral("SSN"), addMaskedField(PreparerProfile::Ssn, Mask::Ssn, QStringLiteral("mskPreparerSSN")),
           false);
    addRow(QStringLiteral("FEIN"), addMaskedField(PreparerProfile::Fein, Mask::Fein, QStringLiteral("mskPreparerFEIN")),
           false);
    m_rows->setColumnStretch(1, 1);
    m_rows->setVerticalSpacing(RowSpacing);
    // The short entries need no more room than they hold.
    for (const auto item : {PreparerProfile::Phone, PreparerProfile::Ptin, PreparerProfile::HourlyRate}) {
        QLineEdit* edit = field(item);
        // Sized from a sample phone text plus FieldPadding, so the three short fields share one
        // maximum width.
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("(000) 000-00000")) + FieldPadding);
    }

    auto* save = new QPushButton(QStringLiteral("Save"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    save->setObjectName(QStringLiteral("cmdSave"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // With auto-default off and no default button, Enter pressed in a field clicks neither button.
    for (QPushButton* button : {save, cancel})
        button->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &PreparerDialog::save);
    connect(cancel, &QPushButton::clicked, this, &PreparerDialog::cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    setFixedSize(525, 450);
    // Called last because showProfile reads m_fields, which is only complete once every row has
    // been added.
    showProfile();
}

void PreparerDialog::addRow(const QString& caption, QWidget* control, bool shown)
{
    // Hidden rows still take a grid row and keep their field in m_fields, so their items are still
    // shown from and written to the profile.
    const int row = m_rows->rowCount();
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    if (shown) {
        // The shown rows share the dialog's height, each field in the
        // middle of its row.
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    } else {
        label->hide();
        control->hide();
    }
    m_rows->addWidget(label, row, 0);
    m_rows->addWidget(control, row, 1);
}

QLineEdit* PreparerDialog::field(PreparerProfile::Item item) const
{
    // Not range-checked: item must be below ItemCount, and the entry is null until its add
    // function has run.
    return m_fields[static_cast<size_t>(item)];
}

QLineEdit* PreparerDialog::addTextField(PreparerProfile::Item item, const QString& name)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    // No longer than the settings file gives back, so a saved text returns whole.
    edit->setMaxLength(item == PreparerProfile::Ptin ? Masks::PtinLength : SettingsFile::ReadLimit);
    applyQuoteToApostrophe(edit);
    applyFocusHighlight(edit);
    // textEdited fires only on the user's edits, not on setText, so showProfile and showRate never
    // write the formatted rate back into the profile.
    connect(edit, &QLineEdit::textEdited, this, [this, edit, item] { m_profile.setValue(item, edit->text()); });
    // The rate gets the dialog's filter instead of Enter-as-Tab, because its Enter skips
    // RateEnterSteps fields.
    if (item == PreparerProfile::HourlyRate)
        edit->installEventFilter(this);
    else
        applyEnterAsTab(edit);
    m_fields[static_cast<size_t>(item)] = edit;
    return edit;
}

MaskedEdit* PreparerDialog::addMaskedField(PreparerProfile::Item item, Mask mask, const QString& name)
{
    auto* edit = new MaskedEdit(mask);
    edit->setObjectName(name);
    applyFocusHighlight(edit);
    applyEnterAsTab(edit);
    connect(edit, &MaskedEdit::valueChanged, this,
            [this, item](const QString& value) { m_profile.setValue(item, value); });
    m_fields[static_cast<size_t>(item)] = edit;
    return edit;
}

void PreparerDialog::open()
{
    // Reloading first drops unsaved edits from an earlier opening that was closed without Cancel.
    m_profile.load(m_settings);
    fillPtin();
    showProfile();
    // show rather than QDialog::open keeps the dialog modeless; raise and activateWindow bring an
    // already visible dialog to the front.
    show();
    raise();
    activateWindow();
}

void PreparerDialog::fillPtin()
{
    // The result goes into the profile itself, not only the field, so a later Save stores it.
    m_profile.setValue(PreparerProfile::Ptin, Masks::preparerPtin(m_profile.value(PreparerProfile::Ptin),
                                                                  m_profile.value(PreparerProfile::Fein),
                                                                  m_profile.value(PreparerProfile::Ssn)));
}

void PreparerDialog::showProfile()
{
    for (int i = 0; i < PreparerProfile::ItemCount; ++i) {
        const auto item = static_cast<PreparerProfile::Item>(i);
        // Masked fields are tested first, since m_fields holds them as QLineEdit pointers too.
        if (auto* masked = qobject_cast<MaskedEdit*>(field(item)))
            masked->setValue(m_profile.value(item));
        else if (item == PreparerProfile::HourlyRate)
            showRate();
        else
            field(item)->setText(m_profile.value(item));
    }
}

void PreparerDialog::showRate()
{
    // The typed text while the preparer works in the field, its display
    // format otherwise.
    QLineEdit* rate = field(PreparerProfile::HourlyRate);
    const QString typed = m_profile.value(PreparerProfile::HourlyRate);
    rate->setText(rate->hasFocus() ? typed : formatHourlyRate(typed));
}

void PreparerDialog::save()
{
    // The dialog is hidden even when the save fails; the profile keeps the edits in memory.
    if (const std::optional<SettingsFailure> failure = m_profile.save(m_settings))
        tellSettingsFailure(m_ui, *failure, m_settings.path());
    hide();
}

void PreparerDialog::cancel()
{
    // Hidden before the reload so the fields refresh out of sight.
    hide();
    m_profile.load(m_settings);
    showProfile();
}

void PreparerDialog::reject()
{
    // Escape reaches reject; sending it through cancel makes it undo edits like the Cancel button,
    // and the dialog is only hidden.
    cancel();
}

bool PreparerDialog::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* rate = field(PreparerProfile::HourlyRate);
    if (watched != rate)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
    // Returning false lets the line edit handle the focus change itself; showRate reads hasFocus
    // to choose the text.
    case QEvent::FocusOut: showRate(); return false;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Each Tab is sent from whatever has focus after the previous one, falling back to the
        // rate; the hidden SSN and FEIN fields are not in the Tab chain, so the steps pass Save
        // and Cancel.
        for (int step = 0; step < RateEnterSteps; ++step)
            pressTab(focusWidget() ? focusWidget() : rate);
        // Returning true swallows the Enter, so the line edit and the dialog never see it.
        return true;
    }
    default: return false;
    }
}
