// The effect channels: copies of a channel template, handed out by the
// polling pool and free again once they have stopped playing.
#pragma once

#include "engine/audio/AudioSource.h"
#include "game/core/PoolPolling.h"

class AudioSourcePool : public PoolPolling<engine::AudioSource> {
public:
    using PoolPolling<engine::AudioSource>::PoolPolling;

    bool IsActive(engine::AudioSource* item) override { return item->isPlaying(); }
};
