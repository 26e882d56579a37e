// The story: a few comic panels shown one at a time. A tap brings the next
// panel in; after the last one, or on skip or home, the player goes home.
#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class StoryController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> panels;  // in reading order
    int current = -1;
    engine::ClipPtr music;  // the story's own song, looping

    static constexpr float kPopSeconds = 0.35f;

    void Start() override;
    // The next panel, or home after the last.
    void OnTap();
    void OnSkip();
    void ShowPanel(int index);
};
