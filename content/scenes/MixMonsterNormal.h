// The step-by-step build scene: the save store and catalogues, the audio
// manager, the camera and backdrop, the game manager with the build-time
// monster, and the interface (build screen with its six step panels, result
// screen with its intro clips, wanted screen) under the screen manager.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/render/VideoPlayer.h"

class ResultScreenBase;
class ScreenInGame;

namespace content {

inline constexpr const char* kItemIconTemplate = "ItemIcon";
inline constexpr const char* kItemEmojiTemplate = "ItemEmoji";

void BuildMixMonsterNormal(engine::Scene& scene);

// What differs between the build screens of the two build scenes.
struct BuildScreenLook {
    const char* name = "ScreenInGame";
    // Adds the mode's screen component to the screen's root.
    ScreenInGame* (*attach)(engine::Object* root) = nullptr;
    std::array<const char*, 6> titles{"Pick a head", "Pick the eyes", "Pick a mouth",
                                      "Add an accessory", "Pick a body", "Pick a dance"};
    const char* nextCaption = "NEXT";
};

// The build screen with its top bar, progress, six step panels, next and
// done buttons, hints, notifications and emotes.
ScreenInGame* BuildScreenInGame(engine::Object* canvas, const BuildScreenLook& look);
// Everything of a build scene but the build screen, which the mode makes.
void BuildMixMonsterScene(const std::function<ScreenInGame*(engine::Object* canvas)>& makeBuildScreen);

// The cheer's particle templates the congratulation effect draws from (idempotent).
void RegisterEffectTemplates();
// The pictures a build scene shows as it opens: its backdrop, its loading
// screen's splash, every picker icon and the interface pictures (its result
// screen's are not Home's); made ahead while Home is on screen.
std::vector<std::string> MixMonsterScenePictures();

// The picker item and congratulation templates (idempotent).
engine::Prefab ItemIconTemplate();
engine::Prefab ItemEmojiTemplate();
// The intro clips of the result screens, drawn by code.
std::vector<engine::VideoClipPtr> IntroClips();

// What both build scenes open with: the monster and cheer templates, the
// dance clips, the store and audio, and a camera of `cameraSize` over the
// build backdrop at `backdropScale`.
void StartBuildScene(float cameraSize, float backdropScale);
// A result screen's panel ("panelResult") under its title ribbon; returns the panel object.
engine::Object* BuildResultPanel(ResultScreenBase* screen, const std::string& title);
// A result screen's intro player over all of it, with the intro clips; the first one plays first.
void BuildResultIntro(ResultScreenBase* screen);

}  // namespace content
