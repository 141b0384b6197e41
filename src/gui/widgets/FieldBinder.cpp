/*
 * Binds each control to its field through two connections. A value signal writes the field
 * whenever the shown value changes, from code as well. A signal only the user raises (textEdited,
 * valueEdited, clicked) marks the return changed. bind() names the control, records it in m_bound
 * and runs the screen's preparer. reload() writes the record's values into the controls under
 * signal blockers, so nothing is written back or marked. copy() and copyChoice() mark the return
 * themselves, because setText and setChecked raise no user signal.
 */
#include "gui/widgets/FieldBinder.h"

#include "engine/TextRules.h"
#include "gui/widgets/LimitedPlainTextEdit.h"
#include "gui/widgets/MaskedEdit.h"
#include "gui/widgets/QuoteToApostrophe.h"
#include "model/ClientReturn.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

FieldBinder::FieldBinder(ClientReturn& clientReturn, Prepare prepare)
    : m_return(clientReturn), m_prepare(std::move(prepare))
{
}

QLineEdit* FieldBinder::text(Field field, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(fieldDef(field).limit);
    applyQuoteToApostrophe(edit);
    // The return is the connections' context object, so Qt drops them when the return is
    // destroyed.
    ClientReturn* r = &m_return;
    QObject::connect(edit, &QLineEdit::textChanged, r,
                     [r, field](const QString& text) { r->fields().setText(field, text); });
    // Typing, pasting, cutting and undoing, by keyboard, menu or mouse.
    QObject::connect(edit, &QLineEdit::textEdited, r, &ClientReturn::MarkChanged);
    bind(field, edit);
    return edit;
}

MaskedEdit* FieldBinder::masked(Field field, QWidget* parent)
{
    auto* edit = new MaskedEdit(fieldDef(field).mask, parent);
    ClientReturn* r = &m_return;
    QObject::connect(edit, &MaskedEdit::valueChanged, r,
                     [r, field](const QString& value) { r->fields().setText(field, value); });
    QObject::connect(edit, &MaskedEdit::valueEdited, r, &ClientReturn::MarkChanged);
    bind(field, edit);
    return edit;
}

QCheckBox* FieldBinder::check(Field field, const QString& label, QWidget* parent)
{
    auto* box = new QCheckBox(label, parent);
    ClientReturn* r = &m_return;
    // A box a program unchecks (the other of a pair) is written as well.
    QObject::connect(box, &QCheckBox::toggled, r,
                     [r, field](bool checked) { r->fields().setCheck(field, checked ? 1 : 0); });
    // clicked comes from the user or from click(), never from setChecked, so reload() and
    // copyChoice() do not mark through it.
    QObject::connect(box, &QCheckBox::clicked, r, &ClientReturn::MarkChanged);
    bind(field, box);
    return box;
}

QRadioButton* FieldBinder::option(Field field, const QString& label, QWidget* parent)
{
    auto* button = new QRadioButton(label, parent);
    ClientReturn* r = &m_return;
    QObject::connect(button, &QRadioButton::toggled, r,
                     [r, field](bool checked) { r->fields().setOption(field, checked); });
    QObject::connect(button, &QRadioButton::clicked, r, &ClientReturn::MarkChanged);
    bind(field, button);
    return button;
}

LimitedPlainTextEdit* FieldBinder::notes(Field field, QWidget* parent)
{
    auto* edit = new LimitedPlainTextEdit(fieldDef(field).limit, parent);
    applyQuoteToApostrophe(edit);
    ClientReturn* r = &m_return;
    // The notes have no user-only signal: each textChanged both writes the field and marks the
    // return, and only reload()'s blocker keeps a load from marking.
    QObject::connect(edit, &QPlainTextEdit::textChanged, r, [r, edit, field] {
        r->fields().setText(field, edit->storedText());
        r->MarkChanged();
    });
    bind(field, edit);
    return edit;
}

void FieldBinder::bind(Field field, QWidget* control)
{
    control->setObjectName(QString(fieldDef(field).name));
    // widget() searches this list in order, so only the first binding of a field is ever found.
    m_bound.emplace_back(field, control);
    // The preparer runs after the object name is set.
    if (m_prepare)
        m_prepare(field, control);
}

QWidget* FieldBinder::widget(Field field) const
{
    for (const auto& [bound, control] : m_bound) {
        if (bound == field)
            return control;
    }
    return nullptr;
}

void FieldBinder::reload()
{
    const ReturnFields& fields = m_return.fields();
    for (const auto& [field, control] : m_bound) {
        // While blocked, neither the write-back lambdas nor MarkChanged run; the record already
        // holds the value being shown.
        const QSignalBlocker quiet(control);
        // A masked edit is a line edit: the more special type comes first.
        if (auto* masked = qobject_cast<MaskedEdit*>(control))
            masked->setValue(fields.text(field));
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(fields.text(field));
        else if (auto* notes = qobject_cast<LimitedPlainTextEdit*>(control))
            notes->setStoredText(fields.text(field));
        else if (auto* box = qobject_cast<QCheckBox*>(control))
            box->setChecked(fields.check(field) != 0);
        else if (auto* button = qobject_cast<QRadioButton*>(control))
            setOption(button, fields.option(field));
    }
}

void FieldBinder::setOption(QRadioButton* button, bool set)
{
    // The set button of an exclusive pair refuses to be cleared: the pair
    // lets go while the button is set.
    QButtonGroup* group = button->group();
    const bool exclusive = group ? group->exclusive() : button->autoExclusive();
    if (group)
        group->setExclusive(false);
    else
        button->setAutoExclusive(false);
    // For example, clearing the set button of an exclusive group: exclusivity is off, so the clear
    // takes effect and leaves both buttons unset once exclusivity is restored.
    button->setChecked(set);
    if (group)
        group->setExclusive(exclusive);
    else
        button->setAutoExclusive(exclusive);
}

void FieldBinder::setText(Field field, const QString& text)
{
    QWidget* control = widget(field);
    if (auto* masked = qobject_cast<MaskedEdit*>(control)) {
        // A text that does not fit the mask is dropped without a message.
        if (Masks::fits(masked->mask(), text))
            masked->setValue(text);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // A copied text obeys the rules of a typed one.
        edit->setText(enteredText(text).left(fieldDef(field).limit));
    } else {
        // Q_ASSERT_X stops only debug builds; otherwise a text for another kind of control is
        // ignored.
        Q_ASSERT_X(false, "FieldBinder", "a text goes into a text field");
    }
}

void FieldBinder::copy(Field field, const QString& text)
{
    setText(field, text);
    // The value itself reaches the record through the control's change signal; marking is the only
    // step done here.
    m_return.MarkChanged();
}

void FieldBinder::copyChoice(Field field, bool set)
{
    QWidget* control = widget(field);
    if (auto* button = qobject_cast<QRadioButton*>(control))
        setOption(button, set);
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setChecked(set);
    // The return is marked even when the control is neither kind or already showed the value.
    m_return.MarkChanged();
}

void FieldBinder::follow(Field field, const QString& text)
{
    // The record is still written through the control's change signal.
    setText(field, text);
}
