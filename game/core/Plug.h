// A service that one part of the game offers to another that cannot name it:
// the party map to the monster models, the build screen to its parts, the
// content's sound library to the dances. The user names a small interface I;
// the provider is any component of the loaded scenes implementing it (active
// or not). The provider found is kept through a Ref, so it counts as missing
// once its object is gone, and the next call looks again. A missing provider
// is logged once, until one turns up again.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/TypeName.h"

template <class I>
class Plug {
public:
    // The provider, or null (logged once) when the loaded scenes have none.
    static I* Get() {
        (void)&reset_;  // instantiates the reset for every interface in use
        if (engine::Component* c = provider_.Get())
            if (I* i = dynamic_cast<I*>(c)) return i;
        if (I* found = engine::FindObjectOfType<I>(true)) {
            provider_ = dynamic_cast<engine::Component*>(found);
            warned_ = false;
            return found;
        }
        if (!warned_) {
            warned_ = true;
            engine::Log::Warning("No " + game::FullTypeName<I>() + " in the loaded scenes; what needs it is skipped");
        }
        return nullptr;
    }

private:
    static inline engine::Ref<engine::Component> provider_;
    static inline bool warned_ = false;
    static inline const engine::ProcessState::Registrar reset_{engine::ProcessState::Stage::Run, [] {
        provider_.Reset();
        warned_ = false;
    }};
};
