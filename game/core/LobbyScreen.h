// A lobby variant of the title screen: "Home" loads held in the background
// and the buttons come up once it waits for activation.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

class LobbyScreen : public engine::Component {
public:
    engine::Ref<engine::Object> btnHome;
    engine::Ref<engine::Object> btnHotTrend;
    std::shared_ptr<engine::AsyncOperation> async;

    void Start() override;
    void OnClickStartGame();
    void OnClickVideoHotTrend();

private:
    engine::Routine LoadRoutine(std::string scene, float wait);
};
