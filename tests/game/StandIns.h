// Stand-ins for what other parts of the game offer the code under test: the
// build screen's hints and the sound library (BuildStandIns), the party map
// (MapStandIns). Each answer comes from a function the test sets. They live on
// a persistent object, as the app's services do, so scene loads keep them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "game/builder/IDanceClips.h"
#include "game/builder/IPartyMapBounds.h"
#include "game/builder/IPartyMapScreen.h"
#include "game/builder/ITutorialHint.h"
#include "game/builder/ITutorialHintRandom.h"

namespace gametest {

template <class T>
T* MakeStandIns(const char* name) {
    engine::Object* o = engine::Object::Create(name);
    engine::DontDestroyOnLoad(o);
    return o->AddComponent<T>();
}

struct BuildStandIns : engine::Component, ITutorialHint, ITutorialHintRandom, IDanceClips {
    std::function<void(bool)> hint = [](bool) {};
    std::function<void(bool, step)> hintRandom = [](bool, step) {};
    std::function<engine::ClipPtr(const std::string&)> clip = [](const std::string&) { return nullptr; };
    void ShowTutorialHint(bool shown) override { hint(shown); }
    void ShowTutorialHintRandom(bool shown, step part) override { hintRandom(shown, part); }
    engine::ClipPtr DanceClip(const std::string& name) override { return clip(name); }
};

struct MapStandIns : engine::Component, IPartyMapBounds, IPartyMapScreen {
    std::function<engine::Vec3(engine::Vec3)> bound = [](engine::Vec3 p) { return p; };
    bool screenActive = false;
    std::vector<StructCharacterData>* placed = nullptr;
    int count = 0;
    bool input = true;
    engine::Vec3 PositionInsideBound(engine::Vec3 position) override { return bound(position); }
    bool IsMapScreenActive() override { return screenActive; }
    std::vector<StructCharacterData>* StructCharacters() override { return placed; }
    void AddCurrentCharacterCount(int delta) override { count += delta; }
    void SetInputActive(bool active) override { input = active; }
};

}  // namespace gametest
