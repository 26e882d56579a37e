// Where a JsonWriter hands the values whose text is kept between writes (a
// record marks its type with `static constexpr bool kKeepStoredText = true`).
// The sink writes such a value's text itself, from what it kept when the
// value was the same, so a save re-encodes only what changed.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class FragmentSink {
public:
    // How to handle one kind of value without knowing its type: its key
    // (bytes that differ whenever its text would), whether a key is its
    // key, and its JSON text.
    struct Ops {
        void (*key)(std::string& out, const void* value);
        bool (*keyMatches)(std::string_view key, const void* value);
        void (*json)(std::string& out, const void* value);
    };
    // Called with the JSON written so far (the sink may take it) and the value.
    virtual void Splice(std::string& json, const void* value, const Ops& ops) = 0;

protected:
    ~FragmentSink() = default;
};

}  // namespace engine
