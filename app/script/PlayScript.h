// Play scripts: one command a line, '#' starts a comment, arguments split on
// blanks, "double quotes" keep blanks (\" and \\ inside them).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

struct ScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    double number(size_t i) const;  // args[i] as a number (checked by the parser)
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is not valid
    bool ok() const { return error.empty(); }
};

// Checks every line against the verb table (ScriptVerbs.h).
ScriptParse ParsePlayScript(std::string_view text);

}  // namespace app
