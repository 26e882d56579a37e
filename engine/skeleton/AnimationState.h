// Plays animations on tracks and poses a Skeleton from them.
//
// Each frame: Update(dt) advances time and fires events, Apply(skeleton)
// poses the skeleton, then skeleton.UpdateWorldTransform(). Apply rebuilds
// the pose from the setup pose every time, so lower tracks come first and
// higher tracks blend over them; anything set by hand on bones or slots is
// overwritten by the next Apply.
//
// Entry lifetime: every TrackEntry gets exactly one End event (replaced
// without a mix, faded out, cleared, discarded from the queue). The pointer
// stays valid until the End listeners have returned; do not keep it past that.
// Destroying the state fires no events.
//
// Callbacks may call back into the state (set or queue animations, clear
// tracks); events raised meanwhile are delivered after the current one, in
// order. An exception escaping a callback is logged and the rest still run.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skeleton/Skeleton.h"

namespace engine {

enum class TrackEvent { Start, Interrupt, Complete, End };

class TrackEntry {
public:
    using Callback = std::function<void(TrackEntry&)>;

    const Animation& animation() const { return *animation_; }
    std::string_view animationName() const { return animation_->name; }
    bool isEmptyAnimation() const;
    int trackIndex() const { return track_; }

    bool loop = false;
    float timeScale = 1;   // multiplies the state's time scale
    float alpha = 1;       // weight of this entry over the tracks below
    float mixDuration = 0; // crossfade from the previous entry, seconds

    // Seconds played on this entry (scaled by its time scale); not wrapped.
    float trackTime() const { return trackTime_; }
    void SetTrackTime(float t) { trackTime_ = t < 0 ? 0 : t; }
    // Time inside the animation: wrapped when looping, held at the end otherwise.
    float animationTime() const;
    bool isComplete() const { return trackTime_ >= animation_->duration; }
    float mixTime() const { return mixTime_; }
    // While queued: the previous entry's track time at which this one starts.
    // While current: seconds still waited before playing.
    float delay() const { return delay_; }

    TrackEntry* next() const { return next_; }
    TrackEntry* mixingFrom() const { return mixingFrom_; }

    // Complete fires each time a loop ends (once per Update at most) or a
    // one-shot reaches its end. Fading-out entries fire no Complete.
    Callback onStart, onInterrupt, onComplete, onEnd;

private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int track_ = 0;
    float trackTime_ = 0, mixTime_ = 0, delay_ = 0;
    TrackEntry* next_ = nullptr;
    TrackEntry* mixingFrom_ = nullptr;
    bool completedOnce_ = false;
    bool ended_ = false;  // End queued
};

class AnimationState {
public:
    using Listener = std::function<void(TrackEvent, TrackEntry&)>;
    static constexpr int kMaxTracks = 32;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }

    // Replaces the track's animation (discarding its queue), crossfading over
    // the mix for the pair. Unknown name or bad track: logged, nullptr,
    // nothing changes. Also nullptr when a Start listener already replaced
    // the new entry before this returned.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the last entry of the track. delay > 0: starts that many
    // seconds after the previous entry started; delay <= 0: when the previous
    // entry completes its current loop (minus the mix, so the fade ends
    // there), plus delay. On an empty track it plays at once after `delay`.
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay);
    // Fades the track out to the setup pose (or the tracks below) over
    // mixDuration; the track is then cleared.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration);
    TrackEntry* AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    // Clears at once (mixDuration 0) or fades out like SetEmptyAnimation.
    void ClearTrack(int track, float mixDuration = 0);
    void ClearTracks(float mixDuration = 0);

    TrackEntry* GetCurrent(int track) const;
    int trackCount() const { return int(tracks_.size()); }

    float timeScale = 1;
    float defaultMix = 0;  // crossfade when no pair mix is set
    void SetMix(std::string_view from, std::string_view to, float duration);
    float GetMix(const Animation* from, const Animation* to) const;

    void Update(float dt);
    // Poses the skeleton from the setup pose and every track; returns false
    // when the skeleton was made from other data.
    bool Apply(Skeleton& skeleton);

    int AddListener(Listener listener);
    void RemoveListener(int id);

    // The shared "no animation" entry target.
    static const Animation& EmptyAnimation();

private:
    TrackEntry* NewEntry(int track, const Animation* anim, bool loop);
    TrackEntry* AddEntry(int track, const Animation* anim, bool loop, float delay, float mixOverride);
    bool CheckTrack(int track) const;
    void SetCurrent(int track, TrackEntry* entry);
    void UpdateMixingFrom(TrackEntry* to, float dt);
    void CheckComplete(TrackEntry* e, float prevTime);
    void ClearNext(TrackEntry* e);
    void EndChain(TrackEntry* e);
    void Queue(TrackEvent type, TrackEntry* e);
    void Drain();
    void ApplyEntry(TrackEntry* e, float weight, Skeleton& skeleton);
    void ApplyTimelines(TrackEntry* e, float weight, Skeleton& skeleton);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<TrackEntry*> tracks_;
    struct Mix {
        const Animation* from;
        const Animation* to;
        float duration;
    };
    std::vector<Mix> mixes_;
    std::vector<std::pair<TrackEvent, TrackEntry*>> queue_;
    bool draining_ = false;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListenerId_ = 1;
    // Entry storage: ended entries wait in graveyard_ until the next Update so
    // pointers returned during a call stay readable until it returns.
    std::vector<std::unique_ptr<TrackEntry>> pool_;
    std::vector<TrackEntry*> free_, graveyard_;
    // Pose of the tracks below the one being applied.
    std::vector<Bone> baseBones_;
    std::vector<Color> baseColors_;
};

}  // namespace engine
