#pragma once

#include "gui/widgets/FieldBinder.h"
#include "model/FieldTable.h"

#include <QWidget>

#include <vector>

class ClientReturn;
class Interaction;
class PreparerProfile;
class QPushButton;
class QScrollArea;
class SheetView;

// The extension request (frmExtension): the worksheet of the payment due, the
// taxpayer's identification and mailing address, the signature and paid
// preparer blocks and the power-of-attorney mark, on a panel that scrolls.
// Every control is bound to its field of the record; reload() shows the
// record again.
class ExtensionScreen : public QWidget {
    Q_OBJECT

public:
    ExtensionScreen(ClientReturn& clientReturn, const PreparerProfile& profile, Interaction& ui,
                    QWidget* parent = nullptr);
    ~ExtensionScreen() override;

    void reload();
    void scrollToTop();

    // "Copy Address From Page 1".
    void copyFromPage1();
    // "Get Preparer's Information".
    void copyPreparerInformation();

private:
    QWidget* buildWorksheet();
    QWidget* buildInstructions();
    QWidget* buildReturnChoice();
    QWidget* buildIdentification();
    QWidget* buildAddress();
    QWidget* buildSignatureBlock();
    QWidget* buildPreparerBlock();

    // The width, entry rules and tab stop of each field as it is made.
    void applyRules(Field field, QWidget* control);
    template <typename Control> Control* control(Field field) const { return m_fields.control<Control>(field); }

    void chooseReturn(Field chosen);
    void onWorksheetFocusEntered();

    ClientReturn& m_return;
    const PreparerProfile& m_profile;
    QScrollArea* m_area = nullptr;
    QWidget* m_panel = nullptr;
    SheetView* m_worksheet = nullptr;
    QPushButton* m_copyAddress = nullptr;
    QPushButton* m_getPreparer = nullptr;
    std::vector<QWidget*> m_tabOrder;
    FieldBinder m_fields;
};
