/*
 * Turns script text into commands that are checked before any of them runs. ParsePlayScript takes
 * the text line by line, Split cuts a line into words, and the first word picks the verb table's
 * row, which gives the argument counts and an optional check. The first bad line ends the parse
 * with an error and an empty command list.
 */
#include "app/script/PlayScript.h"

#include <cstdlib>

#include "app/script/ScriptVerbs.h"

namespace app {

namespace {

// Splits a line into words; returns false with `error` on an open quote.
bool Split(std::string_view line, std::vector<std::string>& out, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        // A '#' starts a comment only where a word could begin, so a#b stays one word, and a
        // quoted '#' is kept.
        if (i >= line.size() || line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                // A backslash inside quotes takes the next character as it stands, whatever it is.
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
        // An empty pair of quotes still adds a word, which lets a script pass an empty argument.
        out.push_back(std::move(word));
    }
    return true;
}

}  // namespace

// A missing argument reads as 0, so verbs with optional arguments test args.size() where the
// default differs.
double ScriptCommand::number(size_t i) const { return i < args.size() ? std::strtod(args[i].c_str(), nullptr) : 0; }

ScriptParse ParsePlayScript(std::string_view text) {
    ScriptParse result;
    int lineNo = 0;
    size_t pos = 0;
    // The `<=` allows one last empty line after a final newline; setting `pos` to size + 1 ends
    // the loop.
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
        const ScriptVerb* shape = FindScriptVerb(cmd.verb);
        if (!shape) {
            std::string known;
            for (const ScriptVerb& v : ScriptVerbs()) known += (known.empty() ? "" : ", ") + std::string(v.name);
            fail("unknown command '" + cmd.verb + "' (known: " + known + ")");
            return result;
        }
        if (cmd.args.size() < shape->minArgs || cmd.args.size() > shape->maxArgs) {
            std::string want = shape->minArgs == shape->maxArgs ? std::to_string(shape->minArgs)
                               : shape->maxArgs == ScriptVerb::kAnyCount
                                   ? "at least " + std::to_string(shape->minArgs)
                                   : std::to_string(shape->minArgs) + " to " + std::to_string(shape->maxArgs);
            fail("'" + cmd.verb + "' takes " + want + " argument(s), got " + std::to_string(cmd.args.size()));
            return result;
        }
        // The count is tested first, so a check may index the required arguments without testing
        // for them.
        if (shape->check) {
            std::string e = shape->check(cmd.args);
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
