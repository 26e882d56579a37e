// The build-time monster: the list of its parts, the routing of choices and
// step completions to them, the smoke puffs of random mode, the drag
// rectangle, and the finished monster read back as a record.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/builder/Dance.h"
#include "game/builder/PartBase.h"
#include "game/core/TypeName.h"
#include "game/data/CharacterData.h"
#include "game/data/step.h"

class CharacterController : public engine::Component {
public:
    engine::Ref<engine::Object> objVisual;        // everything visible of the monster
    engine::Ref<engine::Object> objVFXSmokeHead;  // random mode puffs
    engine::Ref<engine::Object> objVFXSmokeBody;
    std::vector<engine::Ref<PartBase>> partBases;  // template order

    // Every part's Init, then the visual shown.
    void Init();
    // Every part's ResetToDefault.
    void ResetCharacter();
    void GenItem(step s, int index);
    void DoneStep(step s);
    // One entry per part, in template order.
    CharacterData GetData();
    void SetMinMaxPos(engine::Transform* minPos, engine::Transform* maxPos);

    // The first part whose class name is T's, as T; null otherwise.
    template <class T>
    T* GetPart() {
        const std::string name = game::FullTypeName<T>();
        for (auto& p : partBases)
            if (PartBase* b = p.Get(); b && b->GetName() == name) return dynamic_cast<T*>(b);
        return nullptr;
    }
    // The first live part of step s, or null.
    PartBase* FindPart(step s) const;

    void StopSoundCharacter();
    template <class Card>
    void DanceEndGame(int idSound, bool isMuteSound, Card* character) {
        for (auto& p : partBases)
            if (PartBase* b = p.Get(); b && b->part == step::dance)
                if (auto* d = dynamic_cast<Dance*>(b)) d->DanceEndGame(idSound, isMuteSound, character);
    }
};
