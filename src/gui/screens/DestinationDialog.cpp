/*
 * Builds a modal chooser with a folder browser and O.K./Cancel buttons. O.K. passes the
 * highlighted folder to the supplied import callback and accepts only when it returns true, so a
 * refused folder leaves the dialog open for another choice. Cancel rejects directly.
 */
#include "gui/screens/DestinationDialog.h"

#include "gui/widgets/FolderBrowser.h"
#include "model/Interaction.h"
#include "model/SystemError.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>

DestinationDialog::DestinationDialog(const QString& startFolder, Interaction& ui,
                                     std::function<bool(const QString&)> import, QWidget* parent)
    : QDialog(parent), m_ui(ui), m_import(std::move(import)), m_browser(new FolderBrowser)
{
    setObjectName(QStringLiteral("frmBatchConvert"));
    setWindowTitle(QStringLiteral("Browse for Destination Directory"));
    auto* label = new QLabel(QStringLiteral("Please Select Directory where Converted Files will be Placed "));
    label->setObjectName(QStringLiteral("lblDestination"));
    auto* ok = new QPushButton(QStringLiteral("O.K."));
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Makes Enter in the dialog press O.K.
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_browser, 1);
    layout->addLayout(buttons);
    resize(420, 420);

    m_browser->showFolder(startFolder);
    connect(ok, &QPushButton::clicked, this, &DestinationDialog::ok);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The drive name is ignored. Any unreadable drive is reported as the access-denied system
    // error, showing its number and text in a critical message with no title.
    connect(m_browser, &FolderBrowser::driveUnreadable, this, [this](const QString&) {
        const SystemError error = SystemError::of(EACCES);
        m_ui.tell(QStringLiteral("Error = %1\n\n%2").arg(error.number).arg(error.description), QString(),
                  Interaction::Icon::Critical);
    });
}

void DestinationDialog::ok()
{
    // The folder is read from the browser at click time. A false result skips accept, and the
    // browser keeps its highlight.
    if (m_import(m_browser->highlightedFolder()))
        accept();
}
