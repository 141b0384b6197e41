#pragma once

#include "model/Interaction.h"

// Nobody to ask: every question takes its default answer, messages are
// dropped and dialogs are cancelled. For measuring and fuzzing the core.
class SilentInteraction : public Interaction {
public:
    Answer ask(const Question& question) override { return question.defaultAnswer; }
    void tell(const QString&, const QString&, Icon) override {}
    std::optional<QString> chooseOpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    void setBusy(bool) override {}
    void processEvents() override {}
};
