#include "app/script/PlayScript.h"

#include <charconv>
#include <cstdlib>
#include <functional>
#include <map>

namespace app {

namespace {

struct Shape {
    size_t minArgs, maxArgs;  // maxArgs SIZE_MAX: any number
    std::function<std::string(const std::vector<std::string>&)> check;  // "" when fine
};

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

std::string NeedNumbers(const std::vector<std::string>& a, size_t from, size_t to, const char* what) {
    for (size_t i = from; i < to && i < a.size(); ++i)
        if (!IsNumber(a[i])) return std::string(what) + " must be a number, got '" + a[i] + "'";
    return "";
}

std::string OneOf(const std::string& v, std::initializer_list<const char*> options) {
    std::string list;
    for (const char* o : options) {
        if (v == o) return "";
        list += list.empty() ? o : std::string("|") + o;
    }
    return "expected " + list + ", got '" + v + "'";
}

const std::map<std::string, Shape>& Shapes() {
    static const std::map<std::string, Shape> shapes = {
        {"wait", {1, 1, [](auto& a) { return NeedNumbers(a, 0, 1, "SECONDS"); }}},
        {"frames", {1, 1, [](auto& a) { return NeedNumbers(a, 0, 1, "N"); }}},
        {"tap", {1, 1, nullptr}},
        {"drag", {2, 3, [](auto& a) { return NeedNumbers(a, 2, 3, "SECONDS"); }}},
        {"hold", {2, 2, [](auto& a) { return NeedNumbers(a, 1, 2, "SECONDS"); }}},
        {"touch", {2, 2, [](auto& a) { return NeedNumbers(a, 0, 2, "X and Y"); }}},
        {"swipe", {4, 5, [](auto& a) { return NeedNumbers(a, 0, 5, "X1 Y1 X2 Y2 [SECONDS]"); }}},
        {"pinch", {1, 1, [](auto& a) { return NeedNumbers(a, 0, 1, "FACTOR"); }}},
        {"key", {1, 1, [](auto& a) { return OneOf(a[0], {"back"}); }}},
        {"ad", {1, 1, [](auto& a) { return OneOf(a[0], {"close", "reward", "fail"}); }}},
        {"expect-scene", {1, 1, nullptr}},
        {"expect-screen", {1, 1, nullptr}},
        {"expect-popup", {1, 1, nullptr}},
        {"expect-active", {1, 1, nullptr}},
        {"expect-inactive", {1, 1, nullptr}},
        {"expect-text", {2, 2, nullptr}},
        {"expect-pref", {3, 3, [](auto& a) { return OneOf(a[0], {"int", "float", "string"}); }}},
        {"expect-log", {1, 1, nullptr}},
        {"screenshot", {1, 1, nullptr}},
        {"dump", {1, 1, nullptr}},
        {"consent", {1, 1, [](auto& a) { return OneOf(a[0], {"accept", "deny"}); }}},
        {"network", {1, 1, [](auto& a) { return OneOf(a[0], {"on", "off"}); }}},
        {"expect-event", {1, SIZE_MAX, [](auto& a) {
             return a.size() % 2 == 1 ? std::string() : std::string("parameters come in KEY VALUE pairs");
         }}},
    };
    return shapes;
}

// Splits a line into words; returns false with `error` on an open quote.
bool Split(std::string_view line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '\\' && i < line.size()) {
                    word += line[i++];
                } else if (c == '"') {
                    closed = true;
                    break;
                } else {
                    word += c;
                }
            }
            if (!closed) {
                error = "unterminated quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') word += line[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

}  // namespace

double ScriptCommand::number(size_t i) const { return i < args.size() ? std::strtod(args[i].c_str(), nullptr) : 0; }

const std::vector<std::string>& PlayScriptVerbs() {
    static const std::vector<std::string> verbs = [] {
        std::vector<std::string> v;
        for (auto& [k, s] : Shapes()) v.push_back(k);
        return v;
    }();
    return verbs;
}

ScriptParse ParsePlayScript(std::string_view text) {
    ScriptParse result;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::vector<std::string> words;
        std::string err;
        auto fail = [&](const std::string& msg) {
            result.error = "line " + std::to_string(lineNo) + ": " + msg;
            result.commands.clear();
        };
        if (!Split(line, words, err)) {
            fail(err);
            return result;
        }
        if (words.empty()) continue;
        ScriptCommand cmd;
        cmd.line = lineNo;
        cmd.verb = words[0];
        cmd.args.assign(words.begin() + 1, words.end());
        auto it = Shapes().find(cmd.verb);
        if (it == Shapes().end()) {
            std::string known;
            for (auto& v : PlayScriptVerbs()) known += (known.empty() ? "" : ", ") + v;
            fail("unknown command '" + cmd.verb + "' (known: " + known + ")");
            return result;
        }
        const Shape& shape = it->second;
        if (cmd.args.size() < shape.minArgs || cmd.args.size() > shape.maxArgs) {
            std::string want = shape.minArgs == shape.maxArgs ? std::to_string(shape.minArgs)
                               : shape.maxArgs == SIZE_MAX
                                   ? "at least " + std::to_string(shape.minArgs)
                                   : std::to_string(shape.minArgs) + " to " + std::to_string(shape.maxArgs);
            fail("'" + cmd.verb + "' takes " + want + " argument(s), got " + std::to_string(cmd.args.size()));
            return result;
        }
        if (shape.check) {
            std::string e = shape.check(cmd.args);
            if (!e.empty()) {
                fail("'" + cmd.verb + "': " + e);
                return result;
            }
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

}  // namespace app
