/*
 * Watches the screen's step index and holds up to two sets of pictures: one for the step now on
 * screen and one for the step after it. On a change the second set becomes the first, and a new
 * second is made if such a step exists.
 */
#include "content/scenes/NextStepPictures.h"

#include "content/scenes/HeldPictures.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "game/builder/ScreenInGame.h"
#include "game/builder/StepBase.h"

namespace content {

std::vector<std::string> NextStepPictures::PickerPictures(const StepBase& step) {
    std::vector<std::string> out;
    for (const BaseCharacterContent* e : StepBase::Entries(step.step))
        if (e && !e->spriteIcon.name.empty()) out.push_back(e->spriteIcon.name);
    return out;
}

void NextStepPictures::Update() {
    const ScreenInGame* s = screen.Get();
    if (!s) return;
    const int frame = engine::Time::frameCount();
    if (s->index != seen_) {
        seen_ = s->index;
        // What was made for this step stays until its images have drawn;
        // the holder of the step before lets go now.
        if (HeldPictures* old = shown_.Get()) engine::Destroy(old);
        // Passing the holder on before next_ is refilled keeps its pictures alive without making
        // them again.
        shown_ = next_;
        shownAt_ = frame;
        next_ = nullptr;
        const int next = seen_ + 1;
        if (next >= 0 && next < static_cast<int>(s->steps.size()))
            if (const StepBase* step = s->steps[size_t(next)].Get())
                next_ = HeldPictures::Add(gameObject(), PickerPictures(*step));
    }
    // With kKeepFrames at 30, a step entered at frame 100 lets its pictures go at frame 130.
    if (HeldPictures* held = shown_.Get(); held && frame - shownAt_ >= kKeepFrames) {
        engine::Destroy(held);
        shown_ = nullptr;
    }
}

HeldPictures* NextStepPictures::heldForNext() const { return next_.Get(); }
HeldPictures* NextStepPictures::heldForShown() const { return shown_.Get(); }

}  // namespace content
