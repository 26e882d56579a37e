// A small burst of sprites flying out of a point and fading: the effect the
// picker items, the next button and the result screen play. Its pieces are
// children made on first play and kept for later plays.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class ParticleFx : public engine::Component {
public:
    std::string sprite = "fx/sparkle";
    int count = 10;
    float radius = 160;        // canvas units the pieces travel
    float duration = 0.6f;
    float pieceSize = 64;
    bool loop = false;         // restart when a burst ends (money rain)
    std::vector<engine::Color> colors{engine::Color::Hex(0xFFC83D), engine::Color::Hex(0xFF5C8A),
                                      engine::Color::Hex(0x3DDC97), engine::Color::Hex(0x4A8CFF)};

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    int bursts() const { return bursts_; }

    void OnDestroy() override;

private:
    void Burst();
    std::vector<engine::Ref<engine::Image>> pieces_;
    bool playing_ = false;
    int bursts_ = 0;
};
