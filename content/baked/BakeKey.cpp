#include "content/baked/BakeKey.h"

#include <cairo.h>
#include <sys/stat.h>

#include "content/art/Art.h"
#include "content/art/CairoText.h"
#include "content/baked/GeneratorCode.h"
#include "engine/core/ContentHash.h"

namespace content {

std::string_view BakeKey::Code() { return kGeneratorCode; }

std::string BakeKey::Inputs() {
    using art::PartKind;
    std::string in = "cairo ";
    in += cairo_version_string();
    in += "\nrarities";
    const std::pair<PartKind, int> kinds[] = {{PartKind::Head, art::kHeadCount},   {PartKind::Eyes, art::kEyesCount},
                                              {PartKind::Mouth, art::kMouthCount}, {PartKind::Acc, art::kAccCount},
                                              {PartKind::Body, art::kBodyCount},   {PartKind::Dance, art::kDanceCount}};
    for (const auto& [kind, count] : kinds) {
        in += ' ';
        for (int i = 0; i < count; ++i) in += char('0' + RarityOf(kind, i));
    }
    // A font file replaced by a system update changes the text in pictures.
    for (const std::string& font : art::CairoTextRasterizer::FontFiles()) {
        struct stat st {};
        in += "\nfont " + font;
        if (::stat(font.c_str(), &st) == 0)
            in += ' ' + std::to_string(st.st_size) + ' ' + std::to_string(st.st_mtim.tv_sec);
        else
            in += " missing";
    }
    return in;
}

std::string BakeKey::Current() {
    return std::string(Code()) + "-" + engine::ContentHash::Hex(engine::ContentHash::Of(Inputs()));
}

}  // namespace content
