/*
 * Implements Interaction's questions, messages, file choices and busy cursor with Qt widgets, each
 * dialog running modally over m_parent. Small helpers map Interaction's icons, answers and button
 * sets to QMessageBox values. configure() and runFileDialog() prepare and run the save dialog.
 * Opening a file uses OpenFileDialog rather than QFileDialog. Either file dialog gets a Help
 * button only when setFileDialogHelp has supplied a callback.
 */
#include "gui/widgets/WidgetInteraction.h"

#include "gui/widgets/OpenFileDialog.h"
#include "model/Paths.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

// A value not handled by the switch falls through to no icon. Exclamation maps to Qt's Warning
// icon.
QMessageBox::Icon boxIcon(Interaction::Icon icon)
{
    switch (icon) {
    case Interaction::Icon::None: return QMessageBox::NoIcon;
    case Interaction::Icon::Question: return QMessageBox::Question;
    case Interaction::Icon::Critical: return QMessageBox::Critical;
    case Interaction::Icon::Exclamation: return QMessageBox::Warning;
    case Interaction::Icon::Information: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// Maps the default answer to the button that Enter presses. An unhandled value falls back to Ok.
QMessageBox::StandardButton standardButton(Interaction::Answer answer)
{
    switch (answer) {
    case Interaction::Answer::Ok: return QMessageBox::Ok;
    case Interaction::Answer::Yes: return QMessageBox::Yes;
    case Interaction::Answer::No: return QMessageBox::No;
    case Interaction::Answer::Cancel: return QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButtons standardButtons(Interaction::Buttons buttons)
{
    switch (buttons) {
    case Interaction::Buttons::Ok: return QMessageBox::Ok;
    case Interaction::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Interaction::Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

// Applies a FileRequest to a dialog. Each setting is optional in effect: a missing filter index,
// folder or proposed name leaves Qt's default.
void configure(QFileDialog& dialog, const Interaction::FileRequest& request)
{
    dialog.setWindowTitle(request.caption);
    // Patterns such as *.D16 also match acme.d16.
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    dialog.setNameFilters(request.filters);
    // An index outside the filter list, such as -1, is ignored and Qt keeps its first filter
    // selected.
    if (request.selectedFilter >= 0 && request.selectedFilter < request.filters.size())
        dialog.selectNameFilter(request.filters[request.selectedFilter]);
    // Qt appends this suffix only when the typed name has none.
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A folder that is gone would leave the dialog in the working folder.
    dialog.setDirectory(QFileInfo(request.directory).isDir() ? request.directory : Paths::documentsFolder());
    if (!request.proposedName.isEmpty())
        dialog.selectFile(request.proposedName);
}

// Returns the first selected path, but only when the dialog was accepted and something was
// selected. A cancel or an empty selection gives nullopt.
std::optional<QString> runFileDialog(QFileDialog& dialog)
{
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

Interaction::Answer WidgetInteraction::ask(const Question& question)
{
    QMessageBox box(boxIcon(question.icon), question.title, question.text, standardButtons(question.buttons), m_parent);
    box.setDefaultButton(standardButton(question.defaultAnswer));
    switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    // Any result other than Yes, No or Cancel, Ok included, maps by the button set: Cancel for
    // YesNoCancel, No for YesNo, otherwise Ok.
    default:
        return question.buttons == Buttons::YesNoCancel ? Answer::Cancel
               : question.buttons == Buttons::YesNo     ? Answer::No
                                                        : Answer::Ok;
    }
}

void WidgetInteraction::tell(const QString& text, const QString& title, Icon icon)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, m_parent);
    box.exec();
}

void WidgetInteraction::addHelpButton(QFileDialog& dialog) const
{
    // Without a help callback nothing changes, and the platform's native dialog may be used.
    if (!m_fileDialogHelp)
        return;
    // The dialog is Qt's own, whose button box can take a Help button.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // If no QDialogButtonBox is found, the dialog is left without a Help button and nothing
    // reports it.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        buttons->addButton(QDialogButtonBox::Help);
        // The lambda copies the callback, so a later setFileDialogHelp does not affect a dialog
        // already shown. The dialog is the connection's context, so the connection ends with it.
        QObject::connect(buttons, &QDialogButtonBox::helpRequested, &dialog,
                         [help = m_fileDialogHelp, &dialog] { help(&dialog); });
    }
}

std::optional<QString> WidgetInteraction::chooseOpenFile(const FileRequest& request)
{
    // Qt's file dialog leaves out names that are not valid UTF-8; this one
    // lists every file of the folder.
    OpenFileDialog dialog(request, m_parent);
    if (m_fileDialogHelp)
        dialog.setHelp(m_fileDialogHelp);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenPath();
}

std::optional<QString> WidgetInteraction::chooseSaveFile(const FileRequest& request)
{
    QFileDialog dialog(m_parent);
    // AnyFile lets the user name a file that does not exist yet. AcceptSave gives the dialog a
    // Save button.
    addHelpButton(dialog);
    configure(dialog, request);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return runFileDialog(dialog);
}

std::optional<QString> WidgetInteraction::chooseFolder(const QString& caption, const QString& startFolder)
{
    // An empty string means the user cancelled.
    const QString folder = QFileDialog::getExistingDirectory(m_parent, caption, startFolder);
    if (folder.isEmpty())
        return std::nullopt;
    // The result always ends in a slash so that callers can append a file name directly: "/home/a"
    // becomes "/home/a/", and "/" stays as it is.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void WidgetInteraction::setBusy(bool busy)
{
    // Qt stacks override cursors, so each setBusy(true) needs its own setBusy(false) to bring the
    // normal cursor back.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void WidgetInteraction::processEvents()
{
    // Lets the window repaint and respond while long work runs on the calling thread.
    QApplication::processEvents();
}
