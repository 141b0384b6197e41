#include "Verbs.h"

// Each verb's factory is defined in the verb's own file.
std::unique_ptr<Command> showCommand();
std::unique_ptr<Command> convertCommand();
std::unique_ptr<Command> checkCommand();
std::unique_ptr<Command> printCommand();
std::unique_ptr<Command> reviewCommand();
std::unique_ptr<Command> exportCommand();
std::unique_ptr<Command> importCommand();
std::unique_ptr<Command> listCommand();

namespace {

// The verb table: one factory per verb.
constexpr CommandFactory Verbs[] = {
    showCommand, convertCommand, checkCommand, printCommand, reviewCommand, exportCommand, importCommand, listCommand,
};

} // namespace

std::vector<std::unique_ptr<Command>> allCommands()
{
    std::vector<std::unique_ptr<Command>> commands;
    for (const CommandFactory make : Verbs)
        commands.push_back(make());
    return commands;
}
