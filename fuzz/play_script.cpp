// Play scripts: any text must parse or be refused with the line at fault,
// and every parsed command must be one the verb table takes, with an
// argument count inside its row.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/script/PlayScript.h"
#include "app/script/ScriptVerbs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const app::ScriptParse p = app::ParsePlayScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!p.ok()) {
        if (p.error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    for (const app::ScriptCommand& c : p.commands) {
        const app::ScriptVerb* v = app::FindScriptVerb(c.verb);
        if (!v || c.args.size() < v->minArgs || (v->maxArgs != app::ScriptVerb::kAnyCount && c.args.size() > v->maxArgs))
            std::abort();
    }
    return 0;
}
