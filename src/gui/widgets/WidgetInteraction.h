#pragma once

#include "model/Interaction.h"

#include <functional>

class QFileDialog;
class QWidget;

// Interaction through message boxes and file dialogs, parented to the main
// window once it exists.
class WidgetInteraction : public Interaction {
public:
    void setParentWidget(QWidget* parent) { m_parent = parent; }
    // What the file dialogs' Help button shows, over the dialog that asks.
    void setFileDialogHelp(std::function<void(QWidget* dialog)> help) { m_fileDialogHelp = std::move(help); }

    Answer ask(const Question& question) override;
    void tell(const QString& text, const QString& title, Icon icon) override;
    std::optional<QString> chooseOpenFile(const FileRequest& request) override;
    std::optional<QString> chooseSaveFile(const FileRequest& request) override;
    std::optional<QString> chooseFolder(const QString& caption, const QString& startFolder) override;
    void setBusy(bool busy) override;
    void processEvents() override;

private:
    void addHelpButton(QFileDialog& dialog) const;

    QWidget* m_parent = nullptr;
    std::function<void(QWidget*)> m_fileDialogHelp;
};
