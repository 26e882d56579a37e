// The play-script verbs, one row each: the words a line may carry, the check
// of its arguments, the handler that runs it, and its help line. Adding a
// verb is a row in ScriptVerbs.cpp plus its handler.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/PlayScript.h"

namespace app {

class ScriptRunner;

struct ScriptVerb {
    // Checks the arguments beyond their count; "" when fine.
    using Check = std::string (*)(const std::vector<std::string>& args);
    // Runs the command; false with `error` when it failed.
    using Handler = bool (*)(ScriptRunner& run, const ScriptCommand& c, std::string& error);
    static constexpr size_t kAnyCount = static_cast<size_t>(-1);

    std::string_view name;
    std::string_view usage;  // the arguments, as the help shows them
    std::string_view help;
    size_t minArgs = 0, maxArgs = 0;  // maxArgs kAnyCount: no upper bound
    Check check = nullptr;
    Handler handler = nullptr;
};

// Every verb, in the order the help lists them.
const std::vector<ScriptVerb>& ScriptVerbs();
const ScriptVerb* FindScriptVerb(std::string_view name);
// The table as `wobble --script-help` prints it.
std::string ScriptHelpText();

}  // namespace app
