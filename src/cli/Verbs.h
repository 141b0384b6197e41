#pragma once

#include "Command.h"

#include <vector>

// Every verb of varno-cli, in the order the usage lists them.
std::vector<std::unique_ptr<Command>> allCommands();
