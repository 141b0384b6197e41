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

    // Opens on the selection's font as the letter names it (a font this
    // system lacks is listed under its own name and shown with the face that
    // stands in for it), its whole-number size, each style the whole
    // selection has ticked, and its colour.
    void setSelectionFormat(const QTextCharFormat& format, bool bold, bool italic, bool underline, bool strike);
    // What the user changed since the dialog opened, for the selection: a
    // property left as it opened is not in the format, so accepting without
    // a change changes nothing.
    QTextCharFormat chosenFormat() const;

private:
    // What the controls show.
    struct Choice {
        QString family;
        QString size;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        QColor colour;
    };
    Choice shownChoice() const;
    void selectFamily(const QString& family);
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
    QLabel* m_standIn;
    QColor m_colour = Qt::black;
    Choice m_opened;
};
