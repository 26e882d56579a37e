// The game's generated pictures: registration of every generator in a
// sprite registry (nothing is drawn until first use), the rarity hook the
// catalogue plugs in, and the art dump for review.
#pragma once

#include <functional>
#include <string>

#include "content/art/ArtNames.h"
#include "engine/gfx/SpriteRegistry.h"

namespace content {

// Rarity (1..5) of a part; rarity 4 and 5 earn a flourish. The default until
// the catalogue plugs in is 1 + (index * 7 % 5).
using RarityFn = std::function<int(art::PartKind kind, int index)>;
// nullptr restores the default. Pictures already generated keep their look:
// call SpriteRegistry::ClearCache() after changing the hook.
void SetRarityOf(RarityFn fn);
int RarityOf(art::PartKind kind, int index);

// Registers every name listed in ArtNames.h.
void RegisterArt(engine::SpriteRegistry& registry);

// Draws every registered picture and writes it to dir as NAME.png with '/'
// turned into '_'. Returns the number of files written, or -1 when the
// folder cannot be made or a file cannot be written (logged).
int DumpArt(const std::string& dir, engine::SpriteRegistry& registry);
// Same with a fresh registry holding only the game's art.
int DumpArt(const std::string& dir);

}  // namespace content
