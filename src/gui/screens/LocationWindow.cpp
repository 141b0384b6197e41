/*
 * Builds the location dialog and keeps its widgets in step with a LocationWindowState. Each user
 * action (an arrow click, a finished edit of the number box, a keystroke or exit in an address
 * box, OK) goes to the state first. showState then copies the state's number text and address
 * boxes back into the widgets. The widgets therefore show what the state holds, not what was last
 * typed. pressOk commits any pending number before asking the state to switch locations, then
 * hides the window and emits okPressed.
 */
#include "gui/screens/LocationWindow.h"

#include "engine/LocationSchedules.h"
#include "gui/widgets/ChangeWatch.h"
#include "gui/widgets/EntryRules.h"
#include "gui/widgets/QuoteToApostrophe.h"
#include "model/ClientReturn.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The number box uses twice the default point size, in bold.
constexpr double NumberFontScale = 2.0;
// The instructions are shown whole, without a scroll bar.
constexpr int InstructionLines = 19;

} // namespace

LocationWindow::LocationWindow(ClientReturn& clientReturn, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_state(clientReturn)
{
    setObjectName(QStringLiteral("frmLocation"));
    setWindowTitle(LocationWindowState::windowCaption());

    auto* instructions = new QPlainTextEdit(LocationWindowState::instructionText());
    instructions->setObjectName(QStringLiteral("txtLocationInstruction"));
    instructions->setReadOnly(true);
    instructions->setFocusPolicy(Qt::NoFocus);
    instructions->setLineWrapMode(QPlainTextEdit::NoWrap);
    const QFontMetrics metrics = instructions->fontMetrics();
    // The text does not wrap, so the width fits the instruction text's last line plus 24 pixels.
    // The height fits InstructionLines line spacings plus 12.
    instructions->setMinimumSize(
        metrics.horizontalAdvance(LocationWindowState::instructionText().split(QStringLiteral("\r\n")).last()) + 24,
        metrics.lineSpacing() * InstructionLines + 12);

    m_number = new QLineEdit;
    m_number->setObjectName(QStringLiteral("TxtLocationNo"));
    QFont large = m_number->font();
    large.setPointSizeF(large.pointSizeF() * NumberFontScale);
    large.setBold(true);
    m_number->setFont(large);
    m_number->setAlignment(Qt::AlignCenter);
    // Two characters at most. The state refuses any number outside its range and puts the selected
    // number back.
    m_number->setMaxLength(2);
    // The width fits three zeros in the large font plus 12 pixels.
    m_number->setFixedWidth(QFontMetrics(large).horizontalAdvance(QStringLiteral("000")) + 12);
    // editingFinished fires on Enter or when focus leaves the box; onNumberTyped ignores text the
    // state already shows.
    connect(m_number, &QLineEdit::editingFinished, this, &LocationWindow::onNumberTyped);

    auto* spin = new QWidget;
    spin->setObjectName(QStringLiteral("UpDown1"));
    auto* arrows = new QVBoxLayout(spin);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    m_up = new QToolButton;
    m_up->setObjectName(QStringLiteral("UpDown1Up"));
    m_up->setArrowType(Qt::UpArrow);
    m_down = new QToolButton;
    m_down->setObjectName(QStringLiteral("UpDown1Down"));
    m_down->setArrowType(Qt::DownArrow);
    // Holding an arrow repeats its clicks, and each click spins the state and refreshes the
    // widgets.
    for (QToolButton* arrow : {m_up, m_down}) {
        arrow->setAutoRepeat(true);
        arrows->addWidget(arrow);
    }
    connect(m_up, &QToolButton::clicked, this, &LocationWindow::spinUp);
    connect(m_down, &QToolButton::clicked, this, &LocationWindow::spinDown);

    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Location Number")));
    number->addWidget(m_number);
    number->addWidget(spin);
    number->addStretch(1);

    auto* address = new QVBoxLayout;
    address->addWidget(new QLabel(QStringLiteral("Location Address:")));
    // Lines run from AddressLine1 to AddressLine2 and map to m_address[line - 1], the same two
    // lines the state's box index accepts.
    for (int line = AddressLine1; line <= AddressLine2; ++line) {
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("txtLocationAddress%1").arg(line));
        applyQuoteToApostrophe(box);
        applyEnterAsTab(box);
        applyFocusHighlight(box);
        // Each keystroke updates only the state's copy of the line. It reaches the return's
        // schedules when the box is left or when the state stores its boxes before a switch.
        connect(box, &QLineEdit::textEdited, this,
                [this, line](const QString& text) { m_state.typeAddress(line, text); });
        connect(box, &QLineEdit::editingFinished, this, [this, line] { m_state.leaveAddressBox(line); });
        address->addWidget(box);
        m_address[static_cast<size_t>(line - 1)] = box;
    }

    m_ok = new QPushButton(QStringLiteral("OK"));
    m_ok->setObjectName(QStringLiteral("cmdOKLocation"));
    connect(m_ok, &QPushButton::clicked, this, &LocationWindow::pressOk);
    auto* okRow = new QHBoxLayout;
    okRow->addStretch(1);
    okRow->addWidget(m_ok);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instructions);
    layout->addLayout(number);
    layout->addLayout(address);
    layout->addLayout(okRow);

    QWidget::setTabOrder(m_number, m_address[0]);
    QWidget::setTabOrder(m_address[0], m_address[1]);
    QWidget::setTabOrder(m_address[1], m_ok);
    ChangeWatch::of(clientReturn).watchScreen(this);
    showState();
    // The size is fixed after showState has filled the widgets, so the window keeps its laid-out
    // size.
    setFixedSize(sizeHint());
}

void LocationWindow::showInFront()
{
    // Refreshing first lets the window show changes made to the state while it was hidden.
    showState();
    show();
    raise();
    activateWindow();
    m_number->setFocus(Qt::OtherFocusReason);
}

void LocationWindow::showState()
{
    m_number->setText(m_state.numberText());
    for (int line = AddressLine1; line <= AddressLine2; ++line) {
        QLineEdit* box = m_address[static_cast<size_t>(line - 1)];
        // The box's signals are blocked while setText writes the state's text into it.
        const QSignalBlocker quiet(box);
        box->setText(m_state.addressBox(line));
    }
}

void LocationWindow::spinUp()
{
    m_state.spinUp();
    showState();
}

void LocationWindow::spinDown()
{
    m_state.spinDown();
    showState();
}

void LocationWindow::onNumberTyped()
{
    // Without this check, an unchanged box would make typeNumber store the boxes and reselect the
    // same location. This path is taken on focus loss and from pressOk.
    if (m_number->text() == m_state.numberText())
        return;
    // Text that is not a location in range leaves the selection alone and resets the state's
    // number text, which showState then writes back.
    m_state.typeNumber(m_number->text());
    showState();
}

void LocationWindow::pressOk()
{
    // The number still in the box becomes the one OK switches to, even if editingFinished has not
    // fired for it yet.
    onNumberTyped();
    const LocationWindowState::Switch result = m_state.ok();
    // ok may put the default address into the first box of location 1, so the widgets are
    // refreshed before hiding.
    showState();
    hide();
    Q_EMIT okPressed(result.reloadGrids, result.tabCaption);
}

void LocationWindow::select(int number)
{
    // This goes through typeNumber, so an out-of-range number is refused and the selection stays
    // where it was.
    m_state.typeNumber(QString::number(number));
    showState();
}

void LocationWindow::showAddressOf(int number)
{
    select(number);
    show();
    raise();
    activateWindow();
    m_address[0]->setFocus(Qt::OtherFocusReason);
}

void LocationWindow::chooseLocation(int number)
{
    select(number);
    pressOk();
}

void LocationWindow::afterNewReturn()
{
    // The state selects location 1 and shows its number as " 1", with a leading blank.
    m_state.afterNewReturn();
    showState();
}

void LocationWindow::afterFileRead()
{
    // The Schedules tab's caption after a read comes with the read itself.
    m_state.afterFileRead();
    showState();
}
