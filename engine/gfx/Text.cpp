/*
 * Turns UTF-8 text, with optional colour tags, into glyph quads over shared atlas pages, and
 * caches the results by text and style. TextCache::Get splits the text into coloured runs, has the
 * rasterizer place the glyphs, draws the masks the atlas lacks and records one quad for each
 * visible glyph. The cache is a map plus a recency list that must change together.
 * BoxTextRasterizer is a backend that draws plain boxes on a fixed advance of 0.6 of the font
 * size; its measuring, drawing and layout share the same line breaking.
 */
#include "engine/gfx/Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

namespace engine {

// ---- UTF-8 -----------------------------------------------------------------

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The lead byte gives the length; a stray continuation byte such as 0x80 gives 0. Bad
        // input costs one byte and yields U+FFFD, so C3 41 becomes U+FFFD and then A, and the
        // valid letter is not swallowed.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask strips the length bits, then each continuation byte adds six bits: E2 80 A6
        // starts as 2, becomes 0x80, then 0x2026.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) { ok = false; break; }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string EncodeUtf8(char32_t c) {
    // The inverse of the decoder for one code point: 0xE9 is split into 3 and 0x29 and gives C3
    // A9.
    std::string o;
    if (c < 0x80) o += char(c);
    else if (c < 0x800) o += char(0xC0 | (c >> 6)), o += char(0x80 | (c & 0x3F));
    else if (c < 0x10000)
        o += char(0xE0 | (c >> 12)), o += char(0x80 | ((c >> 6) & 0x3F)), o += char(0x80 | (c & 0x3F));
    else
        o += char(0xF0 | (c >> 18)), o += char(0x80 | ((c >> 12) & 0x3F)),
            o += char(0x80 | ((c >> 6) & 0x3F)), o += char(0x80 | (c & 0x3F));
    return o;
}

// ---- markup ----------------------------------------------------------------

bool MarkupColor(std::string_view name, Color& out) {
    // Takes a hash sign with 6 or 8 hex digits, or a name from the table in either case. On false,
    // out is left as it was. Table names must be lower case, since the comparison folds just the
    // caller's letters.
    struct Named { const char* n; unsigned hex; };
    static const Named kNames[] = {
        {"aqua", 0x00FFFF}, {"black", 0x000000}, {"blue", 0x0000FF}, {"brown", 0xA52A2A},
        {"cyan", 0x00FFFF}, {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
        {"grey", 0x808080}, {"gray", 0x808080}, {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
        {"magenta", 0xFF00FF}, {"maroon", 0x800000}, {"navy", 0x000080}, {"olive", 0x808000},
        {"orange", 0xFFA500}, {"purple", 0x800080}, {"red", 0xFF0000}, {"silver", 0xC0C0C0},
        {"teal", 0x008080}, {"white", 0xFFFFFF}, {"yellow", 0xFFFF00},
    };
    if (!name.empty() && name[0] == '#') {
        std::string_view h = name.substr(1);
        if (h.size() != 6 && h.size() != 8) return false;
        unsigned v = 0;
        for (char ch : h) {
            int d = std::isdigit((unsigned char)ch) ? ch - '0'
                    : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
                    : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            v = v * 16 + unsigned(d);
        }
        // Eight digits carry an alpha, which the second argument tells Hex.
        out = Color::Hex(v, h.size() == 8);
        return true;
    }
    for (const auto& n : kNames) {
        if (name.size() == std::strlen(n.n) &&
            std::equal(name.begin(), name.end(), n.n,
                       [](char a, char b) { return std::tolower((unsigned char)a) == b; })) {
            out = Color::Hex(n.hex);
            return true;
        }
    }
    return false;
}

namespace {

// The prefix p must be given in lower case, as s alone is folded.
bool StartsWithNoCase(std::string_view s, std::string_view p) {
    if (s.size() < p.size()) return false;
    for (size_t i = 0; i < p.size(); ++i)
        if (std::tolower((unsigned char)s[i]) != p[i]) return false;
    return true;
}

// A piece of the source text. raw is a view, so the text must outlive the tokens; matched is set
// once a tag has found its partner, and a tag without one is shown as plain text.
struct Token {
    enum Kind { Text, Open, Close } kind;
    std::string_view raw;
    Color color;
    bool matched = false;
};

// Reads a tag at s[0] == '<'; returns its length, 0 when it is not a tag.
size_t ReadTag(std::string_view s, Token& tok) {
    if (StartsWithNoCase(s, "</color>")) {
        tok = {Token::Close, s.substr(0, 8), {}};
        return 8;
    }
    if (!StartsWithNoCase(s, "<color=")) return 0;
    // The value starts at 7, the length of the opening part. For the value red in double quotes,
    // the closing bracket is at 12, the value is 5 characters before unquoting and the tag is 13
    // long.
    size_t end = s.find('>', 7);
    if (end == std::string_view::npos) return 0;
    std::string_view value = s.substr(7, end - 7);
    // The size test keeps a lone quote from counting as both its own start and end.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    Color c;
    // A leftover quote means the pair did not match, and an inner opening bracket means another
    // tag may begin there. Returning 0 makes the caller step on by one byte, so that inner tag is
    // still found.
    if (value.find_first_of("\"'<") != std::string_view::npos || !MarkupColor(value, c)) return 0;
    tok = {Token::Open, s.substr(0, end + 1), c};
    return end + 1;
}

}  // namespace

// Works in three passes: cut the text into tokens, pair the tags, then emit runs. Pairing comes
// first because an opening tag can't be known to be markup until its closing tag is seen.
std::vector<TextRun> ParseMarkup(std::string_view text, const Color& base) {
    std::vector<Token> toks;
    size_t textStart = 0;
    // Going byte by byte is enough, since an opening bracket can't occur inside a multi-byte UTF-8
    // character.
    for (size_t i = 0; i < text.size();) {
        Token t{Token::Text, {}, {}};
        size_t n = text[i] == '<' ? ReadTag(text.substr(i), t) : 0;
        if (n == 0) {
            ++i;
            continue;
        }
        if (i > textStart) toks.push_back({Token::Text, text.substr(textStart, i - textStart), {}});
        toks.push_back(t);
        i += n;
        textStart = i;
    }
    if (textStart < text.size()) toks.push_back({Token::Text, text.substr(textStart), {}});

    std::vector<size_t> open;
    for (size_t i = 0; i < toks.size(); ++i) {
        if (toks[i].kind == Token::Open) open.push_back(i);
        else if (toks[i].kind == Token::Close && !open.empty()) {
            // A closing tag takes the latest open one. With two opening tags and one closing tag,
            // the inner pair colours its text and the outer tag is printed literally.
            toks[open.back()].matched = toks[i].matched = true;
            open.pop_back();
        }
    }

    std::vector<TextRun> runs;
    // The base colour stays at the bottom: a matched closing tag pops just what its own opening
    // tag pushed, so back() is valid throughout.
    std::vector<Color> stack{base};
    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        // Neighbours of equal colour are joined, so an unmatched tag printed as text doesn't split
        // its run.
        if (!runs.empty() && runs.back().color == stack.back()) runs.back().text += s;
        else runs.push_back({std::string(s), stack.back()});
    };
    for (const Token& t : toks) {
        if (t.kind == Token::Text || !t.matched) emit(t.raw);
        else if (t.kind == Token::Open) stack.push_back(t.color);
        else stack.pop_back();
    }
    return runs;
}

// ---- box rasteriser ----------------------------------------------------------

namespace {
// Where a box line of width `lw` starts in a text of width `width`.
float BoxLineStart(const TextStyle& st, float width, float lw) {
    // The outline takes its width on both sides, so the room to share out is what remains between
    // them.
    const float room = width - 2 * st.outlineWidth - lw;
    return st.outlineWidth + (st.align == TextAlign::Left ? 0 : st.align == TextAlign::Center ? room / 2 : room);
}

// Lines of code points with their colours, wrapped at maxWidth on spaces.
struct BoxGlyph { char32_t cp; Color color; };
std::vector<std::vector<BoxGlyph>> BoxLines(const std::vector<TextRun>& runs, const TextStyle& st) {
    // Starting with one line means even empty runs give a line, and Measure can subtract 1 from
    // the count without wrapping round.
    std::vector<std::vector<BoxGlyph>> lines(1);
    float adv = st.fontSize * 0.6f;
    for (const auto& r : runs)
        for (char32_t cp : DecodeUtf8(r.text)) {
            if (cp == '\n') { lines.emplace_back(); continue; }
            // At size 10 the advance is 6, so a width of 30 holds five glyphs and the sixth wraps.
            // A line takes at least one glyph however narrow the limit, and a maxWidth of 0 turns
            // wrapping off.
            if (st.maxWidth > 0 && (lines.back().size() + 1) * adv > st.maxWidth && !lines.back().empty()) {
                auto& cur = lines.back();
                auto sp = std::find_if(cur.rbegin(), cur.rend(), [](const BoxGlyph& g) { return g.cp == ' '; });
                std::vector<BoxGlyph> carry;
                if (sp != cur.rend()) {
                    // base() points just past the last space. With room for five, adding the e of
                    // "ab cde" leaves "ab", carries "cd" down and drops the space. Without a space
                    // the word is cut at the limit.
                    auto cut = sp.base();
                    carry.assign(cut, cur.end());
                    cur.erase(cut - 1, cur.end());
                }
                lines.push_back(std::move(carry));
            }
            lines.back().push_back({cp, r.color});
        }
    return lines;
}
}  // namespace

TextMetrics BoxTextRasterizer::Measure(const std::vector<TextRun>& runs, const TextStyle& st) {
    auto lines = BoxLines(runs, st);
    size_t longest = 0;
    for (auto& l : lines) longest = std::max(longest, l.size());
    float pad = 2 * st.outlineWidth;
    // Line spacing counts between lines, not after the last: two lines at size 10 and spacing 1.2
    // are 12 + 10 high, plus the outline padding.
    return {longest * st.fontSize * 0.6f + pad,
            (lines.size() - 1) * st.fontSize * st.lineSpacing + st.fontSize + pad, int(lines.size())};
}

Bitmap BoxTextRasterizer::Render(const std::vector<TextRun>& runs, const TextStyle& st) {
    TextMetrics m = Measure(runs, st);
    Bitmap bmp(int(std::ceil(m.width)), int(std::ceil(m.height)));
    auto lines = BoxLines(runs, st);
    float adv = st.fontSize * 0.6f;
    for (size_t li = 0; li < lines.size(); ++li) {
        float lw = lines[li].size() * adv;
        float x0 = BoxLineStart(st, m.width, lw);
        int y0 = int(st.outlineWidth + li * st.fontSize * st.lineSpacing);
        for (size_t g = 0; g < lines[li].size(); ++g) {
            if (lines[li][g].cp == ' ') continue;
            Pixel p = PremultipliedPixel(lines[li][g].color);
            // A tenth of the advance stays free on both sides. At size 20 the first box of a line
            // starting at 0 covers columns 1 to 9, as 1.2 and 10.8 are cut to 1 and 10.
            int gx0 = int(x0 + g * adv + adv * 0.1f), gx1 = int(x0 + (g + 1) * adv - adv * 0.1f);
            for (int y = std::max(0, y0); y < std::min(bmp.height, y0 + int(st.fontSize)); ++y)
                for (int x = std::max(0, gx0); x < std::min(bmp.width, gx1); ++x) bmp.At(x, y) = p;
        }
    }
    return bmp;
}

GlyphLayout BoxTextRasterizer::Layout(const std::vector<TextRun>& runs, const TextStyle& st) {
    TextMetrics m = Measure(runs, st);
    GlyphLayout out;
    out.width = int(std::ceil(m.width));
    out.height = int(std::ceil(m.height));
    auto lines = BoxLines(runs, st);
    float adv = st.fontSize * 0.6f;
    for (size_t li = 0; li < lines.size(); ++li) {
        float lw = lines[li].size() * adv;
        float x0 = BoxLineStart(st, m.width, lw);
        // The line top is cut to a whole pixel as in Render before the font size is added, so both
        // put the line on the same rows.
        float base = float(int(st.outlineWidth + li * st.fontSize * st.lineSpacing)) + st.fontSize;
        for (size_t g = 0; g < lines[li].size(); ++g)
            if (lines[li][g].cp != ' ')
                out.glyphs.push_back({0, uint32_t(lines[li][g].cp), x0 + g * adv, base, lines[li][g].color});
    }
    return out;
}

// The box of Render, 0.1 em in from each side of the advance, a font size
// tall above the baseline; no stroke.
GlyphMask BoxTextRasterizer::RenderGlyph(const GlyphKey& key) {
    GlyphMask g;
    // This backend has no strokes: an outlined key gets an empty mask.
    if (key.outline > 0) return g;
    const float adv = key.size * 0.6f;
    // At least one pixel each way, so tiny sizes still give a mask. Size 20 gives 10 by 20, with
    // left 1 and top -20, measured from the baseline.
    const int w = std::max(1, int(std::lround(adv * 0.8f))), h = std::max(1, int(std::lround(key.size)));
    g.mask = Bitmap(w, h, PackPixel(255, 255, 255, 255));
    g.left = int(std::lround(adv * 0.1f));
    g.top = -h;
    return g;
}

// ---- cache -------------------------------------------------------------------

TextCache::TextCache(TextRasterizer* rasterizer, size_t capacity)
    : rasterizer_(rasterizer), capacity_(std::max<size_t>(1, capacity)) {}

// Gives no runs for empty text, and also for markup whose tags enclose nothing; callers treat both
// as nothing to draw.
std::vector<TextRun> TextCache::Runs(std::string_view text, const TextStyle& style) const {
    if (style.markup) return ParseMarkup(text, style.color);
    if (text.empty()) return {};
    return {TextRun{std::string(text), style.color}};
}

// The style goes in first at a fixed length and the text last, so two different pairs can't run
// together into one key. A style field that affects layout or colour has to be added here, or
// labels that differ in it would share an entry.
void TextCache::Key(std::string_view text, const TextStyle& s, std::string& k) {
    k.assign(reinterpret_cast<const char*>(&s.fontSize), sizeof(float));
    auto addF = [&](float f) { k.append(reinterpret_cast<const char*>(&f), sizeof f); };
    for (float f : {s.color.r, s.color.g, s.color.b, s.color.a, s.outlineColor.r, s.outlineColor.g,
                    s.outlineColor.b, s.outlineColor.a, s.outlineWidth, s.maxWidth, s.lineSpacing})
        addF(f);
    k += char(s.bold);
    k += char(s.align);
    k += char(s.markup);
    k += text;
}

std::shared_ptr<const GlyphRun> TextCache::Get(std::string_view text, const TextStyle& style) {
    if (!rasterizer_ || text.empty()) return nullptr;
    Key(text, style, key_);
    if (auto it = entries_.find(key_); it != entries_.end()) {
        // Moves the key to the front as most recently used. splice keeps list iterators valid, so
        // the stored pos needs no update.
        order_.splice(order_.begin(), order_, it->second.pos);
        return it->second.run;
    }
    // While a missing list is set, a label not in the cache is noted once and null is returned,
    // with no layout or drawing done.
    if (missing_) {
        const bool listed = std::any_of(missing_->begin(), missing_->end(),
                                        [&](const Label& l) { return l.text == text && l.style == style; });
        if (!listed) missing_->push_back({std::string(text), style});
        return nullptr;
    }
    auto runs = Runs(text, style);
    if (runs.empty()) return nullptr;
    // Taken before Lay, which may add glyphs and so restart the atlas.
    const uint64_t generation = atlas_.Generation();
    auto run = Lay(runs, style);
    // The atlas started again while this text was laid out: the runs kept
    // point at pages it no longer fills, so they are laid out anew when asked.
    if (atlas_.Generation() != generation) Clear();
    // The key goes into the list first because the entry stores its position there. This also
    // follows any Clear above, so the new run is kept.
    order_.push_front(key_);
    entries_.emplace(key_, Entry{run, order_.begin()});
    // Evicts from the least recently used end. Capacity is at least 1 and the new key is in front,
    // so it survives.
    while (entries_.size() > capacity_) {
        entries_.erase(order_.back());
        order_.pop_back();
    }
    return run;
}

// Masks come back in the order of keys, one for each; Lay relies on this to find a mask by its
// key's index.
std::vector<GlyphMask> TextRasterizer::RenderGlyphs(const std::vector<GlyphKey>& keys) {
    std::vector<GlyphMask> out;
    out.reserve(keys.size());
    for (const GlyphKey& k : keys) out.push_back(RenderGlyph(k));
    return out;
}

std::shared_ptr<const GlyphRun> TextCache::Lay(const std::vector<TextRun>& runs, const TextStyle& style) {
    GlyphLayout layout = rasterizer_->Layout(runs, style);
    ++layouts_;
    auto run = std::make_shared<GlyphRun>();
    run->width = std::max(1, layout.width);
    run->height = std::max(1, layout.height);
    const bool outlined = style.outlineWidth > 0;
    // Every quad's glyph and place, outlines first, as a painter of the whole label would.
    struct Placed {
        GlyphKey key;
        int px, py;
        Color color;
    };
    std::vector<Placed> placed;
    placed.reserve(layout.glyphs.size() * (outlined ? 2 : 1));
    // Pass 0 places strokes and pass 1 fills; without an outline the loop starts at 1.
    for (int pass = outlined ? 0 : 1; pass < 2; ++pass) {
        for (const PlacedGlyph& g : layout.glyphs) {
            // Where the origin lands: an image compositor puts a glyph's fill
            // on the nearest whole pixel, while a stroke follows the outline
            // to a quarter of a pixel.
            const bool stroke = pass == 0;
            // For a fill, 10.3 lands on 10 and 10.6 on 11. For a stroke, 10.3 becomes 10.425,
            // which is pixel 10 with phase 1, a quarter further on. floor keeps this right left of
            // zero too: -0.3 gives pixel -1 and phase 3.
            const float sx = g.x + (stroke ? 0.125f : 0.5f), sy = g.y + (stroke ? 0.125f : 0.5f);
            const int px = int(std::floor(sx)), py = int(std::floor(sy));
            // Colour is left out of the key and goes into the quad, so one mask serves a glyph in
            // different colours. Fills keep phase 0 and share a mask wherever they stand.
            GlyphKey key{g.font, g.glyph, style.fontSize, stroke ? style.outlineWidth : 0.0f, 0, 0};
            if (stroke) {
                key.phaseX = uint8_t(std::clamp(int(std::floor(4 * sx)) - 4 * px, 0, 3));
                key.phaseY = uint8_t(std::clamp(int(std::floor(4 * sy)) - 4 * py, 0, 3));
            }
            Color c = g.color;
            if (stroke) {
                c = style.outlineColor;
                c.a *= g.color.a;  // the outline fades with its glyph
            }
            placed.push_back({key, px, py, c});
        }
    }
    // The glyphs the atlas lacks are made in one go, so the backend can make them side by side.
    std::vector<GlyphKey> missing;
    for (const Placed& p : placed)
        if (!atlas_.Find(p.key) && std::find(missing.begin(), missing.end(), p.key) == missing.end())
            missing.push_back(p.key);
    std::vector<GlyphMask> made;
    if (!missing.empty()) made = rasterizer_->RenderGlyphs(missing);
    for (const Placed& p : placed) {
        const GlyphAtlas::Entry* e = atlas_.Find(p.key);
        if (!e) {
            // Made above (again, when the atlas started afresh inside this label).
            const size_t at = size_t(std::find(missing.begin(), missing.end(), p.key) - missing.begin());
            ++renders_;
            // A key that was in the atlas during the check but went in a restart isn't in missing;
            // its index then equals made.size() and it is drawn singly.
            e = at < made.size() ? &atlas_.Add(p.key, made[at]) : &atlas_.Add(p.key, rasterizer_->RenderGlyph(p.key));
        }
        // An empty mask, such as this backend's outline, needs no quad.
        if (e->rect.w <= 0) continue;
        uint32_t page = 0;
        while (page < run->pages.size() && run->pages[page] != e->page) ++page;
        // Quads store an index into the run's own page list, which grows as new pages are met.
        if (page == run->pages.size()) run->pages.push_back(e->page);
        run->quads.push_back({page, e->rect, p.px + e->left, p.py + e->top, p.color});
    }
    return run;
}

// Asks the rasterizer directly, leaving the cache and atlas untouched.
TextMetrics TextCache::Measure(std::string_view text, const TextStyle& style) {
    if (!rasterizer_) return {};
    auto runs = Runs(text, style);
    if (runs.empty()) return {};
    return rasterizer_->Measure(runs, style);
}

std::string TextCache::Ellipsize(std::string_view text, const TextStyle& style, float width) {
    static constexpr std::string_view kEllipsis = "\u2026";
    TextStyle line = style;
    // Wrapping is switched off, or a long text would fold and its width seem to fit.
    line.maxWidth = 0;
    auto fits = [&](std::string_view s) { return Measure(s, line).width <= width; };
    const std::u32string cps = DecodeUtf8(text);
    // No glyph is narrower than a fifth of an em, so a text longer than this
    // can not fit and is never measured whole (a 10,000-character headline).
    const size_t most = static_cast<size_t>(std::max(0.0f, width) / std::max(1.0f, style.fontSize * 0.2f)) + 1;
    if (cps.size() <= most && fits(text)) return std::string(text);
    // Trailing spaces go, so the ellipsis sits right against the last word. n must not exceed the
    // number of code points.
    auto cut = [&](size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i) s += EncodeUtf8(cps[i]);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        s += kEllipsis;
        return s;
    };
    // The longest start that fits with its ellipsis, by bisection.
    size_t lo = 0, hi = std::min(cps.size(), most);
    while (lo < hi) {
        // Rounding up makes the search end: with lo 3 and hi 4, rounding down would test 3 for
        // ever.
        const size_t mid = (lo + hi + 1) / 2;
        if (fits(cut(mid))) lo = mid;
        else hi = mid - 1;
    }
    // When not even one character fits, the ellipsis is returned alone, even if it is wider than
    // the width.
    return lo == 0 ? std::string(kEllipsis) : cut(lo);
}

// Both go together, since entries hold positions in the list. Runs that callers still hold stay
// alive through their shared pointers.
void TextCache::Clear() {
    entries_.clear();
    order_.clear();
}

}  // namespace engine
