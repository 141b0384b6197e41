/*
 * Shows the given text in a read-only, unwrapped editor under a System Information title. A copy
 * button puts the editor's text on the clipboard, and Close accepts the dialog.
 */
#include "gui/screens/SystemInfoWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

SystemInfoWindow::SystemInfoWindow(const QString& text, QWidget* parent) : QDialog(parent), m_text(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("frmSystemInfo"));
    setWindowTitle(QStringLiteral("System Information"));
    m_text->setObjectName(QStringLiteral("txtSystemInfo"));
    m_text->setReadOnly(true);
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setPlainText(text);

    auto* copy = new QPushButton(QStringLiteral("&Copy to Clipboard"));
    copy->setObjectName(QStringLiteral("cmdCopy"));
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("cmdClose"));
    // As the default button, Close is what Enter presses.
    close->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(copy);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this, &SystemInfoWindow::copyToClipboard);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    resize(640, 320);
}

QString SystemInfoWindow::text() const
{
    return m_text->toPlainText();
}

void SystemInfoWindow::copyToClipboard()
{
    // Reads the editor and not the constructor's argument, so the clipboard gets what the window
    // shows.
    QGuiApplication::clipboard()->setText(text());
}
