#pragma once

#include "model/Interaction.h"

#include <QStringList>

// The user of the command line: nobody to ask. Every question takes its
// default answer, no file is chosen in a dialog, and every message is written
// to standard error; one without an icon, which stops nothing, as a warning.
class CliInteraction : public Interaction {
public:
    Answer ask(const Question& question) override { return question.defaultAnswer; }
    void tell(const QString& text, const QString& title, Icon icon) override;
    std::optional<QString> chooseOpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    void setBusy(bool) override {}
    void processEvents() override {}

    // How many messages were shown.
    int toldCount() const { return m_told; }

private:
    int m_told = 0;
};
