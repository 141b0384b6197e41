/*
 * Builds the calculator window: a read-only readout above a keypad laid out from a table of keys.
 * Each key passes its caption to the calculator and then shows the calculator's display. The
 * window filters the key events of itself and of every button, so typed characters, Return, Enter
 * and Copy reach the calculator instead of the focused button. After each press the focus goes
 * back to "=".
 */
#include "gui/screens/CalculatorWindow.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

// One key of the keypad: the caption is both the shown text and what the calculator receives. The
// row and column are counted within the keypad, which sits one grid row below the readout. The
// width is the number of columns the key spans.
struct KeyPlace {
    const char* caption;
    const char* name;
    int row;
    int column;
    int width;
};

// The keypad, top to bottom: 7 8 9 C CE / 4 5 6 + - / 1 2 3 X / (slash) /
// 0 (double width) . = %, then Exit.
constexpr KeyPlace Keys[] = {
    {"7", "Number(7)", 0, 0, 1},   {"8", "Number(8)", 0, 1, 1},    {"9", "Number(9)", 0, 2, 1},
    {"C", "Cancel", 0, 3, 1},      {"CE", "CancelEntry", 0, 4, 1}, {"4", "Number(4)", 1, 0, 1},
    {"5", "Number(5)", 1, 1, 1},   {"6", "Number(6)", 1, 2, 1},    {"+", "Operator(1)", 1, 3, 1},
    {"-", "Operator(3)", 1, 4, 1}, {"1", "Number(1)", 2, 0, 1},    {"2", "Number(2)", 2, 1, 1},
    {"3", "Number(3)", 2, 2, 1},   {"X", "Operator(2)", 2, 3, 1},  {"/", "Operator(0)", 2, 4, 1},
    {"0", "Number(0)", 3, 0, 2},   {".", "Decimal", 3, 2, 1},      {"=", "Operator(4)", 3, 3, 1},
    {"%", "Percent", 3, 4, 1},
};

} // namespace

CalculatorWindow::CalculatorWindow(Interaction& ui, QWidget* parent)
    : QWidget(parent, Qt::Window), m_calculator(ui), m_readout(new QLineEdit)
{
    setObjectName(QStringLiteral("frmCalculator"));
    setWindowTitle(QStringLiteral("Calculator"));
    // Closing by "Exit" or by the title bar deletes the window and its calculator.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grid = new QGridLayout(this);
    m_readout->setObjectName(QStringLiteral("Readout"));
    m_readout->setReadOnly(true);
    // The readout never takes the focus, so it cannot pull the focus away from "=".
    m_readout->setFocusPolicy(Qt::NoFocus);
    m_readout->setAlignment(Qt::AlignRight);
    QFont readoutFont = m_readout->font();
    readoutFont.setPointSize(readoutFont.pointSize() + 4);
    m_readout->setFont(readoutFont);
    m_readout->setText(m_calculator.display());
    // The readout spans all five keypad columns in grid row 0.
    grid->addWidget(m_readout, 0, 0, 1, 5);

    for (const KeyPlace& place : Keys) {
        const QString caption = QString::fromLatin1(place.caption);
        auto* button = new QPushButton(caption);
        button->setObjectName(QString::fromLatin1(place.name));
        button->setMinimumSize(44, 34);
        // Keeps a focused button from becoming the default button.
        button->setAutoDefault(false);
        // Each button's key events reach eventFilter first, which consumes them. A focused button
        // therefore never acts on Space or Tab.
        button->installEventFilter(this);
        grid->addWidget(button, place.row + 1, place.column, 1, place.width);
        // The caption is captured by value: a click on "7" calls pressed("7").
        connect(button, &QPushButton::clicked, this, [this, caption] { pressed(caption); });
        // The constructor's last line sets the focus on m_equals, so the table must contain an "="
        // key.
        if (caption == QLatin1String("="))
            m_equals = button;
    }
    auto* exit = new QPushButton(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("cmdCalcExit"));
    exit->installEventFilter(this);
    // The keypad's last row is 3, which is grid row 4, so Exit takes row 5 across all columns.
    grid->addWidget(exit, 5, 0, 1, 5);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    installEventFilter(this);
    // The window keeps the size of its layout and cannot be resized.
    setFixedSize(sizeHint());
    m_equals->setFocus();
}

QString CalculatorWindow::display() const
{
    return m_readout->text();
}

// Searches all child buttons by their shown text, Exit included. It returns the first match, or
// nullptr when no button has that caption.
QPushButton* CalculatorWindow::key(const QString& caption) const
{
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

void CalculatorWindow::pressed(const QString& caption)
{
    // The readout is refreshed from the calculator after every press rather than edited directly.
    m_calculator.press(caption);
    m_readout->setText(m_calculator.display());
    m_equals->setFocus();
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses and releases are intercepted; all other events keep their normal handling.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return QWidget::eventFilter(watched, event);
    // Every key is the calculator's: the focused button does not take Space,
    // and keys that are no calculator key do nothing.
    if (event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        // The copy key copies the readout's text, trimmed, whatever is selected.
        if (keyEvent->matches(QKeySequence::Copy)) {
            // The readout's menu offers Copy with its key: the key copies the
            // shown number, selected or not.
            QGuiApplication::clipboard()->setText(display().trimmed());
        } else if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) {
            // Return and Enter both act as the "=" key.
            pressed(QStringLiteral("="));
        } else if (!keyEvent->text().isEmpty()) {
            // Only the first character of the typed text counts. A null result means the character
            // is no calculator key, and it is ignored.
            const QChar key = Calculator::keyOfCharacter(keyEvent->text().front());
            if (!key.isNull())
                pressed(QString(key));
        }
    }
    // Both presses and releases of every key are consumed, so none of them reaches a button or the
    // window.
    return true;
}
