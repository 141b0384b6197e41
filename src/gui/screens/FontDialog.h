#pragma once

#include <QDialog>
#include <QTextCharFormat>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The Font dialog: face, size, bold, italic, underline, strikethru and
// colour for the selection, shown on a sample before they are accepted.
class FontDialog : public QDialog {
    Q_OBJECT

public:
    explicit FontDialog(QWidget* parent = nullptr);

    // Opens on the selection's font and whole-number size, with each style the
    // whole selection has ticked.
    void setSelectionFormat(const QTextCharFormat& format, bool bold, bool italic, bool underline, bool strike);
    // The sample's font and colour, for the selection.
    QTextCharFormat chosenFormat() const;

private:
    void updateSample();
    void chooseColour();

    QListWidget* m_faces;
    QListWidget* m_sizes;
    QLineEdit* m_sizeBox;
    QCheckBox* m_bold;
    QCheckBox* m_italic;
    QCheckBox* m_underline;
    QCheckBox* m_strike;
    QPushButton* m_swatch;
    QLabel* m_sample;
    QColor m_colour = Qt::black;
};
