/*
 * Builds a dialog that edits the two default folders held in a DefaultFolders object, this year's
 * and last year's, each as a line edit beside a Browse button. The boxes are filled from memory
 * when the dialog is built, and Browse replaces a box's text with a folder chosen through
 * Interaction. Save copies both boxes into memory, writes them to the settings file, then accepts.
 * Cancel, Esc and closing the window all go through cancel, which hides the dialog and reloads
 * both folders from the settings file.
 */
#include "gui/screens/DefaultDirectoriesDialog.h"

#include "document/SettingsMessages.h"
#include "gui/widgets/QuoteToApostrophe.h"
#include "io/DefaultFolders.h"
#include "io/SettingsFile.h"
#include "model/Interaction.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The pre-wrap style stops the HTML view from collapsing the two spaces after each sentence;
// &quot; produces literal quote marks.
QString noteHtml()
{
    // The texts keep their double blanks.
    return QStringLiteral("<div style='white-space: pre-wrap'><p><b>NOTE:</b>  Microsoft recommends that you do NOT "
                          "store your data files in the program "
                          "directory or program sub directories.</p><p></p>"
                          "<p><b>PLEASE READ:</b>  Please do not save your data files under the C:\\Program Files "
                          "directory.  This is especially important if you are running Windows Vista or Windows 7.  "
                          "Microsoft is now using the C:\\Program File directory as a system directory for software "
                          "only.  Our software at this time will default to the C:\\Program Directory.  Please go into "
                          "the &quot;Default Directories&quot; from within our software and change this directory to "
                          "some other directory.  Ex:  My Documents</p></div>");
}

// Puts the edit and its Browse button in one row under a captioned frame, with a stretch of 1 so
// the edit takes all spare width. The layout reparents both widgets into the returned box.
QGroupBox* folderBox(const QString& caption, QLineEdit* edit, QPushButton* browse)
{
    auto* box = new QGroupBox(caption);
    auto* row = new QHBoxLayout(box);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    return box;
}

} // namespace

// Only the title hint is added to the customized flags, so the title bar shows no close, minimize
// or maximize buttons.
DefaultDirectoriesDialog::DefaultDirectoriesDialog(DefaultFolders& folders, SettingsFile& settings, Interaction& ui,
                                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_folders(folders),
      m_settings(settings), m_ui(ui), m_thisYear(new QLineEdit), m_lastYear(new QLineEdit)
{
    setObjectName(QStringLiteral("frmDefaultDirectories"));
    setWindowTitle(QStringLiteral("Default Directories"));
    m_thisYear->setObjectName(QStringLiteral("txtThisYear"));
    m_lastYear->setObjectName(QStringLiteral("txtLastYear"));
    applyQuoteToApostrophe(m_thisYear);
    applyQuoteToApostrophe(m_lastYear);

    auto* heading = new QLabel(QStringLiteral("Specify Default Directories For District Personal Property Tax Files:"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);

    auto* browseThisYear = new QPushButton(QStringLiteral("Browse..."));
    auto* browseLastYear = new QPushButton(QStringLiteral("Browse..."));
    browseThisYear->setObjectName(QStringLiteral("cmdBrowseThisYear"));
    browseLastYear->setObjectName(QStringLiteral("cmdBrowseLastYear"));
    connect(browseThisYear, &QPushButton::clicked, this, [this] { browse(m_thisYear); });
    connect(browseLastYear, &QPushButton::clicked, this, [this] { browse(m_lastYear); });

    auto* note = new QTextBrowser;
    note->setObjectName(QStringLiteral("txtNote"));
    note->setHtml(noteHtml());
    note->setFocusPolicy(Qt::NoFocus);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    auto* save = new QPushButton(QStringLiteral("Save"));
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    save->setObjectName(QStringLiteral("cmdSave"));
    // Neither button is auto-default and there is no default button, so Enter in a folder box
    // presses neither Save nor Cancel.
    save->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &DefaultDirectoriesDialog::save);
    connect(cancel, &QPushButton::clicked, this, &DefaultDirectoriesDialog::cancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(save);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(folderBox(QStringLiteral("Location of This Year's Files:"), m_thisYear, browseThisYear));
    layout->addWidget(folderBox(QStringLiteral("Location of Last Years Files:"), m_lastYear, browseLastYear));
    layout->addWidget(note, 1);
    layout->addLayout(buttons);
    resize(560, 420);
    // Runs last so the boxes show the folders already in memory when the dialog first opens.
    showFolders();
}

void DefaultDirectoriesDialog::showFolders()
{
    m_thisYear->setText(m_folders.thisYear);
    m_lastYear->setText(m_folders.lastYear);
}

void DefaultDirectoriesDialog::browse(QLineEdit* box)
{
    // An empty box passes a null QString rather than an empty one as the starting folder.
    const QString start = box->text().isEmpty() ? QString() : box->text();
    // A cancelled choice returns no value and leaves the box unchanged.
    if (const auto folder = m_ui.chooseFolder(QStringLiteral("Select Default Directory"), start))
        box->setText(*folder);
}

void DefaultDirectoriesDialog::save()
{
    m_folders.thisYear = m_thisYear->text();
    m_folders.lastYear = m_lastYear->text();
    // A failed write is reported with the settings path, yet the dialog still accepts and the new
    // folders stay in memory.
    if (const std::optional<SettingsFailure> failure = m_folders.save(m_settings))
        tellSettingsFailure(m_ui, *failure, m_settings.path());
    accept();
}

void DefaultDirectoriesDialog::cancel()
{
    // Hides the dialog first. Both folders are cleared before load, so nothing typed since the
    // last save remains in memory except what load reads back.
    QDialog::reject();
    m_folders.thisYear.clear();
    m_folders.lastYear.clear();
    m_folders.load(m_settings);
    showFolders();
}

// Esc and window close call reject, so routing it to cancel makes them act exactly like the Cancel
// button.
void DefaultDirectoriesDialog::reject()
{
    cancel();
}
