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

class StoreTest : public ::testing::Test {
protected:
    void TearDown() override { engine::ProcessState::ResetRun(); }

    void LoadCatalogues() {
        std::string error;
        auto set = CatalogueLoader::Load(CatalogueLoader::DefaultDir(), error);
        ASSERT_TRUE(set) << error;
        cats = std::move(*set);
    }
    // A new world (the preference store stays, as across a restart) with the
    // store; the built-in monsters arrive on the first frame.
    void NewWorldWithStore() {
        engine::World::Reset();
        engine::InstallEngineHooks();
        engine::Tweens::Reset();
        WorldReady();
        auto& w = engine::World::Get();
        w.BeginBatch();
        engine::Object* o = engine::Object::Create("DataManager");
        dm = o->AddComponent<DataManager>();
        user = o->AddComponent<DataUser>();
        auto* currency = o->AddComponent<DataCurrency>();
        auto* level = o->AddComponent<DataLevel>();
        dm->gameDatasList = {user, currency, level};
        cats.FillDataManager(*dm);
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
