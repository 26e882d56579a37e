// The small monster figure of the beat-mixing slots and of the battle: the
// body, hand, head and mouth rigs skinned for the record's parts, with the
// eyes, mouth and accessory pictures at their saved places on the face.
// Every rig plays one dance name at once, so the figure moves as one.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/SpineAnim.h"
#include "game/data/CharacterData.h"

class CharacterHeadCard : public engine::Component {
public:
    // The head image may stay empty when the head rig draws the head.
    engine::Ref<engine::Image> imgHead, imgMouth, imgEye, imgAcc;
    engine::Ref<Pylo::Runtime::SpineAnim> spineHead, spineMouth, spineBody, spineHand;
    float alphaDistance = 96.3465f;  // saved local position -> layout units

    // Null clears the figure.
    void SetData(const CharacterData* characterData);
    void ResetData();
    // Once (not looping) on body, hand, head and mouth.
    void PlayAnimation(const std::string& anim);
    // Freezes the four rigs.
    void SetTimeScale();
    void SetColorAllImage(engine::Color color);
};
