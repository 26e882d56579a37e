// What the game's scene fixtures share: the shipped catalogues, the store
// (DataManager with the player's, the money and the level records on one
// object) in a new world with the engine's frame hooks, objects with a rect,
// and frames of 1/60 s. Each test starts from a fresh process state and
// leaves one behind.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"

namespace gametest {

// The store object every scene carries: DataManager with the player's, the
// money and the level records. Made inside a batch; the caller fills in the
// catalogues.
struct StoreRecords {
    DataManager* dm = nullptr;
    DataUser* user = nullptr;
    DataCurrency* currency = nullptr;
    DataLevel* level = nullptr;
};
inline StoreRecords AddStoreRecords() {
    engine::Object* o = engine::Object::Create("DataManager");
    StoreRecords s;
    s.dm = o->AddComponent<DataManager>();
    s.user = o->AddComponent<DataUser>();
    s.currency = o->AddComponent<DataCurrency>();
    s.level = o->AddComponent<DataLevel>();
    s.dm->gameDatasList = {s.user, s.currency, s.level};
    return s;
}
// The same store over the shipped catalogues.
inline StoreRecords AddStore(const CatalogueSet& cats) {
    StoreRecords s = AddStoreRecords();
    cats.FillDataManager(*s.dm);
    return s;
}
// The shipped catalogues, or a failed assertion.
inline void LoadShippedCatalogues(CatalogueSet& cats) {
    std::string error;
    auto set = CatalogueLoader::Load(CatalogueLoader::DefaultDir(), error);
    ASSERT_TRUE(set) << error;
    cats = std::move(*set);
}

class StoreTest : public ::testing::Test {
protected:
    void TearDown() override { engine::ProcessState::ResetRun(); }

    void LoadCatalogues() { LoadShippedCatalogues(cats); }
    // A new world (the preference store stays, as across a restart) with the
    // store; the built-in monsters arrive on the first frame.
    void NewWorldWithStore() {
        engine::World::Reset();
        engine::InstallEngineHooks();
        engine::Tweens::Reset();
        WorldReady();
        auto& w = engine::World::Get();
        w.BeginBatch();
        const StoreRecords s = AddStore(cats);
        dm = s.dm;
        user = s.user;
        w.EndBatch();
        Frames(2);
    }
    // What a fixture adds to each new world before the store comes.
    virtual void WorldReady() {}

    static engine::Object* Obj(const char* name, engine::Object* parent = nullptr) {
        engine::Object* o = engine::Object::Create(name, parent);
        o->AddComponent<engine::RectTransform>();
        return o;
    }
    static void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) engine::World::Get().Step(dt);
    }
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    CatalogueSet cats;
    DataManager* dm = nullptr;
    DataUser* user = nullptr;
};

}  // namespace gametest
