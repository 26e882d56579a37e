/*
 * Turns the index of a baked folder into text and back. Write puts out a header, the key, one
 * tab-separated line per picture and clip, and a closing "end"; Parse walks the same form line by
 * line and gives up at the first line that does not fit, so a caller gets a whole manifest or
 * nothing. The two agree on field order, on 16-digit hashes and on floats kept as bits, so a
 * change to one side needs the same change in the other.
 */
#include "content/baked/BakedManifest.h"

#include <bit>
#include <charconv>
#include <vector>

#include "engine/core/ContentHash.h"

namespace content {

namespace {
constexpr std::string_view kHeader = "wobble baked content 1";

// Empty fields are kept: "a\t\tb" gives three. An empty line gives one empty field, so the result
// has at least one element and Parse can read f[0] unchecked. The views point into `line` and live
// no longer than its text.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (size_t start = 0;;) {
        size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return out;
        start = tab + 1;
    }
}

template <class T>
bool Number(std::string_view s, T& out, int base = 10) {
    // The whole field must be the number: from_chars would stop happily at the x of "12x", so the
    // end is compared too. Overflow comes back in ec.
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// Floats as their exact bits: the pivot read back is the pivot written.
std::string FloatBits(float f) {
    // Takes the low half of a 16-digit hex text, which leaves the 8 digits ParseFloatBits demands:
    // 0.5f becomes 3f000000.
    return engine::ContentHash::Hex(std::bit_cast<uint32_t>(f)).substr(8);
}
bool ParseFloatBits(std::string_view s, float& out) {
    uint32_t bits = 0;
    if (s.size() != 8 || !Number(s, bits, 16)) return false;
    out = std::bit_cast<float>(bits);
    return out == out;  // not a NaN
}
}  // namespace

bool BakedManifest::SafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // "a//b" fails here on its empty middle part, and "a/../b" on its "..".
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '-' || c == '.';
            if (!ok) return false;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string BakedManifest::Write() const {
    std::string out(kHeader);
    out += "\nkey\t" + key + "\n";
    // The maps are sorted by name, so equal manifests give the same text whatever order their
    // entries were added in.
    for (const auto& [name, e] : pictures) {
        out += "picture\t" + name + "\t" + e.file + "\t" + std::to_string(e.bytes) + "\t" +
               engine::ContentHash::Hex(e.hash) + "\t" + FloatBits(e.pivot.x) + "\t" + FloatBits(e.pivot.y);
        for (int b : {e.border.left, e.border.top, e.border.right, e.border.bottom}) out += "\t" + std::to_string(b);
        out += "\n";
    }
    for (const auto& [name, e] : clips)
        out += "clip\t" + name + "\t" + e.file + "\t" + std::to_string(e.bytes) + "\t" +
               engine::ContentHash::Hex(e.hash) + "\n";
    // Lets Parse tell a whole index from one cut off neatly between two lines.
    out += "end\n";
    return out;
}

std::optional<BakedManifest> BakedManifest::Parse(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) -> std::optional<BakedManifest> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    BakedManifest m;
    bool header = false, ended = false;
    int lineNo = 0;
    for (size_t start = 0; start < text.size();) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) return fail("the index ends inside a line");
        std::string_view line = text.substr(start, nl - start);
        start = nl + 1;
        ++lineNo;
        const std::string where = "line " + std::to_string(lineNo);
        if (ended) return fail(where + ": text after the end");
        if (!header) {
            if (line != kHeader) return fail("not a baked-content index");
            header = true;
            continue;
        }
        std::vector<std::string_view> f = Fields(line);
        // The field count is tested along with the tag, so the indexing below stays in range: a
        // picture has tag, name, file, size, hash, two pivot and four border fields, 11 in all; a
        // clip stops after the hash, at 5.
        if (f[0] == "end" && f.size() == 1) {
            ended = true;
        } else if (f[0] == "key" && f.size() == 2) {
            m.key = f[1];
        } else if ((f[0] == "picture" && f.size() == 11) || (f[0] == "clip" && f.size() == 5)) {
            BakedEntry e;
            e.file = f[2];
            if (f[1].empty() || !SafeRelativePath(e.file)) return fail(where + ": bad name or file");
            if (!Number(f[3], e.bytes) || f[4].size() != 16 || !Number(f[4], e.hash, 16))
                return fail(where + ": bad size or hash");
            if (f[0] == "picture") {
                // Same order as the border loop in Write: left, top, right, bottom.
                int* borders[] = {&e.border.left, &e.border.top, &e.border.right, &e.border.bottom};
                if (!ParseFloatBits(f[5], e.pivot.x) || !ParseFloatBits(f[6], e.pivot.y))
                    return fail(where + ": bad pivot");
                for (int i = 0; i < 4; ++i)
                    if (!Number(f[7 + i], *borders[i]) || *borders[i] < 0) return fail(where + ": bad border");
                // A name that comes twice keeps its later line.
                m.pictures[std::string(f[1])] = std::move(e);
            } else {
                m.clips[std::string(f[1])] = std::move(e);
            }
        } else {
            return fail(where + ": unknown line");
        }
    }
    // An empty text lands here too, since the loop never ran.
    if (!ended) return fail("the index has no end line (cut short?)");
    if (m.key.empty()) return fail("the index names no key");
    return m;
}

}  // namespace content
