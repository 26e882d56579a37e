// Fuzz inputs are refused by the thousand: the engine log stays off so the
// fuzzer's own output is readable and the runs stay fast.
#pragma once

#include "engine/core/Log.h"

inline void FuzzQuietLog() {
    static const bool once = [] {
        engine::Log::SetEnabled(false);
        return true;
    }();
    (void)once;
}
