/*
 * Does the template-free work behind the record writer and reader: escaping strings, formatting
 * integers and vector axes, and taking numbers out of parsed JSON. The writing functions append to
 * a string that already holds the text so far, so the order of calls is the order of the output.
 * Reading a number reports a mismatch by returning false and leaves the target as it was.
 */
#include "engine/serial/RecordJson.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"

namespace engine {

bool IsPlainJsonText(std::string_view s) {
    // A count the compiler turns into vector code, a block at a time.
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (size_t at = 0; at < s.size(); at += 4096) {
        const size_t end = std::min(s.size(), at + 4096);
        unsigned char bad = 0;
        // Results are ORed together without leaving the loop early; only the test after each block
        // can stop the scan. A 5000-byte text is checked as 0 to 4096, then 4096 to 5000.
        for (size_t i = at; i < end; ++i) bad |= (p[i] < 0x20) | (p[i] == '"') | (p[i] == '\\');
        if (bad) return false;
    }
    return true;
}

void AppendJsonString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    // Most texts (all of a Base64 one) need no escape: they go in whole.
    if (IsPlainJsonText(s)) {
        out.append(s);
        out += '"';
        return;
    }
    // Runs that need no escape go in whole.
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative where char is signed and pass
        // for control characters.
        auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(s.data() + run, s.size() - run);
    out += '"';
}

void JsonWriter::AppendAxes(std::initializer_list<float> axes) {
    static constexpr char kNames[] = {'x', 'y', 'z'};
    out_ += '{';
    size_t i = 0;
    for (float a : axes) {
        if (i > 0) out_ += ',';
        out_ += '"';
        out_ += kNames[i++];
        out_ += "\":";
        AppendFloat(out_, a);
    }
    out_ += '}';
}

void JsonWriter::AppendInt(long long v) {
    // The longest value, the lowest 64-bit one, takes 20 characters with its sign, so the
    // conversion can't run out of room.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out_.append(buf, r.ptr);
}

void JsonReader::LogSkippedEntry(const nlohmann::json& entry) {
    Log::Warning(fmt::format("Record: left out a list entry of the wrong type ({})", entry.type_name()));
}

bool JsonReader::ReadNumber(const nlohmann::json& j, double& d) {
    if (j.is_number()) {
        d = j.get<double>();
        return true;
    }
    // JSON has no literals for non-finite numbers, so exactly these three spellings are accepted
    // as strings; numeric text such as "1.5" is refused.
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") d = std::numeric_limits<double>::quiet_NaN();
        else if (s == "Infinity") d = std::numeric_limits<double>::infinity();
        else if (s == "-Infinity") d = -std::numeric_limits<double>::infinity();
        else return false;
        return true;
    }
    return false;
}

}  // namespace engine
