#pragma once

#include "model/FieldTable.h"

#include <QObject>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class ClientReturn;
class LimitedPlainTextEdit;
class MaskedEdit;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// Binds a screen's controls to fields of the record. Each control it makes
// bears its field's name, holds no more than the field and writes every
// value it shows into the record at once.
//
// The return is marked changed by one rule: every change the preparer makes
// to a bound control (typing, pasting, cutting, a masked field's digits, a
// check, an option) and every value the program copies into one at the
// preparer's command (copy()) marks it; reload() and follow() never do.
class FieldBinder {
public:
    // What a screen does to each control as it is made: its width, its entry
    // rules, its place in the tab order.
    using Prepare = std::function<void(Field field, QWidget* control)>;

    explicit FieldBinder(ClientReturn& clientReturn, Prepare prepare = {});

    // A one-line text; a typed or pasted double quote becomes an apostrophe.
    QLineEdit* text(Field field, QWidget* parent = nullptr);
    MaskedEdit* masked(Field field, QWidget* parent = nullptr);
    QCheckBox* check(Field field, const QString& label, QWidget* parent = nullptr);
    // Its button group or its own exclusivity decides what else it unsets.
    QRadioButton* option(Field field, const QString& label, QWidget* parent = nullptr);
    // Multi-line notes, stored with CR LF line breaks; quotes as in text().
    LimitedPlainTextEdit* notes(Field field, QWidget* parent = nullptr);

    // The control bound to the field, or null when none of that type is.
    template <typename Control> Control* control(Field field) const { return qobject_cast<Control*>(widget(field)); }

    // Shows the record's values without reporting them as changes. Option
    // buttons let go of each other while they load, so that neither of a
    // pair need be set.
    void reload();

    // Copies a value into the field at the preparer's command ("Get
    // Preparer's Information", "Copy Address"), as the field would take it
    // typed: a text without double quotes and cut to the field's limit; a
    // masked text only when it fits the mask, else the field keeps its value.
    // The return is marked changed.
    void copy(Field field, const QString& text);
    // Sets or clears a check box or an option button at the preparer's
    // command, its pair let go. The return is marked changed.
    void copyChoice(Field field, bool set);
    // A text the program keeps in step with another field (page 2's business
    // name with page 1's): written as copy() writes it, without marking.
    void follow(Field field, const QString& text);

private:
    QWidget* widget(Field field) const;
    void bind(Field field, QWidget* control);
    void setText(Field field, const QString& text);
    void setOption(QRadioButton* button, bool set);

    ClientReturn& m_return;
    Prepare m_prepare;
    std::vector<std::pair<Field, QWidget*>> m_bound;
};
