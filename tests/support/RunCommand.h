#pragma once
#include <string>

namespace lumo::test {

struct CommandResult {
    int exitCode = -1;   // -1 when it did not exit normally
    std::string output;  // what it wrote to stdout (add 2>&1 for stderr too)
};

// Runs a shell command and waits for it.
CommandResult RunCommand(const std::string& command);

}  // namespace lumo::test
