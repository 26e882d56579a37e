// Reads the content catalogues from their data files (content/catalogues/).
// Entry order in a file is the catalogue index saves refer to, so every
// entry carries its "index" and the loader checks it. A missing or
// malformed file is an error naming the file and the entry, for the app to
// print before it exits.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/BattleAsset.h"
#include "game/data/BodyAsset.h"
#include "game/data/CongratsAsset.h"
#include "game/data/DanceAsset.h"
#include "game/data/HeadAsset.h"
#include "game/data/ItemAsset.h"
#include "game/data/LeaderBoardAsset.h"
#include "game/data/MapAsset.h"

class DataManager;

struct CatalogueSet {
    std::shared_ptr<HeadAsset> head;
    std::shared_ptr<BodyAsset> body;
    std::shared_ptr<DanceAsset> dance;
    std::shared_ptr<MapAsset> maps;
    std::shared_ptr<CongratsAsset> congrats;
    std::shared_ptr<LeaderBoardAsset> leaderboard;
    std::shared_ptr<BattleAsset> battle;
    std::shared_ptr<ItemAsset> eyes, mouth, acc;

    // What a scene's save store holds.
    std::vector<std::shared_ptr<GameAsset>> Assets() const;
    std::vector<std::shared_ptr<ItemAsset>> Items() const;
    void FillDataManager(DataManager& dm) const;
};

class CatalogueLoader {
public:
    // The file of each catalogue, relative to the catalogue folder.
    static constexpr const char* kHeads = "heads.json";
    static constexpr const char* kEyes = "eyes.json";
    static constexpr const char* kMouths = "mouths.json";
    static constexpr const char* kAccessories = "accessories.json";
    static constexpr const char* kBodies = "bodies.json";
    static constexpr const char* kDances = "dances.json";
    static constexpr const char* kMaps = "maps.json";
    static constexpr const char* kCongrats = "congrats.json";
    static constexpr const char* kLeaderboard = "leaderboard.json";
    static constexpr const char* kBattle = "battle.json";

    // All catalogues of `dir`; nothing, with the reason in `error`, when a
    // file is missing or malformed.
    static std::optional<CatalogueSet> Load(const std::filesystem::path& dir, std::string& error);

    // $WOBBLE_CONTENT_DIR, else $WOBBLE_SOURCE_DIR/content/catalogues, else
    // the first content/catalogues found from the working folder or the
    // executable's folder upwards.
    static std::filesystem::path DefaultDir();

    // The catalogues the running game uses, set once at start-up.
    static const CatalogueSet* Loaded();
    static void SetLoaded(CatalogueSet set);
    // Load(DefaultDir()) into Loaded(); false with the reason on failure.
    static bool LoadDefault(std::string& error);
};
