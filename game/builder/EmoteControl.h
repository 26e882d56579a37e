// Three animated emote skeletons beside the monster: a shared change of
// mood, or each one picking its own loop every few seconds.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/SpineAnim.h"

class EmoteControl : public engine::Component {
public:
    engine::Ref<Pylo::Runtime::SpineAnim> emote1, emote2, emote3;
    std::vector<std::string> listNames;

    // All three play "transition", then 0.15 s later three different names.
    void ChangeAnim();
    void SetActive(bool isActive);
    // Emote 1, 2 or 3 plays a random name, again every 2 to 4 s.
    void PlayEmote(int index);

private:
    Pylo::Runtime::SpineAnim* Emote(int index) const;
    engine::Routine LoopEmote(int index);
};
