// The step-by-step build scene: the save store and catalogues, the audio
// manager, the camera and backdrop, the game manager with the build-time
// monster, and the interface (build screen with its six step panels, result
// screen with its intro clips, wanted screen) under the screen manager.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/render/VideoPlayer.h"

namespace content {

inline constexpr const char* kItemIconTemplate = "ItemIcon";
inline constexpr const char* kItemEmojiTemplate = "ItemEmoji";

void BuildMixMonsterNormal(engine::Scene& scene);

// The picker item and congratulation templates (idempotent).
engine::Prefab ItemIconTemplate();
engine::Prefab ItemEmojiTemplate();
// The intro clips of the result screen, drawn by code.
std::vector<engine::VideoClipPtr> IntroClips();

}  // namespace content
