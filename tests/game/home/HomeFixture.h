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
#include "tests/game/StoreFixture.h"

namespace hometest {

class HomeTest : public gametest::StoreTest {
protected:
    void SetUp() override {
        engine::InstallEngineHooks();
        LoadCatalogues();
    }
    // A new scene with the store; the built-in monsters arrive on the first frame.
    void Boot() { NewWorldWithStore(); }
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
};

}  // namespace hometest
