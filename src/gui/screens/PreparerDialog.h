#pragma once

#include "io/PreparerProfile.h"
#include "model/Mask.h"

#include <QDialog>
#include <array>

class Interaction;
class MaskedEdit;
class QGridLayout;
class QLineEdit;
class SettingsFile;

// "Preparer's Information" (frmPreparer): edits the preparer profile in
// place. Its fields are the profile: every edit reaches the profile at once,
// so the clock, the letters and "Get Preparer's Information" read what the
// dialog shows, saved or not. Modeless, without a close box, hidden rather
// than destroyed; it closes through Save or Cancel.
class PreparerDialog : public QDialog {
    Q_OBJECT

public:
    PreparerDialog(PreparerProfile& profile, SettingsFile& settings, Interaction& ui, QWidget* parent = nullptr);

    // Reads the stored profile again, fills an empty PTIN from the FEIN or the
    // SSN, and shows the dialog, modeless.
    void open() override;
    // Writes the ten items to the settings file and hides the dialog; a
    // failed save is told first (the profile keeps the edits for the run).
    void save();
    // Hides the dialog and reads the stored profile again: edits of items
    // with a stored value are undone.
    void cancel();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addRow(const QString& caption, QWidget* control, bool shown = true);
    QLineEdit* field(PreparerProfile::Item item) const;
    QLineEdit* addTextField(PreparerProfile::Item item, const QString& name);
    MaskedEdit* addMaskedField(PreparerProfile::Item item, Mask mask, const QString& name);
    void showProfile();
    void fillPtin();
    void showRate();

    PreparerProfile& m_profile;
    SettingsFile& m_settings;
    Interaction& m_ui;
    QGridLayout* m_rows;
    // The fields by profile item; a masked item's field is its MaskedEdit.
    std::array<QLineEdit*, PreparerProfile::ItemCount> m_fields{};
};
