// The game's clip library: every sound is synthesised on first request and
// kept while something holds it (a scene change or a few idle seconds let go
// of the rest; Preload builds them all, in parallel). All clips are 16-bit at the engine rate (mono when the
// synthesiser made them mono, else stereo) and peak at -6 dBFS.
#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The clips of one sound identifier, by the identifier's member name: the
// fixed clip played as an effect or music, and the alternatives picked at
// random (empty when the identifier has none).
struct AudioTypeClips {
    std::string_view type;  // "CLICK", "SelectItem", ...
    int value;              // the identifier's number
    std::string_view clip;
    std::vector<std::string_view> alternatives;
};

class Sounds {
public:
    static constexpr double kBpm = 99.75;
    static constexpr double kLoopSeconds = 4.812;
    static constexpr int64_t kLoopFrames = 230976;
    static constexpr int kDanceCount = 18;
    static constexpr int kClipsPerDance = 3;
    static constexpr int kBattleTracks = 3;
    // -6 dBFS.
    static constexpr float kPeak = 0.50118723f;

    // The clip of that name, or nullptr when there is none.
    static engine::ClipPtr Get(std::string_view name);
    // Every clip name, in a stable order.
    static const std::vector<std::string>& Names();
    // Builds every clip now (otherwise each is built on first Get).
    static void Preload();
    // Finished clips made ahead of time, asked before a clip is synthesised;
    // a miss (nullptr) synthesises it. An empty store switches this off for
    // clips not yet made.
    using Store = std::function<engine::ClipPtr(std::string_view name)>;
    static void SetStore(Store store);
    // Lets go of the clips nothing plays or holds (made again when next
    // asked for); with onlyUntouched, a clip asked for since the previous
    // call stays too. Returns how many went.
    static size_t ReleaseUnused(bool onlyUntouched = false);
    // Bytes of samples the clips made so far hold.
    static size_t HeldBytes();

    // Sound identifiers and their clips, one row per identifier in number order.
    static const std::vector<AudioTypeClips>& AudioTypeTable();
    // Row of an identifier by member name, or nullptr.
    static const AudioTypeClips* ForAudioType(std::string_view type);

    // "dance07_2": dance 7 (0..17), clip 2 (0..2).
    static std::string DanceClipName(int dance, int clip);
    // "battle_1".
    static std::string BattleTrackName(int index);
    // The end-of-game songs, by index 0, 1, 2.
    static const std::vector<std::string_view>& EndSongNames();
};

}  // namespace content
