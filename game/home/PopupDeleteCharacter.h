// The yes/no question before a placed monster is deleted.
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PopupBase.h"
#include "game/data/StructCharacterData.h"

class PopupDeleteCharacter : public PopupBase {
public:
    StructCharacterData characterCard;  // the monster asked about
    engine::Ref<engine::RectTransform> tfPanel;

    void OnShow() override;
    PopupDeleteCharacter* SetDataDelete(const CharacterSaveData& data, engine::Ref<engine::Object> model);
    // Deletes the monster the question was asked about, once.
    void OnYesBtnClick();
    void OnNoBtnClick();

    bool hasPending() const { return pending_; }

private:
    engine::Tween popTween_;
    float restScale_ = -1;
    bool pending_ = false;
};
