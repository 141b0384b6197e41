#pragma once

#include "gui/widgets/FieldBinder.h"
#include "model/FieldTable.h"

#include <QWidget>
#include <vector>

class ClientReturn;
class QCheckBox;
class QLayout;
class QScrollArea;

// Page 1 of the return: identification, return marks, business and mailing
// addresses and questions A to E, on a panel that scrolls. A view of the
// record's page 1 fields: every edit goes into the record at once, and
// reload() shows the record again (after a new return or a read).
class Page1Screen : public QWidget {
    Q_OBJECT

public:
    explicit Page1Screen(ClientReturn& clientReturn, QWidget* parent = nullptr);

    // Shows the record's page 1 fields again.
    void reload();
    // Moves the panel back to its top left.
    void scrollToTop();
    // The focus to the taxpayer identification number.
    void focusFirstField();

Q_SIGNALS:
    // Enter was pressed in the page's last field (question E, "No"); the
    // page is back at its top and the entry goes on on page 2.
    void leftLastField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFields();
    // The width, entry rules and tab stop of each field as it is made.
    void applyRules(Field field, QWidget* control);
    void makeExclusive(Field one, Field other);

    QLayout* headerSection();
    QLayout* identificationSection();
    QLayout* addressSection();
    QLayout* questionsSection();

    template <typename Control> Control* control(Field field) const { return m_fields.control<Control>(field); }

    void showNewReturn();

    ClientReturn& m_return;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_panel = nullptr;
    QCheckBox* m_lastField = nullptr;
    std::vector<QWidget*> m_tabOrder;
    FieldBinder m_fields;
};
