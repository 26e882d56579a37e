// While the player picks in one step of the build screen, the pictures of
// the next step's picker are made on a worker and held until that step has
// been on screen for a moment. A hidden picker's icons are let go by the
// idle sweep a few seconds after it stopped showing them, and making them
// again took the frame "next" was tapped in 20-35 ms.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ScreenInGame;
class StepBase;

namespace content {

class HeldPictures;

class NextStepPictures : public engine::Component {
public:
    // Frames a step's pictures stay held once it is on (its images take
    // them when first drawn).
    static constexpr int kKeepFrames = 30;

    engine::Ref<ScreenInGame> screen;

    void Update() override;

    // The pictures a step's picker shows: its items' icons, in catalogue order.
    static std::vector<std::string> PickerPictures(const StepBase& step);
    // What is held for the next step and for the one just shown (tests).
    HeldPictures* heldForNext() const;
    HeldPictures* heldForShown() const;

private:
    int seen_ = -1;  // the step index the holders were made for
    int shownAt_ = 0;
    engine::Ref<HeldPictures> next_, shown_;
};

}  // namespace content
