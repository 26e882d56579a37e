// Records declare their fields once, in declaration order:
//
//   struct PartData {
//       int index = 0; step part{}; Vec3 localPos; SpriteRef sprite;
//       template <class V> void Fields(V& v) {
//           v("index", index); v("part", part); v("localPos", localPos); v("sprite", sprite);
//       }
//   };
//
// WriteJson gives the stored form: compact, fields in that order, ints and
// enums as decimal integers, floats through FloatFormat, vectors as
// {"x","y","z"}, sprites as {"instanceID":N}. ReadJson fills an existing
// record: fields missing from the text, or of the wrong JSON type, keep the
// values the record already holds; unknown names are ignored.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/serial/JsonInput.h"
#include "engine/serial/FloatFormat.h"
#include "engine/serial/FragmentSink.h"
#include "engine/serial/RecordKeyWriter.h"
#include "engine/serial/RecordTraits.h"
#include "engine/serial/SpriteRef.h"

namespace engine {

class JsonWriter;
class JsonReader;

template <class T>
concept SerialRecord = requires(T& t, JsonWriter& w) { t.Fields(w); };

template <class T>
const FragmentSink::Ops& FragmentOpsOf();

// Appends `s` as a JSON string (quotes, escapes; UTF-8 passes through).
void AppendJsonString(std::string& out, std::string_view s);
// True when `s` goes into a JSON string as it is (all of a Base64 text does).
bool IsPlainJsonText(std::string_view s);

class JsonWriter {
public:
    // With a sink, values of KeepsStoredText types go through it.
    explicit JsonWriter(std::string& out, FragmentSink* sink = nullptr) : out_(out), sink_(sink) {}

    template <class T>
    void operator()(std::string_view name, const T& value) {
        // Field names are the code's own identifiers: nothing in them needs an escape.
        out_ += first_ ? "\"" : ",\"";
        first_ = false;
        out_.append(name);
        out_ += "\":";
        Value(value);
    }

    template <class T>
    void Value(const T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            out_ += v ? "true" : "false";
        } else if constexpr (std::is_enum_v<T>) {
            AppendInt(static_cast<long long>(static_cast<std::underlying_type_t<T>>(v)));
        } else if constexpr (std::is_integral_v<T>) {
            AppendInt(static_cast<long long>(v));
        } else if constexpr (std::is_same_v<T, float>) {
            AppendFloat(out_, v);
        } else if constexpr (std::is_same_v<T, double>) {
            AppendDouble(out_, v);
        } else if constexpr (std::is_same_v<T, std::string>) {
            AppendJsonString(out_, v);
        } else if constexpr (std::is_same_v<T, Vec3>) {
            AppendAxes({v.x, v.y, v.z});
        } else if constexpr (std::is_same_v<T, Vec2>) {
            AppendAxes({v.x, v.y});
        } else if constexpr (std::is_same_v<T, SpriteRef>) {
            out_ += "{\"instanceID\":";
            AppendInt(v.instanceID);
            out_ += '}';
        } else if constexpr (record_json_detail::IsShared<T>::value) {
            // A missing nested record is written as a fresh one, so readers
            // always find an object there.
            if (v) Value(*v);
            else Value(typename T::element_type{});
        } else if constexpr (record_json_detail::IsVector<T>::value || record_json_detail::IsArray<T>::value) {
            out_ += '[';
            bool firstItem = true;
            for (const auto& item : v) {
                if (!firstItem) out_ += ',';
                firstItem = false;
                Value(item);
            }
            out_ += ']';
        } else if constexpr (SerialRecord<T>) {
            if constexpr (KeepsStoredText<T>) {
                if (sink_) return sink_->Splice(out_, &v, FragmentOpsOf<T>());
            }
            Object(v);
        } else {
            static_assert(sizeof(T) == 0, "type has no stored form");
        }
    }

    template <class T>
    void Object(const T& record) {
        out_ += '{';
        const bool outer = first_;
        first_ = true;
        // Fields() only reads through this visitor.
        const_cast<T&>(record).Fields(*this);
        first_ = outer;
        out_ += '}';
    }

private:
    void AppendInt(long long v);
    // {"x":..,"y":..[,"z":..]} of the axes given, in that order.
    void AppendAxes(std::initializer_list<float> axes);

    std::string& out_;
    FragmentSink* sink_;
    bool first_ = true;
};

template <class T>
const FragmentSink::Ops& FragmentOpsOf() {
    // One per type: its address also tells the types apart in a sink.
    static constexpr FragmentSink::Ops ops{
        [](std::string& out, const void* value) { AppendRecordKey(out, *static_cast<const T*>(value)); },
        [](std::string_view key, const void* value) { return RecordKeyMatches(key, *static_cast<const T*>(value)); },
        [](std::string& out, const void* value) {
            JsonWriter w(out);
            w.Value(*static_cast<const T*>(value));
        },
    };
    return ops;
}

class JsonReader {
public:
    explicit JsonReader(const nlohmann::json& object) : obj_(object) {}

    template <class T>
    void operator()(std::string_view name, T& value) {
        auto it = obj_.find(name);
        if (it != obj_.end()) Read(*it, value);
    }

    // Fills `v` from `j`; false (and `v` untouched) on a type mismatch.
    template <class T>
    static bool Read(const nlohmann::json& j, T& v) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean()) return false;
            v = j.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw;
            if (!ReadInt(j, raw)) return false;
            v = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            return ReadInt(j, v);
        } else if constexpr (std::is_floating_point_v<T>) {
            double d;
            if (!ReadNumber(j, d)) return false;
            // Beyond the type's range a cast is undefined; the stored form
            // only ever holds float values, so this is the nearest one.
            constexpr double kMax = std::numeric_limits<T>::max();
            if (d > kMax) d = std::numeric_limits<T>::infinity();
            else if (d < -kMax) d = -std::numeric_limits<T>::infinity();
            v = static_cast<T>(d);
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!j.is_string()) return false;
            v = j.get_ref<const std::string&>();
        } else if constexpr (std::is_same_v<T, Vec3>) {
            return ReadAxes(j, {&v.x, &v.y, &v.z});
        } else if constexpr (std::is_same_v<T, Vec2>) {
            return ReadAxes(j, {&v.x, &v.y});
        } else if constexpr (std::is_same_v<T, SpriteRef>) {
            if (!j.is_object()) return false;
            ReadMember(j, "instanceID", v.instanceID);
        } else if constexpr (record_json_detail::IsShared<T>::value) {
            if (!j.is_object()) return false;
            auto fresh = std::make_shared<typename T::element_type>();
            Read(j, *fresh);
            v = std::move(fresh);
        } else if constexpr (record_json_detail::IsVector<T>::value) {
            if (!j.is_array()) return false;
            T out;
            out.reserve(j.size());
            for (const auto& e : j) {
                typename T::value_type item{};
                // An entry of the wrong kind is not a value of the list:
                // leave it out rather than add a blank one.
                if (!Read(e, item)) {
                    LogSkippedEntry(e);
                    continue;
                }
                out.push_back(std::move(item));
            }
            v = std::move(out);
        } else if constexpr (record_json_detail::IsArray<T>::value) {
            if (!j.is_array()) return false;
            for (size_t i = 0; i < v.size() && i < j.size(); ++i) Read(j[i], v[i]);
        } else if constexpr (SerialRecord<T>) {
            if (!j.is_object()) return false;
            JsonReader r(j);
            v.Fields(r);
        } else {
            static_assert(sizeof(T) == 0, "type has no stored form");
        }
        return true;
    }

private:
    template <class T>
    static void ReadMember(const nlohmann::json& j, const char* key, T& v) {
        auto it = j.find(key);
        if (it != j.end()) Read(*it, v);
    }
    // The axes x, y[, z] of a vector object, each kept where it is missing.
    static bool ReadAxes(const nlohmann::json& j, std::initializer_list<float*> axes) {
        if (!j.is_object()) return false;
        const char* names[] = {"x", "y", "z"};
        size_t i = 0;
        for (float* a : axes) ReadMember(j, names[i++], *a);
        return true;
    }
    template <class I>
    static bool ReadInt(const nlohmann::json& j, I& v) {
        long long x;
        if (j.is_number_integer()) {
            if (j.is_number_unsigned()) {
                auto u = j.get<unsigned long long>();
                if (u > static_cast<unsigned long long>(std::numeric_limits<long long>::max())) return false;
                x = static_cast<long long>(u);
            } else {
                x = j.get<long long>();
            }
        } else {
            return false;
        }
        if constexpr (std::is_same_v<I, bool>) {
            return false;
        } else {
            if (x < static_cast<long long>(std::numeric_limits<I>::min()) ||
                (x > 0 && static_cast<unsigned long long>(x) >
                              static_cast<unsigned long long>(std::numeric_limits<I>::max())))
                return false;
            v = static_cast<I>(x);
            return true;
        }
    }
    static bool ReadNumber(const nlohmann::json& j, double& d);
    static void LogSkippedEntry(const nlohmann::json& entry);

    const nlohmann::json& obj_;
};

// The compact JSON text of a record.
template <class T>
std::string WriteJson(const T& record) {
    std::string out;
    JsonWriter w(out);
    w.Value(record);
    return out;
}

// Parses `text` and fills `record` from it (see JsonReader). On failure
// returns false, leaves `record` as it was where parsing stopped short of
// it, and puts the reason into `error` when given.
template <class T>
bool ReadJson(std::string_view text, T& record, std::string* error = nullptr) {
    nlohmann::json j = ParseJsonInput(text, error);
    if (j.is_discarded()) return false;
    if (!j.is_object()) {
        if (error) *error = "JSON is not an object";
        return false;
    }
    JsonReader::Read(j, record);
    return true;
}

}  // namespace engine
