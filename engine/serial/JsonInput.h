// Parsing of JSON that comes from outside the program (the saved store,
// records, catalogues, settings, the --config file). Every such text goes
// through here, so a hostile file cannot nest deep enough to exhaust the
// stack of the code that later walks or prints the value.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace engine {

// No file the game reads needs more than a handful of levels.
inline constexpr int kMaxJsonDepth = 64;

// The deepest nesting of arrays and objects in `text` (strings are skipped).
int JsonNestingDepth(std::string_view text);

// Parses `text`; on failure returns a discarded value and says why in
// `error`: "not valid JSON" or "nested deeper than 64 levels".
nlohmann::json ParseJsonInput(std::string_view text, std::string* error = nullptr);

}  // namespace engine
