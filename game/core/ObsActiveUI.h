// Hides an object while the interface is hidden: follows "ActiveUI" posts
// (true hides, false shows).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/EventDispatcher.h"

class ObsActiveUI : public engine::Component {
public:
    engine::Ref<engine::Object> go;

    void Start() override;
    void OnDestroy() override;

private:
    EventCallback onActiveUI_;
};
