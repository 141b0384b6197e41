/*
 * Builds a fixed-size, read-only dialog that shows the special instructions under their caption,
 * with an OK button that hides the dialog and then emits okPressed. showInside places it at a
 * fixed offset from the main window's top left corner in screen coordinates, then shows, raises
 * and activates it. Hiding keeps the dialog and its text for the next showing.
 */
#include "gui/screens/SpecialInstructionsWindow.h"

#include "engine/SpecialInstructions.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window's place inside the main window: 600 and 200 twips from its
// left and top edges, at 96 pixels to the inch.
constexpr int LeftOffset = 600 * 96 / 1440;
// Integer division: 200 * 96 / 1440 gives 13 pixels, and 600 * 96 / 1440 gives 40.
constexpr int TopOffset = 200 * 96 / 1440;
constexpr int WindowWidth = 600;
constexpr int WindowHeight = 400;

} // namespace

SpecialInstructionsWindow::SpecialInstructionsWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSpecialInst"));
    setWindowTitle(SpecialInstructions::caption());
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("txtSpecialInstructions"));
    // The text keeps its CR LF line ends; the editor breaks lines at LF.
    m_text->setPlainText(SpecialInstructions::text().replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_text->setReadOnly(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    // Hides instead of closing, so the same window can be shown again.
    connect(ok, &QPushButton::clicked, this, [this] {
        hide();
        Q_EMIT okPressed();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    setFixedSize(WindowWidth, WindowHeight);
}

void SpecialInstructionsWindow::showInside(QWidget* mainWindow)
{
    // mapToGlobal turns the offset inside the main window into screen coordinates, which move
    // needs for a top-level window.
    move(mainWindow->mapToGlobal(QPoint(LeftOffset, TopOffset)));
    show();
    raise();
    activateWindow();
}

QString SpecialInstructionsWindow::shownText() const
{
    return m_text->toPlainText();
}
