#include "gui/screens/FontDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int SmallestSize = 5;
constexpr int LargestSize = 72;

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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(accept);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 5, 0, 1, 3);

    connect(m_faces, &QListWidget::currentRowChanged, this, &FontDialog::updateSample);
    connect(m_sizes, &QListWidget::currentTextChanged, this, [this](const QString& size) {
        if (m_sizeBox->text() != size)
            m_sizeBox->setText(size);
    });
    connect(m_sizeBox, &QLineEdit::textChanged, this, [this](const QString& text) {
        const auto found = m_sizes->findItems(text.trimmed(), Qt::MatchExactly);
        if (!found.isEmpty())
            m_sizes->setCurrentItem(found.first());
        updateSample();
    });
    resize(520, 380);
}

void FontDialog::setSelectionFormat(const QTextCharFormat& format, bool bold, bool italic, bool underline, bool strike)
{
    const QStringList families = format.fontFamilies().toStringList();
    const QString family = families.isEmpty() ? font().family() : families.first();
    const auto found = m_faces->findItems(family, Qt::MatchFixedString);
    m_faces->setCurrentItem(found.isEmpty() ? nullptr : found.first());
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : font().pointSizeF();
    m_sizeBox->setText(QString::number(static_cast<int>(size)));
    m_bold->setChecked(bold);
    m_italic->setChecked(italic);
    m_underline->setChecked(underline);
    m_strike->setChecked(strike);
    m_colour = format.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : format.foreground().color();
    showSwatch(m_swatch, m_colour);
    updateSample();
}

QTextCharFormat FontDialog::chosenFormat() const
{
    QTextCharFormat f;
    if (m_faces->currentItem())
        f.setFontFamilies({m_faces->currentItem()->text()});
    bool ok = false;
    const double size = m_sizeBox->text().trimmed().toDouble(&ok);
    if (ok && size >= 1 && size <= 1638)
        f.setFontPointSize(size);
    f.setFontWeight(m_bold->isChecked() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(m_italic->isChecked());
    f.setFontUnderline(m_underline->isChecked());
    f.setFontStrikeOut(m_strike->isChecked());
    f.setForeground(m_colour);
    return f;
}

void FontDialog::updateSample()
{
    const QTextCharFormat f = chosenFormat();
    QFont font = m_sample->font();
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        font.setFamilies(families);
    if (f.fontPointSize() > 0)
        font.setPointSizeF(f.fontPointSize());
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strike->isChecked());
    m_sample->setFont(font);
    m_sample->setStyleSheet(QStringLiteral("color: %1;").arg(m_colour.name()));
}

void FontDialog::chooseColour()
{
    const QColor chosen = QColorDialog::getColor(m_colour, this);
    if (!chosen.isValid())
        return;
    m_colour = chosen;
    showSwatch(m_swatch, m_colour);
    updateSample();
}
