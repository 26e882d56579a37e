// A headless scene store like the game's (shipped catalogues, the three
// records over an in-memory preference store that survives Boot calls) with
// tweens and routines running, for the home, loading and reward panels.
#pragma once

#include <gtest/gtest.h>

#include "game/core/PyloButton.h"
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/Prefs.h"
#include "engine/runtime/EngineHooks.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/CatalogueLoader.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/UserData.h"

namespace hometest {

class HomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::InstallEngineHooks();
        std::string error;
        auto set = CatalogueLoader::Load(CatalogueLoader::DefaultDir(), error);
        ASSERT_TRUE(set) << error;
        cats = std::move(*set);
    }
    void TearDown() override { engine::ProcessState::ResetRun(); }
    // A new scene with the store; the built-in monsters arrive on the first frame.
    void Boot() {
        engine::World::Reset();
        engine::InstallEngineHooks();
        engine::Tweens::Reset();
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
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Get().Step(1.0f / 60.0f);
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // An empty scene under `name` that the code under test may load.
    void StubScene(const std::string& name) {
        engine::SceneManager::Register(name, [](engine::Scene&) {});
    }
    // Adds monsters (copies of the first built-in) until the player owns n.
    void OwnMonsters(size_t n, CharacterState state = CharacterState::card) {
        auto& all = user->GetCharacterSaveData();
        ASSERT_FALSE(all.empty());
        while (all.size() < n) {
            CharacterSaveData c;
            c.characterState = state;
            c.money = 1234;
            c.characterData = std::make_shared<CharacterData>(*all.front().characterData);
            user->AddCharacterSaveData(c);
        }
    }
    static engine::Object* Obj(const char* name, engine::Object* parent = nullptr) {
        engine::Object* o = engine::Object::Create(name, parent);
        o->AddComponent<engine::RectTransform>();
        return o;
    }
    static Pylo::Runtime::PyloButton* Btn(const char* name, engine::Object* parent = nullptr) {
        return Obj(name, parent)->AddComponent<Pylo::Runtime::PyloButton>();
    }
    static engine::Text* Txt(const char* name, engine::Object* parent = nullptr) {
        return Obj(name, parent)->AddComponent<engine::Text>();
    }
    static engine::Image* Img(const char* name, engine::Object* parent = nullptr) {
        return Obj(name, parent)->AddComponent<engine::Image>();
    }
    static engine::Slider* Sld(const char* name, engine::Object* parent = nullptr) {
        return Obj(name, parent)->AddComponent<engine::Slider>();
    }

    CatalogueSet cats;
    DataManager* dm = nullptr;
    DataUser* user = nullptr;
};

}  // namespace hometest
