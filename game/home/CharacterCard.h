// The card picture of a monster record: the body pieces and the head with
// its eyes, mouth and accessory as UI images, scaled to fit the card and
// centred between the top of the head and the bottom of the body.
//
// The parts hang from the neck: the head's chin sits on it and the body
// pieces hang below it at their joints. Face parts sit at the record's
// offsets (monster units x alphaDistance) from the face centre.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CharacterData.h"

class CharacterCard : public engine::Component {
public:
    engine::Ref<engine::Image> imgBody, imgHead, imgMouth, imgEye, imgAcc;
    engine::Ref<engine::Image> imgArmL, imgArmR, imgLegL, imgLegR;  // the body's other pieces
    engine::Ref<engine::RectTransform> ParentHead;
    engine::Ref<engine::RectTransform> ParentBody;
    engine::Ref<engine::Object> _currentParent;
    float alphaDistance = 96.3465f;

    // Builds the part images under the card when the scene did not.
    void Awake() override;

    // Draws the monster of the record; null clears the card.
    void SetData(const CharacterData* characterData);
    void ResetData();
    void ResetPartPosition();
    // Fits the monster into the card and centres it vertically.
    void CountBox();
    void SetMaskable(bool isMaskable);

    // Height of the monster drawn, in art pixels (head top to feet).
    float monsterHeight() const { return top_ - bottom_; }

private:
    void BuildParts();
    float top_ = 0, bottom_ = 0;
};
