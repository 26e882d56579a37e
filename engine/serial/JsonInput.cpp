/*
 * Measures the nesting of a text in one flat scan, without recursion, and parses it only if the
 * depth is within the limit.
 */
#include "engine/serial/JsonInput.h"

#include <fmt/format.h>

namespace engine {

int JsonNestingDepth(std::string_view text) {
    // Closers without an opener are ignored, so depth never goes negative; "[[]{}]" gives 2.
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if ((c == ']' || c == '}') && depth > 0) --depth;
    }
    return deepest;
}

nlohmann::json ParseJsonInput(std::string_view text, std::string* error) {
    if (JsonNestingDepth(text) > kMaxJsonDepth) {
        if (error) *error = fmt::format("nested deeper than {} levels", kMaxJsonDepth);
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
    // With exceptions off, bad text comes back as a discarded value. On success error is left as
    // it was.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded() && error) *error = "not valid JSON";
    return j;
}

}  // namespace engine
