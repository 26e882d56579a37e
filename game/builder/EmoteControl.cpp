/*
 * Drives up to three emote skeletons through looping animations on track 0: ChangeAnim switches
 * them together, while PlayEmote starts a coroutine that keeps picking anew for a single one.
 */
#include "game/builder/EmoteControl.h"

#include "engine/tween/Tweens.h"
#include "game/data/GameRandom.h"

using namespace engine;
using Pylo::Runtime::SpineAnim;

SpineAnim* EmoteControl::Emote(int index) const {
    switch (index) {
        case 1: return emote1.Get();
        case 2: return emote2.Get();
        case 3: return emote3.Get();
        default: return nullptr;
    }
}

void EmoteControl::ChangeAnim() {
    for (int i = 1; i <= 3; ++i)
        if (SpineAnim* e = Emote(i)) e->SetSpineAnimation(0, "transition", true);
    Ref<EmoteControl> self(this);
    Tweens::DelayedCall(0.15f, [self] {
        EmoteControl* me = self.Get();
        if (!me) return;
        // A copy, because each pick is erased from it so that no list entry is used twice; with
        // fewer than three names the emotes left over stay on "transition".
        std::vector<std::string> names = me->listNames;
        for (int i = 1; i <= 3 && !names.empty(); ++i) {
            const int at = GameRandom::Index(static_cast<int>(names.size()));
            if (SpineAnim* e = me->Emote(i)) e->SetSpineAnimation(0, names[at], true);
            names.erase(names.begin() + at);
        }
    }, true).SetLink(this);
}

void EmoteControl::SetActive(bool isActive) {
    for (int i = 1; i <= 3; ++i)
        if (SpineAnim* e = Emote(i)) e->gameObject()->SetActive(isActive);
}

void EmoteControl::PlayEmote(int index) {
    if (!Emote(index)) return;
    StartCoroutine(LoopEmote(index));
}

Routine EmoteControl::LoopEmote(int index) {
    for (;;) {
        // Looked up again on each pass, since the skeleton may be destroyed or the list emptied
        // during the wait; either one ends the loop.
        SpineAnim* e = Emote(index);
        if (!e || listNames.empty()) co_return;
        e->SetSpineAnimation(0, listNames[GameRandom::Index(static_cast<int>(listNames.size()))], true);
        co_await Wait::Seconds(2.0f + GameRandom::Index(2001) / 1000.0f);
    }
}
