/*
 * Builds the Page Setup dialog with four margin boxes and checks them on OK. setMargins fills the
 * boxes from a letter through TemplateFile::marginText. accept parses the boxes in left, right,
 * top, bottom order into m_values and stops at the first bad one, telling the preparer through
 * Interaction. Only when all four pass does QDialog::accept close the dialog. takeMargins copies
 * m_values as they stand, so it gives checked values only after an accepted OK; after a refused
 * OK, the boxes before the bad one have already been stored.
 */
#include "gui/screens/MarginsDialog.h"

#include "io/TemplateFile.h"
#include "model/Interaction.h"
#include "model/ReturnFields.h"
#include "print/LetterLayout.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// All three tables follow the order of m_boxes and m_values: 0 left, 1 right, 2 top, 3 bottom. The
// pair checks in accept at indices 1 and 3 rely on this order.
constexpr const char* BoxNames[] = {"txtLeft", "txtRight", "txtTop", "txtBottom"};
constexpr const char* Labels[] = {"Left", "Right", "Top", "Bottom"};
constexpr const char* Words[] = {"left", "right", "top", "bottom"};
// The least line width and text height a letter keeps, in inches.
constexpr double LeastInches = 1.0;

} // namespace

MarginsDialog::MarginsDialog(Interaction& ui, QWidget* parent) : QDialog(parent), m_ui(ui)
{
    setObjectName(QStringLiteral("frmMargins"));
    setWindowTitle(QStringLiteral("Page Setup"));
    auto* frame = new QGroupBox(QStringLiteral("Margins"));
    auto* form = new QFormLayout(frame);
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QLineEdit;
        m_boxes[i]->setObjectName(QString::fromLatin1(BoxNames[i]));
        form->addRow(QString::fromLatin1(Labels[i]), m_boxes[i]);
    }
    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &MarginsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &MarginsDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
}

void MarginsDialog::setMargins(const LetterValues& letter)
{
    // Listed in box order, so box i shows value i.
    const float values[] = {letter.leftMargin, letter.rightMargin, letter.topMargin, letter.bottomMargin};
    for (int i = 0; i < 4; ++i)
        m_boxes[i]->setText(TemplateFile::marginText(values[i]));
}

void MarginsDialog::takeMargins(LetterValues& letter) const
{
    letter.leftMargin = m_values[0];
    letter.rightMargin = m_values[1];
    letter.topMargin = m_values[2];
    letter.bottomMargin = m_values[3];
}

void MarginsDialog::accept()
{
    // The page size in inches bounds each pair. For example, if the width were 8.5, a left margin
    // of 4 and a right margin of 4 would leave 0.5 inch, and the right box would be refused.
    const QSizeF page = LetterLayout::letterPageInches();
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Trimming lets surrounding spaces pass. An empty box fails `ok` and gets the "valid
        // number" message.
        const double value = m_boxes[i]->text().trimmed().toDouble(&ok);
        QString message;
        if (!ok || value < 0 || !std::isfinite(value)) {
            message =
                QStringLiteral("Please enter a valid number for the %1 margin.").arg(QString::fromLatin1(Words[i]));
        } else {
            // Stored before the pair checks so that they read this box's value. Left and top are
            // stored on earlier passes of this same loop.
            m_values[i] = static_cast<float>(value);
            // Right and bottom close a pair: the line and the page height.
            if (i == 1 && page.width() - m_values[0] - m_values[1] < LeastInches)
                message = QStringLiteral("The left and right margins leave less than one inch of line. Please enter "
                                         "a smaller number for the right margin.");
            // Only the bottom box closes the vertical pair. By then top was stored at index 2.
            if (i == 3 && page.height() - m_values[2] - m_values[3] < LeastInches)
                message = QStringLiteral("The top and bottom margins leave less than one inch of page. Please enter "
                                         "a smaller number for the bottom margin.");
        }
        // The first failing box stops the loop, so later boxes are neither checked nor stored.
        if (!message.isEmpty()) {
            m_ui.tell(message, windowTitle(), Interaction::Icon::Exclamation);
            m_boxes[i]->setFocus();
            // Selecting the text lets the preparer type over the refused value at once.
            m_boxes[i]->selectAll();
            return;
        }
    }
    // Reached only when all four boxes passed.
    QDialog::accept();
}
