#pragma once

#include "gui/widgets/FieldBinder.h"
#include "model/FieldTable.h"

#include <QWidget>

class ClientReturn;
class Interaction;
class PreparerProfile;
class QLabel;
class QPushButton;
class QScrollArea;
class SheetView;
class TaxEngine;

// Page 2 of the return (frmPage2): the business name and identification
// repeated from page 1, the statement of personal property and computation
// of tax, the refund question, the signature block and the paid preparer
// block. Every control is bound to its field of the record; the computation
// grid forwards each accepted change to the tax engine and shows the result.
class Page2Screen : public QWidget {
    Q_OBJECT

public:
    Page2Screen(ClientReturn& clientReturn, TaxEngine& engine, const PreparerProfile& profile, Interaction& ui,
                QWidget* parent = nullptr);
    ~Page2Screen() override;

    // Shows the record's values again (after a new return or a read).
    void reload();
    // The business name and identification number from page 1: called each
    // time the page is shown. The name replaces whatever was typed here.
    void refreshFromPage1();
    void focusFirstField();
    void scrollToTop();

    // "Get Preparer's Information": the firm's details from the profile.
    void copyPreparerInformation();

Q_SIGNALS:
    // Enter in the last field of the page: the Schedules tab comes next.
    void leftLastField();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPanel();
    QWidget* buildHeader();
    QWidget* buildGrid();
    QWidget* buildRefundQuestion();
    QWidget* buildSignatureBlock();
    QWidget* buildPreparerBlock();

    // The width and entry rules of each field as it is made.
    void applyRules(Field field, QWidget* control);
    void orderTabs();
    void applyEntryRules();
    template <typename Control> Control* control(Field field) const { return m_fields.control<Control>(field); }

    void chooseOption(Field chosen);
    void showIdentification();
    void onCellChanged(int row, int column, const QString& newText);
    void onGridFocusEntered();
    void onGridFocusLeft();
    void onResetDone();
    void leaveLastField();

    ClientReturn& m_return;
    TaxEngine& m_engine;
    const PreparerProfile& m_profile;
    Interaction& m_ui;

    QScrollArea* m_area = nullptr;
    QLabel* m_identification = nullptr;
    SheetView* m_grid = nullptr;
    QPushButton* m_getPreparer = nullptr;
    FieldBinder m_fields;
};
