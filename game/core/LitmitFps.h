// Sets the frame rate once for the whole run; later copies remove themselves.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LitmitFps : public engine::Component {
public:
    static inline engine::Ref<LitmitFps> instance;
    int targetFrameRate = 60;
    bool logEnable = true;

    void Awake() override;
};
