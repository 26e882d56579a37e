// The key of a record's stored text: every value that goes into its JSON, as
// raw bytes in field order, with lengths in front of strings and lists. Two
// values of one type with the same key write the same text, so the key can
// stand for the text when a writer keeps texts between saves. It is cheap
// next to formatting numbers, and it is built from the same field list as
// the text, so a field added later is in both.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/serial/RecordTraits.h"
#include "engine/serial/SpriteRef.h"

namespace engine {

class RecordKeyWriter {
public:
    explicit RecordKeyWriter(std::string& out) : out_(out) {}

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
            out_.append(v);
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
        char bytes[sizeof(T)];
        std::memcpy(bytes, &v, sizeof(T));
        out_.append(bytes, sizeof(T));
    }

    std::string& out_;
};

template <class T>
void AppendRecordKey(std::string& out, const T& value) {
    RecordKeyWriter w(out);
    w.Value(value);
}

}  // namespace engine
