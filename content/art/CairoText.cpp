/*
 * Turns styled runs of text into sizes, bitmaps, glyph positions and single glyph masks.
 * MakeLayout does the measuring and line breaking; Measure, Render, Layout and DrawCentered each
 * make a set of scaled fonts, call it and use its result, and Paint draws for Render and
 * DrawCentered. RenderGlyph and RenderGlyphs skip layout and go to MakeGlyph, with larger batches
 * spread over GlyphWorkers. The font faces are shared by the whole process, so these entry points
 * take TextMutex first and hold it to the end, and the helpers rely on that.
 */
#include "content/art/CairoText.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace content::art {

namespace {

constexpr const char* kLatinBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Face slots: 0 latin regular, 1 latin bold, 2 CJK regular, 3 CJK bold (synthesised).
struct Fonts {
    FT_Library lib = nullptr;
    FT_Face ft[4] = {};
    cairo_font_face_t* face[4] = {};
    // One file that fails to load clears this, even though the other slots still get their own
    // faces.
    bool ok = true;

    Fonts() {
        if (FT_Init_FreeType(&lib) != 0) {
            ok = false;
            return;
        }
        const char* files[4] = {kLatin, kLatinBold, kCjk, kCjk};
        for (int i = 0; i < 4; ++i) {
            if (FT_New_Face(lib, files[i], 0, &ft[i]) != 0) {
                engine::Log::Warning(std::string("Font not found: ") + files[i]);
                ft[i] = nullptr;
                ok = false;
                // A slot without its file gets a toy face of the same weight: odd slots are bold,
                // even ones regular. ft stays null, which FaceFor checks before any glyph lookup.
                face[i] = cairo_toy_font_face_create("sans", CAIRO_FONT_SLANT_NORMAL,
                                                     i % 2 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
                continue;
            }
            face[i] = cairo_ft_font_face_create_for_ft_face(ft[i], 0);
            if (i == 3) cairo_ft_font_face_set_synthesize(face[i], CAIRO_FT_SYNTHESIZE_BOLD);
        }
    }
    // Latin unless the Latin face lacks the glyph and the CJK face has it.
    int FaceFor(char32_t cp, bool bold) const {
        // Code points below 0x2E80 go to the Latin slot without a lookup. Above that, bold U+4E2D
        // ends in slot 3 when the Latin bold face lacks it and the CJK face has it. Asking ft[2]
        // answers for slot 3 too, since both open the same file. A glyph that neither has stays
        // with Latin.
        int latin = bold ? 1 : 0;
        if (cp < 0x2E80 || !ft[latin] || !ft[2]) return latin;
        if (FT_Get_Char_Index(ft[latin], cp) != 0) return latin;
        return FT_Get_Char_Index(ft[2], cp) != 0 ? (bold ? 3 : 2) : latin;
    }
};

Fonts& TheFonts() {
    static Fonts fonts;  // lives for the process: Cairo faces refer to the FT faces
    return fonts;
}

// Not recursive, so nothing that runs under it may call back into an entry point that locks it.
std::mutex& TextMutex() {
    static std::mutex m;
    return m;
}

struct PlacedGlyph {
    unsigned long index;
    // x is the pen position from the start of its line, before alignment; LineStart adds the rest.
    double x, advance;
    int face;
    engine::Color color;
    char32_t cp;
};
struct Line {
    std::vector<PlacedGlyph> glyphs;
    double width = 0;
};
struct TextLayout {
    std::vector<Line> lines;
    // width and height include pad on both sides, while each line's own width does not.
    double ascent = 0, descent = 0, lineHeight = 0, width = 0, height = 0, pad = 0;
};

// Unhinted, so a glyph has one shape wherever it lands and labels scale evenly.
cairo_scaled_font_t* MakeScaledFont(int face, double size) {
    cairo_matrix_t m, id;
    cairo_matrix_init_scale(&m, size, size);
    cairo_matrix_init_identity(&id);
    cairo_font_options_t* o = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    cairo_scaled_font_t* f = cairo_scaled_font_create(TheFonts().face[face], &m, &id, o);
    cairo_font_options_destroy(o);
    return f;
}

// Owns one scaled font for each face slot, at one size. Pass it by reference, because a copy would
// release the same four fonts again.
struct ScaledFonts {
    cairo_scaled_font_t* f[4] = {};
    explicit ScaledFonts(double size) {
        for (int i = 0; i < 4; ++i) f[i] = MakeScaledFont(i, size);
    }
    ~ScaledFonts() {
        for (auto* s : f) cairo_scaled_font_destroy(s);
    }
};

// A line may end after a space or after any character from 0x2E80 up, so CJK text wraps between
// characters without needing spaces.
bool BreakableAfter(char32_t cp) { return cp == ' ' || cp >= 0x2E80; }

// Places one code point at a time with its plain advance, so there is no kerning and a glyph's
// place depends only on the advances before it. Runs change the colour but do not break the line;
// only a newline or maxWidth does.
TextLayout MakeLayout(const std::vector<engine::TextRun>& runs, const engine::TextStyle& st, ScaledFonts& sf) {
    TextLayout L;
    Fonts& fonts = TheFonts();
    cairo_font_extents_t fe;
    // Vertical metrics come from the Latin face alone, so a label keeps the same height and
    // baseline when CJK characters are mixed in.
    cairo_scaled_font_extents(sf.f[st.bold ? 1 : 0], &fe);
    L.ascent = fe.ascent;
    L.descent = fe.descent;
    L.lineHeight = st.fontSize * st.lineSpacing;
    // Room for the outline plus two pixels of slack: an outline of 2.5 gives 3 + 2 = 5 on each
    // side.
    L.pad = std::ceil(std::max(0.0f, st.outlineWidth)) + 2;
    // There is at least one line even for empty text, which lines.back() below and the height sum
    // rely on.
    L.lines.emplace_back();
    for (const auto& run : runs) {
        for (char32_t cp : engine::DecodeUtf8(run.text)) {
            if (cp == '\n') {
                L.lines.emplace_back();
                continue;
            }
            int face = fonts.FaceFor(cp, st.bold);
            std::string utf8 = engine::EncodeUtf8(cp);
            cairo_glyph_t* gl = nullptr;
            int n = 0;
            if (cairo_scaled_font_text_to_glyphs(sf.f[face], 0, 0, utf8.c_str(), int(utf8.size()), &gl, &n, nullptr,
                                                 nullptr, nullptr) != CAIRO_STATUS_SUCCESS || n < 1) {
                if (gl) cairo_glyph_free(gl);
                // A code point that yields no glyph is dropped and takes up no width.
                continue;
            }
            cairo_text_extents_t te;
            cairo_scaled_font_glyph_extents(sf.f[face], gl, 1, &te);
            PlacedGlyph g{gl[0].index, 0, te.x_advance, face, run.color, cp};
            cairo_glyph_free(gl);
            Line* line = &L.lines.back();
            // A space never starts a wrap, it may hang over the edge, and an empty line accepts a
            // glyph however wide, so each wrap leaves something behind. With advances of 10 and
            // maxWidth 40, "ab cd" wraps at d: cut stops at 3, c moves down and d follows it at x
            // = 10.
            if (st.maxWidth > 0 && line->width + g.advance > st.maxWidth && !line->glyphs.empty() && cp != ' ') {
                // Move the tail after the last break opportunity to a new line.
                auto& gs = line->glyphs;
                size_t cut = gs.size();
                while (cut > 0 && !BreakableAfter(gs[cut - 1].cp)) --cut;
                Line next;
                // With no break opportunity cut reaches 0: the line stays as it is and the word is
                // split before the current glyph. When the last glyph is itself breakable, cut
                // equals the size and nothing moves.
                if (cut > 0) {
                    next.glyphs.assign(gs.begin() + cut, gs.end());
                    gs.erase(gs.begin() + cut, gs.end());
                }
                L.lines.push_back(std::move(next));
                // push_back may move the lines in memory, so line is fetched again and gs must not
                // be used after this.
                line = &L.lines.back();
                Line& prev = L.lines[L.lines.size() - 2];
                // Both lines are measured again from zero, since the moved glyphs still carry
                // positions from the old line.
                prev.width = 0;
                for (auto& pg : prev.glyphs) pg.x = prev.width, prev.width += pg.advance;
                line->width = 0;
                for (auto& pg : line->glyphs) pg.x = line->width, line->width += pg.advance;
            }
            // With wrapping on, spaces that would open a later line are dropped. That happens
            // after a newline, as a wrap is started by a non-space that lands on the new line at
            // once. Leading spaces on the first line are kept.
            if (line->glyphs.empty() && cp == ' ' && L.lines.size() > 1 && st.maxWidth > 0) continue;
            g.x = line->width;
            line->width += g.advance;
            line->glyphs.push_back(g);
        }
    }
    for (auto& l : L.lines) {
        // Trailing spaces do not count for alignment.
        double w = l.width;
        // Only the width shrinks; the spaces stay in the glyph list.
        for (size_t i = l.glyphs.size(); i > 0 && l.glyphs[i - 1].cp == ' '; --i) w -= l.glyphs[i - 1].advance;
        l.width = w;
        L.width = std::max(L.width, w);
    }
    L.width += 2 * L.pad;
    // Line spacing counts between baselines only: three lines with ascent 20, descent 5, line
    // height 30 and pad 2 give 25 + 60 + 4 = 89.
    L.height = L.ascent + L.descent + (L.lines.size() - 1) * L.lineHeight + 2 * L.pad;
    return L;
}

// Where line li starts and where its baseline lies, in the label's box.
double LineStart(const TextLayout& L, const engine::TextStyle& st, size_t li) {
    // For a label 104 wide with pad 2, inner is 100; a line of 60 starts at 2 when left aligned,
    // at 22 centred and at 42 right aligned.
    const double inner = L.width - 2 * L.pad, w = L.lines[li].width;
    return L.pad + (st.align == engine::TextAlign::Left     ? 0
                    : st.align == engine::TextAlign::Center ? (inner - w) / 2
                                                            : inner - w);
}
double Baseline(const TextLayout& L, size_t li) { return L.pad + L.ascent + li * L.lineHeight; }

// Draws the layout with its box's top left corner at (ox, oy). sf must have the size the layout
// was made with, or glyphs and advances no longer match.
void Paint(cairo_t* cr, const TextLayout& L, const engine::TextStyle& st, ScaledFonts& sf, double ox, double oy) {
    // All outlines go down before any fill, so the outline of one glyph cannot cover its
    // neighbour's body.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 0 && st.outlineWidth <= 0) continue;
        for (size_t li = 0; li < L.lines.size(); ++li) {
            const Line& line = L.lines[li];
            double x0 = ox + LineStart(L, st, li);
            double base = oy + Baseline(L, li);
            for (size_t i = 0; i < line.glyphs.size();) {
                // Group glyphs sharing a face and a colour.
                size_t j = i;
                std::vector<cairo_glyph_t> gs;
                while (j < line.glyphs.size() && line.glyphs[j].face == line.glyphs[i].face &&
                       line.glyphs[j].color == line.glyphs[i].color) {
                    gs.push_back({line.glyphs[j].index, x0 + line.glyphs[j].x, base});
                    ++j;
                }
                cairo_set_scaled_font(cr, sf.f[line.glyphs[i].face]);
                if (pass == 0) {
                    cairo_new_path(cr);
                    cairo_glyph_path(cr, gs.data(), int(gs.size()));
                    const engine::Color& oc = st.outlineColor;
                    // The outline fades with its text: at a fill alpha of 0.5 it is drawn at half
                    // its own alpha.
                    cairo_set_source_rgba(cr, oc.r, oc.g, oc.b, oc.a * line.glyphs[i].color.a);
                    // A stroke is centred on the path, so half of it falls inside the glyph, where
                    // the fill covers it. Doubling leaves outlineWidth visible outside.
                    cairo_set_line_width(cr, st.outlineWidth * 2);
                    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
                    cairo_stroke(cr);
                } else {
                    const engine::Color& c = line.glyphs[i].color;
                    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
                    cairo_show_glyphs(cr, gs.data(), int(gs.size()));
                }
                i = j;
            }
        }
    }
}

}  // namespace

std::vector<std::string> CairoTextRasterizer::FontFiles() { return {kLatin, kLatinBold, kCjk}; }

// Needs no lock: the static is built once even with several threads asking, and ok changes only in
// the constructor. The first call opens the fonts.
bool CairoTextRasterizer::FontsLoaded() { return TheFonts().ok; }

engine::TextMetrics CairoTextRasterizer::Measure(const std::vector<engine::TextRun>& runs,
                                                 const engine::TextStyle& st) {
    std::lock_guard lock(TextMutex());
    // Declared after the lock, so the fonts are released before the mutex is.
    ScaledFonts sf(st.fontSize);
    TextLayout L = MakeLayout(runs, st, sf);
    // Sizes stay fractional here, whereas Render and Layout round them up to whole pixels.
    return {float(L.width), float(L.height), int(L.lines.size())};
}

engine::Bitmap CairoTextRasterizer::Render(const std::vector<engine::TextRun>& runs, const engine::TextStyle& st) {
    std::lock_guard lock(TextMutex());
    ScaledFonts sf(st.fontSize);
    TextLayout L = MakeLayout(runs, st, sf);
    // Rounding up keeps the last partial pixel, and the minimum of 1 avoids an empty surface.
    Surface s(std::max(1, int(std::ceil(L.width))), std::max(1, int(std::ceil(L.height))));
    Paint(s.cr(), L, st, sf, 0, 0);
    return s.Finish();
}

engine::GlyphLayout CairoTextRasterizer::Layout(const std::vector<engine::TextRun>& runs,
                                               const engine::TextStyle& st) {
    std::lock_guard lock(TextMutex());
    ScaledFonts sf(st.fontSize);
    const TextLayout L = MakeLayout(runs, st, sf);
    engine::GlyphLayout out;
    out.width = std::max(1, int(std::ceil(L.width)));
    out.height = std::max(1, int(std::ceil(L.height)));
    for (size_t li = 0; li < L.lines.size(); ++li) {
        // The same origin and baseline that Paint uses with a zero offset, so glyphs drawn from
        // this list fall where Render puts them. The face slot goes out in the numbering MakeGlyph
        // expects in key.font.
        const double x0 = LineStart(L, st, li), base = Baseline(L, li);
        for (const PlacedGlyph& g : L.lines[li].glyphs)
            out.glyphs.push_back({uint32_t(g.face), uint32_t(g.index), float(x0 + g.x), float(base), g.color});
    }
    return out;
}

namespace {

// The glyph alone on a surface just big enough, painted as Paint paints it:
// the stroke twice the outline wide with round joins, or the fill. Callers
// hold the text lock; several may run at once on its behalf (Cairo guards
// the faces and fonts they share, and each draws on its own surface).
engine::GlyphMask MakeGlyph(const engine::GlyphKey& key) {
    engine::GlyphMask out;
    if (key.font > 3 || key.size <= 0) return out;
    cairo_scaled_font_t* font = MakeScaledFont(int(key.font), key.size);
    cairo_glyph_t glyph{key.glyph, 0, 0};
    cairo_text_extents_t te;
    cairo_scaled_font_glyph_extents(font, &glyph, 1, &te);
    // A glyph without ink, such as a space, returns the default empty mask.
    if (te.width > 0 && te.height > 0) {
        // Phases are quarter pixels, so phaseX 1 means 0.25. With a bearing of 1.5, a width of 8
        // and an outline of 2, grow is 3, x0 = floor(-1.25) = -2 and x1 = ceil(12.75) = 13, which
        // makes the surface 15 wide.
        const double px = key.phaseX / 4.0, py = key.phaseY / 4.0, grow = key.outline + 1;
        const int x0 = int(std::floor(px + te.x_bearing - grow)), x1 = int(std::ceil(px + te.x_bearing + te.width + grow));
        const int y0 = int(std::floor(py + te.y_bearing - grow)), y1 = int(std::ceil(py + te.y_bearing + te.height + grow));
        Surface s(x1 - x0, y1 - y0);
        cairo_t* cr = s.cr();
        cairo_set_scaled_font(cr, font);
        cairo_set_source_rgba(cr, 1, 1, 1, 1);
        glyph.x = px - x0;
        glyph.y = py - y0;
        // A key gives either the stroke or the fill, never both.
        if (key.outline > 0) {
            cairo_new_path(cr);
            cairo_glyph_path(cr, &glyph, 1);
            cairo_set_line_width(cr, key.outline * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {
            cairo_show_glyphs(cr, &glyph, 1);
        }
        out.mask = s.Finish();
        // Where the mask's corner lies from the whole-pixel pen position; the phase is already
        // drawn into the mask.
        out.left = x0;
        out.top = y0;
    }
    cairo_scaled_font_destroy(font);
    return out;
}

// Threads that make a label's new glyphs beside the caller: a scene's first
// frame lays out all its labels, and making their glyphs is most of that.
class GlyphWorkers {
public:
    static GlyphWorkers& Get() {
        // One core is left for the caller: 2 cores give one worker, 8 give three.
        // hardware_concurrency may report 0, which clamps to no workers, and Run then does
        // everything itself.
        static GlyphWorkers workers(std::clamp(int(std::thread::hardware_concurrency()) - 1, 0, 3));
        return workers;
    }
    // job(i) for every i below n, on the workers and the calling thread; back when all are done.
    void Run(size_t n, const std::function<void(size_t)>& job) {
        std::lock_guard one(run_);  // one batch at a time
        {
            std::lock_guard lock(mutex_);
            job_ = &job;
            count_ = n;
            next_ = 0;
            // A new round number is what wakes the workers, and each one joins a round at most
            // once.
            ++round_;
        }
        wake_.notify_all();
        for (size_t i; (i = next_++) < n;) job(i);
        std::unique_lock lock(mutex_);
        // Every index is claimed by now, but a worker may still be on its last one. Waiting keeps
        // job alive until then, and leaves no worker in the claiming loop when next_ is reset.
        done_.wait(lock, [&] { return busy_ == 0; });
        job_ = nullptr;  // a worker waking late finds nothing to do
    }

private:
    explicit GlyphWorkers(int threads) {
        for (int t = 0; t < threads; ++t)
            threads_.emplace_back([this](std::stop_token stop) {
                uint64_t seen = 0;
                std::unique_lock lock(mutex_);
                for (;;) {
                    // Returns false only when a stop is asked for and no new round is waiting,
                    // which ends the thread.
                    if (!wake_.wait(lock, stop, [&] { return round_ != seen; })) return;
                    seen = round_;
                    const std::function<void(size_t)>* job = job_;
                    if (!job) continue;
                    const size_t n = count_;
                    // Counted before the mutex is let go, so Run cannot see zero while this worker
                    // holds the job.
                    ++busy_;
                    lock.unlock();
                    for (size_t i; (i = next_++) < n;) (*job)(i);
                    lock.lock();
                    if (--busy_ == 0) done_.notify_all();
                }
            });
    }

    std::mutex run_, mutex_;
    std::condition_variable_any wake_, done_;
    const std::function<void(size_t)>* job_ = nullptr;
    size_t count_ = 0;
    std::atomic<size_t> next_{0};
    uint64_t round_ = 0;
    int busy_ = 0;
    std::vector<std::jthread> threads_;  // last: they stop and join before the rest goes
};

// Below this many glyphs a label's are made on the asking thread alone.
constexpr size_t kGlyphsInParallel = 4;
}  // namespace

engine::GlyphMask CairoTextRasterizer::RenderGlyph(const engine::GlyphKey& key) {
    std::lock_guard lock(TextMutex());
    return MakeGlyph(key);
}

std::vector<engine::GlyphMask> CairoTextRasterizer::RenderGlyphs(const std::vector<engine::GlyphKey>& keys) {
    std::vector<engine::GlyphMask> out(keys.size());
    std::lock_guard lock(TextMutex());
    if (keys.size() < kGlyphsInParallel) {
        for (size_t i = 0; i < keys.size(); ++i) out[i] = MakeGlyph(keys[i]);
    } else {
        // out already has its full size and each job writes only its own element, so the results
        // need no lock and keep the order of the keys.
        GlyphWorkers::Get().Run(keys.size(), [&](size_t i) { out[i] = MakeGlyph(keys[i]); });
    }
    return out;
}

void CairoTextRasterizer::DrawCentered(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                                       Rgb fill, double outline, double maxWidth, Rgb oc) {
    std::lock_guard lock(TextMutex());
    engine::TextStyle st;
    st.fontSize = float(size);
    st.outlineWidth = float(outline);
    st.outlineColor = engine::Color(float(oc.r), float(oc.g), float(oc.b));
    std::vector<engine::TextRun> runs{{text, engine::Color(float(fill.r), float(fill.g), float(fill.b))}};
    auto layout = [&] {
        ScaledFonts sf(st.fontSize);
        return MakeLayout(runs, st, sf);
    };
    TextLayout L = layout();
    // Size and outline shrink by the same factor: size 40 and outline 4 at width 200 with maxWidth
    // 150 become 30 and 3. L keeps the old width until both are scaled. The padding does not scale
    // evenly, so the fit is close rather than exact.
    if (maxWidth > 0 && L.width > maxWidth) {
        st.fontSize = float(st.fontSize * maxWidth / L.width);
        st.outlineWidth = float(st.outlineWidth * maxWidth / L.width);
        L = layout();
    }
    // Made anew for the final size. The offset below puts the baseline 0.365 of the size under cy:
    // at size 40 that is 14.6, and capitals 29.2 tall reach 14.6 above it.
    ScaledFonts sf(st.fontSize);
    // Centre the ink of the line box (ascent + descent) on cy.
    cairo_save(cr);
    // Centre capital letters on cy (DejaVu caps are ~0.73 em tall).
    Paint(cr, L, st, sf, cx - L.width / 2, cy + 0.365 * st.fontSize - L.pad - L.ascent);
    // Gives the caller back its font, source and line settings. The current path is not part of
    // the saved state, and the outline pass discards it.
    cairo_restore(cr);
}

}  // namespace content::art
