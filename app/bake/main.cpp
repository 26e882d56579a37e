// wobble_bake DIR: the build step that draws every picture and synthesises
// every sound once, into DIR, for the game to load at start. Does nothing
// when DIR already holds a whole bake under the current fingerprint.
#include <chrono>
#include <cstdio>
#include <string>

#include "content/CatalogueRarities.h"
#include "content/art/Art.h"
#include "content/audio/Sounds.h"
#include "content/baked/BakeKey.h"
#include "content/baked/ContentBaker.h"
#include "engine/gfx/SpriteRegistry.h"
#include "game/data/CatalogueLoader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wobble_bake DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::string error;
    if (!CatalogueLoader::LoadDefault(error)) {
        std::fprintf(stderr, "wobble_bake: %s\n", error.c_str());
        return 1;
    }
    content::UseCatalogueRarities();
    const std::string key = content::BakeKey::Current();
    if (content::ContentBaker::UpToDate(dir, key)) {
        std::printf("wobble_bake: %s is up to date\n", dir.c_str());
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    engine::SpriteRegistry registry;
    content::RegisterArt(registry);
    content::Sounds::Preload();
    content::ContentBaker::Result made;
    if (!content::ContentBaker::Bake(dir, key, registry, registry.Names(), content::Sounds::Names(), error, &made)) {
        std::fprintf(stderr, "wobble_bake: %s\n", error.c_str());
        return 1;
    }
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("wobble_bake: %d pictures and %d sounds into %s in %.1f s\n", made.pictures, made.clips, dir.c_str(), s);
    return 0;
}
