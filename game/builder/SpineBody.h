// The root of a body template: its looping idle animation and its head.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/builder/SpineHead.h"

class SpineBody : public engine::Component {
public:
    std::string animName = "1";
    engine::Ref<SpineHead> head;

    // The first skeleton on this object or below loops animName on track 0.
    void PlayAnim();
    // Every skeleton of the body (body and hands) takes the skin; false when
    // there is none. Bodies share one template and differ by skin.
    bool SetSkin(const std::string& skinName);
};
