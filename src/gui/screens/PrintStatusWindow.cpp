#include "gui/screens/PrintStatusWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int Width = 360;
constexpr int Height = 320;

} // namespace

PrintStatusWindow::PrintStatusWindow(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmPrintMsg"));
    setWindowTitle(QStringLiteral("Printing Status"));
    setFixedSize(Width, Height);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cancel->adjustSize();
    m_cancel->move((Width - m_cancel->width()) / 2, Height - m_cancel->height() - 12);
    // The flag is set here and cleared only when the window is made: a
    // cancel pressed while a copy ends is still noticed before the next one.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_cancelRequested = true;
        m_cancel->setEnabled(false);
    });
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void PrintStatusWindow::beginCopy(const QString& businessName, int copy)
{
    m_lines.clear();
    add(businessName, true);
    add(QString());
    add(QStringLiteral("Copy ") + QString::number(copy));
    add(QString());
    show();
    raise();
    repaint();
}

void PrintStatusWindow::printing(const QString& statusLine)
{
    add(statusLine);
    // The page routine runs next without events: show the line now.
    repaint();
}

QStringList PrintStatusWindow::lines() const
{
    QStringList texts;
    for (const Line& line : m_lines)
        texts.append(line.text);
    return texts;
}

void PrintStatusWindow::add(const QString& text, bool centred)
{
    m_lines.append({text, centred});
}

void PrintStatusWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setPen(palette().windowText().color());
    const QFontMetrics metrics(font());
    // Every status line starts where "Printing Page 1" would be centred.
    const int lineX = (width() - metrics.horizontalAdvance(QStringLiteral("Printing Page 1"))) / 2;
    int y = metrics.height();
    for (const Line& line : m_lines) {
        const QString text = metrics.elidedText(line.text, Qt::ElideRight, width() - 2 * metrics.averageCharWidth());
        const int x = line.centred ? (width() - metrics.horizontalAdvance(text)) / 2 : lineX;
        painter.drawText(x, y + metrics.ascent(), text);
        y += metrics.height();
    }
}
