#pragma once

#include "model/Interaction.h"
#include "model/SystemError.h"

#include <QStringList>

// The user of the command line: nobody to ask. Every question takes its
// default answer and no file is chosen in a dialog. Messages are kept, and
// printed to standard error unless the verb reports them itself; one without
// an icon, which stops nothing, is printed as a warning. While a verb of
// several files works on one, each line printed starts with that file, and a
// message about a place of the return names the place.
class CliInteraction : public Interaction {
public:
    enum class Messages { Printed, Kept };

    explicit CliInteraction(Messages messages = Messages::Printed) : m_print(messages == Messages::Printed) {}

    Answer ask(const Question& question) override { return question.defaultAnswer; }
    void tell(const QString& text, const QString& title, Icon icon) override { tellAbout({}, text, title, icon); }
    void tellAbout(const QString& place, const QString& text, const QString& title, Icon icon) override;
    std::optional<QString> chooseOpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return std::nullopt; }
    void setBusy(bool) override {}
    void processEvents() override {}

    // The file the messages told next are about; none for a verb of one file.
    void setFile(const QString& path) { m_file = path; }

    struct Message {
        QString text;
        Icon icon = Icon::None;
    };
    // Every message shown, in order.
    const QList<Message>& messages() const { return m_messages; }

private:
    bool m_print;
    QString m_file;
    QList<Message> m_messages;
};
