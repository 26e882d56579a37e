// The party map's monsters: the card stack of those still waiting and the
// models of those placed. Opening the map places a model for every placed
// record at its saved spot and stacks the rest; dragging off the stack pulls
// the top card out as a new model that follows the finger and, released,
// glides inside the open region, where its spot is saved.
//
// The stack's touch area sits in the world under the stack's card on the
// screen (followRect), so the map's touch routing finds it like a monster.
#pragma once

#include <functional>
#include <stack>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/builder/BuildCharacter.h"
#include "game/builder/IHitBox.h"
#include "game/data/CharacterSaveData.h"
#include "game/data/StructCharacterData.h"
#include "game/home/CharacterCard.h"

class ScreenMap;

class BuildCharacterManager : public engine::Component, public IHitBox {
public:
    engine::Ref<engine::Text> tmpCharacterCount;
    int characterCount = 0;
    int piority = 1000;  // above every monster
    engine::Ref<BuildCharacter> buildCharacter;
    engine::Ref<CharacterCard> characterCard;
    engine::LayerMask layerGround = engine::LayerMask::All();
    float speed = 0.25f;
    engine::Ref<engine::Object> goParentTmpCharacterCount;
    std::vector<engine::Ref<engine::Object>> listCard;
    engine::Ref<engine::Object> currentModel;
    std::stack<CharacterSaveData> listCharacterCards;
    int sortingOrder = 5;
    CharacterSaveData currentCharacterData;
    std::vector<StructCharacterData> structCharacters;
    engine::Ref<ScreenMap> screenMap;
    // The stack's card on the screen; the touch area follows it.
    engine::Ref<engine::RectTransform> followRect;
    // Money tags: made from tagTemplate (a MapLabel on its text) under
    // tagParent, standing tagOffset above each model.
    engine::Prefab tagTemplate;
    engine::Ref<engine::Object> tagParent;
    engine::Vec3 tagOffset{0, 2.4f, 0};

    static constexpr float kGlideSeconds = 0.35f;

    // Loads `datas` one record a frame; `callback` runs when all are in,
    // also when some could not be built.
    void SetData(const std::vector<CharacterSaveData>& datas, std::function<void()> callback);
    int CharacterCount() const { return characterCount; }
    void SetCharacterCount(int value);
    bool loading() const { return loading_; }

    int GetPiority() override { return piority; }
    void BeganTouch() override;
    void MoveTouch(engine::Vec3 pos, const std::function<void(bool)>& callback) override;
    void EndTouch() override;

    void LateUpdate() override;

private:
    engine::Routine Load(std::vector<CharacterSaveData> datas, std::function<void()> callback);
    engine::Object* MakeModel(const CharacterSaveData& record);
    void ShowTopCard();
    bool loading_ = false;
};
