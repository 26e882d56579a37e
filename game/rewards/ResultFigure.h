// The finished monster drawn on the result panel from its record: body
// attachments, head and the three face parts at their saved places, and a
// dance played on it while the end-of-game song runs.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/data/CharacterData.h"

class ResultFigure : public engine::Component {
public:
    engine::Ref<engine::Image> imgHead, imgEye, imgMouth, imgAcc;
    engine::Ref<engine::Image> imgTorso, imgArmL, imgArmR, imgLegL, imgLegR;
    engine::Ref<engine::Object> tfHead;   // the head group (head and face parts)
    engine::Ref<engine::Object> tfBody;   // the whole figure, bounced by the dance
    float alphaDistance = 96.3465f;       // saved local position -> layout units

    void SetData(const CharacterData* data);
    void ResetData();
    // Starts a dance named after the end-of-game songs ("Bloopa", ...).
    void PlayAnimation(const std::string& anim);
    const std::string& lastAnimation() const { return lastAnim_; }

    void OnDestroy() override;

private:
    std::string lastAnim_;
};
