#pragma once

#include <QDialog>

class Interaction;
class QLineEdit;
struct LetterValues;

// Page Setup: the current letter's four margins in inches. OK accepts them
// only when each is a number of at least 0 and they leave at least an inch of
// line and of page height; otherwise it names the box and keeps the dialog
// open with the focus in that box.
class MarginsDialog : public QDialog {
    Q_OBJECT

public:
    MarginsDialog(Interaction& ui, QWidget* parent = nullptr);

    // Shows `letter`'s margins.
    void setMargins(const LetterValues& letter);
    // The accepted margins, into `letter`.
    void takeMargins(LetterValues& letter) const;

    QLineEdit* box(int index) const { return m_boxes[index]; }

    void accept() override;

private:
    Interaction& m_ui;
    QLineEdit* m_boxes[4];
    float m_values[4] = {};
};
