/*
 * Edits a text character format. setSelectionFormat loads a format into the controls and records
 * what they then show as m_opened. Every later edit redraws the sample through updateSample.
 * chosenFormat compares the controls with m_opened and returns only the properties that changed.
 * The size list and the size box are kept in step by two handlers, so setSelectionFormat must run
 * before the dialog is shown for the comparison to mean anything.
 */
#include "gui/screens/FontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The sizes offered in the list, 5 to 72 inclusive (68 rows); the box also takes sizes typed
// outside this range.
constexpr int SmallestSize = 5;
constexpr int LargestSize = 72;

// The colour is shown as the button's background; the minimum width keeps a button with no text
// visible.
void showSwatch(QPushButton* swatch, const QColor& colour)
{
    swatch->setStyleSheet(QStringLiteral("background-color: %1; min-width: 48px;").arg(colour.name()));
}

} // namespace

FontDialog::FontDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFont"));
    setWindowTitle(QStringLiteral("Font"));
    m_faces = new QListWidget;
    m_faces->setObjectName(QStringLiteral("lstFonts"));
    // Sorted case-insensitively, matching the case-insensitive search selectFamily uses to insert
    // a missing face in its place.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    m_faces->addItems(families);
    m_sizes = new QListWidget;
    m_sizes->setObjectName(QStringLiteral("lstSizes"));
    for (int size = SmallestSize; size <= LargestSize; ++size)
        m_sizes->addItem(QString::number(size));
    m_sizeBox = new QLineEdit;
    m_sizeBox->setObjectName(QStringLiteral("txtSize"));

    m_bold = new QCheckBox(QStringLiteral("Bold"));
    m_italic = new QCheckBox(QStringLiteral("Italic"));
    m_underline = new QCheckBox(QStringLiteral("Underline"));
    m_strike = new QCheckBox(QStringLiteral("Strikethru"));
    auto* appearance = new QGroupBox(QStringLiteral("Appearance"));
    auto* styles = new QVBoxLayout(appearance);
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strike}) {
        styles->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &FontDialog::updateSample);
    }
    auto* colourFrame = new QGroupBox(QStringLiteral("Color"));
    m_swatch = new QPushButton;
    m_swatch->setObjectName(QStringLiteral("picColor"));
    showSwatch(m_swatch, m_colour);
    (new QVBoxLayout(colourFrame))->addWidget(m_swatch);
    connect(m_swatch, &QPushButton::clicked, this, &FontDialog::chooseColour);

    m_sample = new QLabel(QStringLiteral("Sample Text"));
    m_sample->setObjectName(QStringLiteral("lblSample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(60);
    m_standIn = new QLabel;
    m_standIn->setObjectName(QStringLiteral("lblStandIn"));
    m_standIn->setAlignment(Qt::AlignCenter);
    m_standIn->setWordWrap(true);

    auto* accept = new QPushButton(QStringLiteral("Accept"));
    accept->setObjectName(QStringLiteral("cmdAccept"));
    accept->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Font Face")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Size")), 0, 1);
    grid->addWidget(m_faces, 1, 0, 3, 1);
    grid->addWidget(m_sizeBox, 1, 1);
    grid->addWidget(m_sizes, 2, 1, 2, 1);
    grid->addWidget(appearance, 1, 2);
    grid->addWidget(colourFrame, 2, 2);
    grid->addWidget(m_sample, 4, 0, 1, 3);
    grid->addWidget(m_standIn, 5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 6, 0, 1, 3);

    connect(m_faces, &QListWidget::currentRowChanged, this, &FontDialog::updateSample);
    // List to box: writes only when the text differs, which ends the round trip with the box
    // handler after one pass.
    connect(m_sizes, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        if (m_sizeBox->text() != size)
            m_sizeBox->setText(size);
    });
    // Box to list: trimmed text that exactly matches a row selects it; a size with no row, such as
    // "100", leaves the list as it was but still redraws the sample.
    connect(m_sizeBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        const auto found = m_sizes->findItems(text.trimmed(), Qt::MatchExactly);
        if (!found.isEmpty())
            m_sizes->setCurrentItem(found.first());
        updateSample();
    });
    resize(520, 380);
}

// The style flags come from the arguments, not from the format. A missing family or size falls
// back to the dialog's own font, and a format with no foreground brush shows black.
void FontDialog::setSelectionFormat(const QTextCharFormat& format, bool bold, bool italic, bool underline, bool strike)
{
    const QStringList families = format.fontFamilies().toStringList();
    selectFamily(families.isEmpty() ? font().family() : families.first());
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : font().pointSizeF();
    // Truncated: a 10.5 point format shows "10". Because m_opened also records "10", chosenFormat
    // leaves the size out unless it is edited, so the 10.5 is not lost.
    m_sizeBox->setText(QString::number(static_cast<int>(size)));
    m_bold->setChecked(bold);
    m_italic->setChecked(italic);
    m_underline->setChecked(underline);
    m_strike->setChecked(strike);
    m_colour = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
    showSwatch(m_swatch, m_colour);
    // Captured after every control is set, so chosenFormat returns an empty format until something
    // is changed.
    m_opened = shownChoice();
    updateSample();
}

void FontDialog::selectFamily(const QString& family)
{
    // MatchFixedString is a case-insensitive whole-string match.
    const auto found = m_faces->findItems(family, Qt::MatchFixedString);
    if (!found.isEmpty()) {
        m_faces->setCurrentItem(found.first());
        return;
    }
    // A font the letter names but this system lacks ("Arial" where
    // fontconfig stands in for it) keeps its name, in its alphabetical place.
    int row = 0;
    // Stops at the first row not less than the name: with "Cantarell" and "DejaVu Sans" listed,
    // "Arial" goes in at row 0.
    while (row < m_faces->count() && m_faces->item(row)->text().compare(family, Qt::CaseInsensitive) < 0)
        ++row;
    m_faces->insertItem(row, family);
    m_faces->setCurrentRow(row);
}

// Family is empty when no row is current; size is the trimmed text, not yet parsed.
FontDialog::Choice FontDialog::shownChoice() const
{
    Choice choice;
    if (m_faces->currentItem())
        choice.family = m_faces->currentItem()->text();
    choice.size = m_sizeBox->text().trimmed();
    choice.bold = m_bold->isChecked();
    choice.italic = m_italic->isChecked();
    choice.underline = m_underline->isChecked();
    choice.strike = m_strike->isChecked();
    choice.colour = m_colour;
    return choice;
}

// The size is set only when it parses and lies in 1 to 1638, so "abc" or "0" leaves it out. Bold
// maps to weight Bold or Normal.
QTextCharFormat FontDialog::chosenFormat() const
{
    const Choice shown = shownChoice();
    QTextCharFormat f;
    if (shown.family != m_opened.family && !shown.family.isEmpty())
        f.setFontFamilies({shown.family});
    bool ok = false;
    const double size = shown.size.toDouble(&ok);
    if (shown.size != m_opened.size && ok && size >= 1 && size <= 1638)
        f.setFontPointSize(size);
    if (shown.bold != m_opened.bold)
        f.setFontWeight(shown.bold ? QFont::Bold : QFont::Normal);
    if (shown.italic != m_opened.italic)
        f.setFontItalic(shown.italic);
    if (shown.underline != m_opened.underline)
        f.setFontUnderline(shown.underline);
    if (shown.strike != m_opened.strike)
        f.setFontStrikeOut(shown.strike);
    if (shown.colour != m_opened.colour)
        f.setForeground(shown.colour);
    return f;
}

void FontDialog::updateSample()
{
    const Choice shown = shownChoice();
    // Starts from the label's current font, so an unparsable size keeps the last valid size shown.
    QFont font = m_sample->font();
    if (!shown.family.isEmpty())
        font.setFamilies({shown.family});
    bool ok = false;
    const double size = shown.size.toDouble(&ok);
    if (ok && size >= 1 && size <= 1638)
        font.setPointSizeF(size);
    font.setBold(shown.bold);
    font.setItalic(shown.italic);
    font.setUnderline(shown.underline);
    font.setStrikeOut(shown.strike);
    m_sample->setFont(font);
    // The colour goes through the style sheet, because QFont carries none.
    m_sample->setStyleSheet(QStringLiteral("color: %1;").arg(m_colour.name()));
    // The sample is drawn, and the letter printed, in the face that stands
    // in for a font this system lacks: say which.
    const QString drawnWith = QFontInfo(font).family();
    m_standIn->setText(shown.family.isEmpty() || drawnWith.compare(shown.family, Qt::CaseInsensitive) == 0
                           ? QString()
                           : shown.family + QStringLiteral(" is not installed: shown and printed with ") + drawnWith +
                                 QLatin1Char('.'));
}

void FontDialog::chooseColour()
{
    const QColor chosen = QColorDialog::getColor(m_colour, this);
    // QColorDialog returns an invalid colour when cancelled; the previous colour stays.
    if (!chosen.isValid())
        return;
    m_colour = chosen;
    showSwatch(m_swatch, m_colour);
    updateSample();
}
