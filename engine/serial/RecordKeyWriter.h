// The key of a record's stored text: every value that goes into its JSON, as
// raw bytes in field order, with lengths in front of strings and lists. Two
// values of one type with the same key write the same text, so the key can
// stand for the text when a writer keeps texts between saves. It is cheap
// next to formatting numbers, and it is built from the same field list as
// the text, so a field added later is in both. A save of an unchanged party
// does not build the keys again: it checks each value against the key it
// had, field by field (RecordKeyMatches).
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/serial/RecordTraits.h"
#include "engine/serial/SpriteRef.h"

namespace engine {

// Walks a value's key bytes into `Out`, which has `void Put(const void*, size_t)`.
template <class Out>
class RecordKeyWriter {
public:
    explicit RecordKeyWriter(Out& out) : out_(out) {}

    template <class T>
    void operator()(std::string_view, const T& value) {
        Value(value);
    }

    template <class T>
    void Value(const T& v) {
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
            Raw(v);  // floats by their bits: -0 and each NaN write their own text
        } else if constexpr (std::is_same_v<T, std::string>) {
            Raw(v.size());
            out_.Put(v.data(), v.size());
        } else if constexpr (std::is_same_v<T, Vec3>) {
            Raw(v.x), Raw(v.y), Raw(v.z);
        } else if constexpr (std::is_same_v<T, Vec2>) {
            Raw(v.x), Raw(v.y);
        } else if constexpr (std::is_same_v<T, SpriteRef>) {
            Raw(v.instanceID);  // the name is not stored
        } else if constexpr (record_json_detail::IsShared<T>::value) {
            Raw(static_cast<bool>(v));
            if (v) Value(*v);
        } else if constexpr (record_json_detail::IsVector<T>::value || record_json_detail::IsArray<T>::value) {
            Raw(v.size());
            for (const auto& item : v) Value(item);
        } else if constexpr (requires(T& t, RecordKeyWriter& w) { t.Fields(w); }) {
            // Fields() only reads through this visitor.
            const_cast<T&>(v).Fields(*this);
        } else {
            static_assert(sizeof(T) == 0, "type has no stored form");
        }
    }

private:
    template <class T>
    void Raw(const T& v) {
        out_.Put(&v, sizeof(T));
    }

    Out& out_;
};

namespace record_key_detail {
struct Append {
    std::string& out;
    void Put(const void* bytes, size_t n) { out.append(static_cast<const char*>(bytes), n); }
};
// Compares instead of writing; after the first difference it only walks on.
struct Match {
    std::string_view rest;
    bool same = true;
    void Put(const void* bytes, size_t n) {
        if (same && rest.size() >= n && std::memcmp(rest.data(), bytes, n) == 0) rest.remove_prefix(n);
        else same = false;
    }
};
}  // namespace record_key_detail

template <class T>
void AppendRecordKey(std::string& out, const T& value) {
    record_key_detail::Append a{out};
    RecordKeyWriter<record_key_detail::Append> w(a);
    w.Value(value);
}

// True when `key` is exactly the key AppendRecordKey would write for `value`.
template <class T>
bool RecordKeyMatches(std::string_view key, const T& value) {
    record_key_detail::Match m{key};
    RecordKeyWriter<record_key_detail::Match> w(m);
    w.Value(value);
    return m.same && m.rest.empty();
}

}  // namespace engine
