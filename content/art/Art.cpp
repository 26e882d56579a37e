/*
 * Ties picture names to cairo drawing code. RegisterArt stores one closure per part picture and
 * icon, and each closure draws through Render or RenderIcon when the registry asks for it. Rarity
 * is read while drawing, not while registering, so a hook set after registration still affects
 * pictures not yet made. That hook is one global behind a mutex, shared by all registries. DumpArt
 * looks up each registered name and writes the result as a PNG.
 */
#include "content/art/Art.h"

#include <cmath>
#include <filesystem>
#include <mutex>

#include "content/art/Draw.h"
#include "content/art/Parts.h"
#include "content/art/PartyArt.h"
#include "content/art/Ui.h"
#include "engine/core/Log.h"
#include "engine/gfx/Png.h"

namespace content {

using namespace art;

namespace {

std::mutex g_rarityMutex;
RarityFn g_rarity;

using DrawFn = std::function<void(cairo_t*)>;

engine::Sprite Render(int w, int h, const DrawFn& fn, engine::Vec2 pivot = {0.5f, 0.5f}) {
    Surface s(w, h);
    fn(s.cr());
    return engine::Sprite::FromBitmap("", s.Finish(), pivot);
}

// The part drawn again at icon size, centred with a margin (vector redraw
// stays crisp where a downscale would blur outlines).
engine::Sprite RenderIcon(Box box, const DrawFn& fn, double fill = 0.88) {
    // The smaller ratio wins, so the whole box fits. For the 512x768 body, k = min(176/512,
    // 176/768) = 0.229, leaving margins of about 41 at the sides and 12 above and below.
    // Translating before scaling keeps those margins in icon pixels.
    return Render(kIconSize, kIconSize, [&](cairo_t* cr) {
        double k = std::min(kIconSize * fill / box.w, kIconSize * fill / box.h);
        cairo_translate(cr, (kIconSize - box.w * k) / 2, (kIconSize - box.h * k) / 2);
        cairo_scale(cr, k, k);
        fn(cr);
    });
}

// The closure holds its own copy of make, because the registry calls it after this function has
// returned.
void Part(engine::SpriteRegistry& reg, const std::string& name, std::function<engine::Sprite()> make) {
    reg.Register(name, [make](std::string_view) -> std::optional<engine::Sprite> { return make(); });
}

}  // namespace

void SetRarityOf(RarityFn fn) {
    std::lock_guard lock(g_rarityMutex);
    g_rarity = std::move(fn);
}

// The hook runs with the mutex held, so it must not call RarityOf or SetRarityOf itself:
// std::mutex is not recursive. Its answer is clamped, so 0 becomes 1 and 9 becomes 5.
int RarityOf(PartKind kind, int index) {
    {
        std::lock_guard lock(g_rarityMutex);
        if (g_rarity) return std::clamp(g_rarity(kind, index), 1, 5);
    }
    // Spreads the default over 1 to 5 by index alone: index 2 gives 1 + 14 % 5 = 5, index 3 gives
    // 2.
    return 1 + (index * 7 % 5);
}

namespace art {
std::string PartName(PartKind kind, int index) {
    // Indexed by the enum's value, so the order must follow PartKind.
    static const char* kinds[] = {"head", "eyes", "mouth", "acc", "body", "dance"};
    return std::string(kinds[int(kind)]) + "/" + std::to_string(index);
}
std::string PartIconName(PartKind kind, int index) { return PartName(kind, index) + "/icon"; }
std::string BodyPartName(int index, const char* suffix) { return PartName(PartKind::Body, index) + "/" + suffix; }
}  // namespace art

void RegisterArt(engine::SpriteRegistry& reg) {
    for (int i = 0; i < kHeadCount; ++i) {
        Part(reg, PartName(PartKind::Head, i), [i] {
            return Render(kHeadBox.w, kHeadBox.h, [i](cairo_t* cr) { DrawHead(cr, i, RarityOf(PartKind::Head, i)); });
        });
        Part(reg, PartIconName(PartKind::Head, i), [i] {
            return RenderIcon(kHeadBox, [i](cairo_t* cr) { DrawHead(cr, i, RarityOf(PartKind::Head, i)); });
        });
    }
    struct FaceKind {
        PartKind kind;
        int count;
        Box box;
        void (*draw)(cairo_t*, int, int);
    };
    const FaceKind faces[] = {{PartKind::Eyes, kEyesCount, kEyesBox, DrawEyes},
                              {PartKind::Mouth, kMouthCount, kMouthBox, DrawMouth},
                              {PartKind::Acc, kAccCount, kAccBox, DrawAcc}};
    for (const FaceKind& f : faces) {
        Part(reg, PartIconName(f.kind, 0), [] { return Render(kIconSize, kIconSize, DrawNoneIcon); });
        for (int i = 1; i < f.count; ++i) {
            // f is captured by value since the faces table is gone by the time the closure runs.
            Part(reg, PartName(f.kind, i), [f, i] {
                return Render(f.box.w, f.box.h, [f, i](cairo_t* cr) { f.draw(cr, i, RarityOf(f.kind, i)); });
            });
            Part(reg, PartIconName(f.kind, i), [f, i] {
                return RenderIcon(f.box, [f, i](cairo_t* cr) { f.draw(cr, i, RarityOf(f.kind, i)); }, 0.92);
            });
        }
    }
    for (int i = 0; i < kBodyCount; ++i) {
        for (int p = 0; p < int(kBodyParts.size()); ++p) {
            const BodyPart& bp = kBodyParts[p];
            Part(reg, BodyPartName(i, bp.suffix), [i, p, bp] {
                // Only part 0, the torso, is drawn with the body's rarity; the limbs are drawn as
                // rarity 1.
                return Render(bp.size.w, bp.size.h,
                              [i, p](cairo_t* cr) { DrawBodyPart(cr, i, p, p == 0 ? RarityOf(PartKind::Body, i) : 1); },
                              bp.pivot);
            });
        }
        Part(reg, PartIconName(PartKind::Body, i), [i] {
            return RenderIcon(kBodyBox, [i](cairo_t* cr) { DrawBody(cr, i, RarityOf(PartKind::Body, i)); });
        });
    }
    for (int i = 0; i < kDanceCount; ++i)
        Part(reg, PartIconName(PartKind::Dance, i), [i] {
            return Render(kIconSize, kIconSize, [i](cairo_t* cr) { DrawDanceIcon(cr, i, RarityOf(PartKind::Dance, i)); });
        });
    RegisterUi(reg);
    RegisterParty(reg);
}

int DumpArt(const std::string& dir, engine::SpriteRegistry& reg) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        engine::Log::Error("Could not create " + dir + ": " + ec.message());
        return -1;
    }
    int written = 0;
    for (const std::string& name : reg.Names()) {
        const engine::Sprite* s = reg.Find(name);
        // A name without a picture is skipped and not counted, so the result can be lower than the
        // number of names.
        if (!s) {
            engine::Log::Warning("No picture for " + name);
            continue;
        }
        // A sprite is a rectangle within its bitmap, so only that area is copied out.
        engine::Bitmap bmp(s->rect.w, s->rect.h);
        for (int y = 0; y < s->rect.h; ++y)
            for (int x = 0; x < s->rect.w; ++x) bmp.At(x, y) = s->bitmap->At(s->rect.x + x, s->rect.y + y);
        std::string file = name;
        // A slash would otherwise point into a subfolder; "head/3/icon" becomes "head_3_icon".
        std::replace(file.begin(), file.end(), '/', '_');
        // The first failed write ends the dump, and files already written stay in place.
        if (!engine::WritePng((std::filesystem::path(dir) / (file + ".png")).string(), bmp)) return -1;
        ++written;
    }
    return written;
}

int DumpArt(const std::string& dir) {
    engine::SpriteRegistry reg;
    RegisterArt(reg);
    return DumpArt(dir, reg);
}

}  // namespace content
