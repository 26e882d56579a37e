/*
 * Advances animation entries on numbered tracks, raises events for them and blends their timelines
 * into a skeleton. Each track slot holds the current entry or null; an entry links forward through
 * next_ to what is queued and back through mixingFrom_ to what is still fading out. Relinking only
 * queues events, and Drain delivers them afterwards, so callbacks may change tracks themselves.
 * Ended entries wait in graveyard_ until Update frees them for NewEntry. Apply reads the times
 * Update left and changes no entry.
 */
#include "engine/skeleton/AnimationState.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Recognised by address, so a data animation with the same name is not mistaken for it. Without
// timelines it adds nothing to the pose, so fading into it lets the old animation die away.
const Animation kEmpty{"<empty>", 0, {}};
}

const Animation& AnimationState::EmptyAnimation() { return kEmpty; }

bool TrackEntry::isEmptyAnimation() const { return animation_ == &kEmpty; }

// With a duration of 2 and 5 seconds played, a looping entry gives 1 and a one-shot gives 2. The
// zero check keeps fmod from returning NaN.
float TrackEntry::animationTime() const {
    float d = animation_->duration;
    if (d <= 0) return 0;
    if (loop) return std::fmod(trackTime_, d);
    return std::min(trackTime_, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) data_ = std::make_shared<SkeletonData>();
}

AnimationState::~AnimationState() = default;

bool AnimationState::CheckTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Error(fmt::format("AnimationState: track {} is out of range", track));
    return false;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    return track >= 0 && track < int(tracks_.size()) ? tracks_[size_t(track)] : nullptr;
}

void AnimationState::SetMix(std::string_view from, std::string_view to, float duration) {
    const Animation* a = data_->FindAnimation(from);
    const Animation* b = data_->FindAnimation(to);
    if (!a || !b) {
        Log::Warning(fmt::format("AnimationState: no mix for unknown animation '{}' -> '{}'", from, to));
        return;
    }
    // Pairs are directional: a mix from A to B says nothing about B to A. Fades already running
    // keep the duration copied into their entry.
    for (auto& m : mixes_)
        if (m.from == a && m.to == b) {
            m.duration = duration;
            return;
        }
    mixes_.push_back({a, b, duration});
}

float AnimationState::GetMix(const Animation* from, const Animation* to) const {
    for (auto& m : mixes_)
        if (m.from == from && m.to == to) return m.duration;
    return defaultMix;
}

TrackEntry* AnimationState::NewEntry(int track, const Animation* anim, bool loop) {
    TrackEntry* e;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
        *e = TrackEntry();
    } else {
        pool_.push_back(std::make_unique<TrackEntry>());
        e = pool_.back().get();
    }
    e->animation_ = anim;
    e->track_ = track;
    e->loop = loop;
    // Growing here means callers must create the entry before they index tracks_.
    if (int(tracks_.size()) <= track) tracks_.resize(size_t(track) + 1, nullptr);
    return e;
}

// Once End is queued, later events for the entry are dropped, so End comes once and last. Anything
// else due, such as Interrupt, must be queued before it.
void AnimationState::Queue(TrackEvent type, TrackEntry* e) {
    if (e->ended_) return;
    if (type == TrackEvent::End) e->ended_ = true;
    queue_.emplace_back(type, e);
}

void AnimationState::Drain() {
    if (draining_) return;  // the outer drain delivers what callbacks raise
    draining_ = true;
    // Callbacks can append to queue_, so the loop goes by index and copies the pair; a reference
    // could dangle after a reallocation.
    for (size_t i = 0; i < queue_.size(); ++i) {
        auto [type, e] = queue_[i];
        TrackEntry::Callback cb;
        switch (type) {
            case TrackEvent::Start: cb = e->onStart; break;
            case TrackEvent::Interrupt: cb = e->onInterrupt; break;
            case TrackEvent::Complete: cb = e->onComplete; break;
            case TrackEvent::End: cb = e->onEnd; break;
        }
        // Copies, so a callback may replace itself or add listeners safely.
        try {
            if (cb) cb(*e);
        } catch (const std::exception& ex) {
            Log::Error(fmt::format("[Exception]{}", ex.what()));
        }
        // The size is reread each time, so a listener added during an event also receives that
        // event.
        for (size_t l = 0; l < listeners_.size(); ++l) {
            Listener fn = listeners_[l].second;
            if (!fn) continue;
            try {
                fn(type, *e);
            } catch (const std::exception& ex) {
                Log::Error(fmt::format("[Exception]{}", ex.what()));
            }
        }
        if (type == TrackEvent::End) {
            e->onStart = e->onInterrupt = e->onComplete = e->onEnd = nullptr;
            graveyard_.push_back(e);
        }
    }
    queue_.clear();
    std::erase_if(listeners_, [](auto& l) { return !l.second; });
    draining_ = false;
}

int AnimationState::AddListener(Listener listener) {
    listeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void AnimationState::RemoveListener(int id) {
    for (auto& l : listeners_)
        if (l.first == id) l.second = nullptr;  // compacted after the drain
    if (!draining_) std::erase_if(listeners_, [](auto& l) { return !l.second; });
}

void AnimationState::ClearNext(TrackEntry* e) {
    TrackEntry* n = e->next_;
    e->next_ = nullptr;
    while (n) {
        TrackEntry* after = n->next_;
        n->next_ = nullptr;
        Queue(TrackEvent::End, n);
        n = after;
    }
}

// Ends the entry, everything it was fading from and whatever is queued behind them. Callers detach
// the chain from its track or mixingFrom_ link first, so nothing live points at ended entries.
void AnimationState::EndChain(TrackEntry* e) {
    while (e) {
        TrackEntry* from = e->mixingFrom_;
        e->mixingFrom_ = nullptr;
        ClearNext(e);
        Queue(TrackEvent::End, e);
        e = from;
    }
}

void AnimationState::SetCurrent(int track, TrackEntry* entry) {
    TrackEntry* from = tracks_[size_t(track)];
    tracks_[size_t(track)] = entry;
    if (from) {
        // When Update promotes a queued entry, next_ points at that very entry; without this cut
        // EndChain would end the one just made current.
        from->next_ = nullptr;
        Queue(TrackEvent::Interrupt, from);
        if (from->delay_ > 0) {
            // Never played: drop it, keep whatever it was fading out.
            TrackEntry* older = from->mixingFrom_;
            from->mixingFrom_ = nullptr;
            Queue(TrackEvent::End, from);
            from = older;
        }
    }
    if (from) {
        // mixDuration decides here between fade and cut, so it must be set before the call. After
        // a cut, raising it brings no fade back.
        if (entry->mixDuration > 0) {
            entry->mixingFrom_ = from;
            entry->mixTime_ = 0;
        } else {
            EndChain(from);
        }
    }
    // Queued last, so listeners hear the old entry's Interrupt first. An entry with a delay gets
    // its Start now, before the wait.
    Queue(TrackEvent::Start, entry);
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    if (!CheckTrack(track)) return nullptr;
    const Animation* anim = data_->FindAnimation(name);
    if (!anim) {
        Log::Error(fmt::format("Skeleton '{}': no animation named '{}'", data_->name, name));
        return nullptr;
    }
    TrackEntry* e = NewEntry(track, anim, loop);
    TrackEntry* cur = tracks_[size_t(track)];
    if (cur) {
        // SetCurrent drops next_ without raising End, so the queued entries are ended here first.
        ClearNext(cur);
        e->mixDuration = GetMix(cur->animation_, anim);
    }
    SetCurrent(track, e);
    Drain();
    return e->ended_ ? nullptr : e;
}

// A negative mixOverride means use the pair's mix. Behind another entry, the stored delay is a
// track time of that entry, which Update compares with its trackTime_.
TrackEntry* AnimationState::AddEntry(int track, const Animation* anim, bool loop, float delay,
                                     float mixOverride) {
    TrackEntry* e = NewEntry(track, anim, loop);
    TrackEntry* last = tracks_[size_t(track)];
    while (last && last->next_) last = last->next_;
    if (!last) {
        e->mixDuration = mixOverride >= 0 ? mixOverride : 0;
        e->delay_ = std::max(0.0f, delay);
        SetCurrent(track, e);
        Drain();
        return e->ended_ ? nullptr : e;
    }
    last->next_ = e;
    e->mixDuration = mixOverride >= 0 ? mixOverride : GetMix(last->animation_, anim);
    if (delay <= 0) {
        float d = last->animation_->duration;
        if (d > 0) {
            // With d 2, trackTime_ 5 and a mix of 0.5, a delay of 0 becomes 2 * (1 + 2) - 0.5 =
            // 5.5, so the fade ends with the loop at 6. A one-shot already past its end counts
            // from its current time.
            if (last->loop)
                delay += d * (1 + std::floor(last->trackTime_ / d));
            else
                delay += std::max(d, last->trackTime_);
            delay -= e->mixDuration;
        } else {
            delay += last->trackTime_;
        }
    }
    e->delay_ = std::max(0.0f, delay);
    return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!CheckTrack(track)) return nullptr;
    const Animation* anim = data_->FindAnimation(name);
    if (!anim) {
        Log::Error(fmt::format("Skeleton '{}': no animation named '{}'", data_->name, name));
        return nullptr;
    }
    return AddEntry(track, anim, loop, delay, -1);
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!CheckTrack(track)) return nullptr;
    TrackEntry* e = NewEntry(track, &kEmpty, false);
    if (TrackEntry* cur = tracks_[size_t(track)]) ClearNext(cur);
    e->mixDuration = std::max(0.0f, mixDuration);
    SetCurrent(track, e);
    Drain();
    return e->ended_ ? nullptr : e;
}

TrackEntry* AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    if (!CheckTrack(track)) return nullptr;
    return AddEntry(track, &kEmpty, false, delay, std::max(0.0f, mixDuration));
}

void AnimationState::SetEmptyAnimations(float mixDuration) {
    for (int t = 0; t < int(tracks_.size()); ++t)
        if (tracks_[size_t(t)]) SetEmptyAnimation(t, mixDuration);
}

void AnimationState::ClearTrack(int track, float mixDuration) {
    if (mixDuration > 0) {
        if (GetCurrent(track)) SetEmptyAnimation(track, mixDuration);
        return;
    }
    TrackEntry* cur = GetCurrent(track);
    if (!cur) return;
    // Emptied before Drain, so an End listener finds the track free and can start something on it.
    tracks_[size_t(track)] = nullptr;
    EndChain(cur);
    Drain();
}

void AnimationState::ClearTracks(float mixDuration) {
    for (int t = 0; t < int(tracks_.size()); ++t) ClearTrack(t, mixDuration);
}

void AnimationState::CheckComplete(TrackEntry* e, float prev) {
    float d = e->animation_->duration;
    float cur = e->trackTime_;
    if (e->loop) {
        // With d 2, a step from 3.9 to 4.1 takes the loop count from 1 to 2 and fires.
        if (d > 0 && std::floor(prev / d) < std::floor(cur / d)) Queue(TrackEvent::Complete, e);
    } else if (cur >= d && (prev < d || !e->completedOnce_)) {
        // completedOnce_ covers an entry whose first check already starts at or past its end, such
        // as one of zero duration; prev < d alone would miss it.
        e->completedOnce_ = true;
        Queue(TrackEvent::Complete, e);
    }
}

// Advances the whole fade chain, deepest first. mixTime_ ignores the entry's own timeScale, so a
// paused entry still fades in. A finished fade also ends anything beneath it, whose weight has
// reached zero.
void AnimationState::UpdateMixingFrom(TrackEntry* to, float dt) {
    TrackEntry* from = to->mixingFrom_;
    if (!from) return;
    UpdateMixingFrom(from, dt);
    from->trackTime_ += dt * from->timeScale;
    to->mixTime_ += dt;
    if (to->mixTime_ >= to->mixDuration) {
        to->mixingFrom_ = nullptr;
        EndChain(from);
    }
}

void AnimationState::Update(float dt) {
    // An Update made from a callback must not recycle: SetAnimation reads ended_ on its entry
    // after Drain, and reuse would have reset it.
    if (!draining_) {
        free_.insert(free_.end(), graveyard_.begin(), graveyard_.end());
        graveyard_.clear();
    }
    dt *= timeScale;
    // No callback runs inside this loop, so tracks_ cannot change under it; the Drain at the end
    // delivers the events.
    for (size_t t = 0; t < tracks_.size(); ++t) {
        TrackEntry* e = tracks_[t];
        if (!e) continue;
        float d = dt;
        if (e->delay_ > 0) {
            e->delay_ -= d;
            if (e->delay_ > 0) continue;
            // Time left after the wait is played in this step: a delay of 0.1 and a step of 0.25
            // leave 0.15.
            d = -e->delay_;
            e->delay_ = 0;
        }
        float prev = e->trackTime_;
        e->trackTime_ += d * e->timeScale;
        CheckComplete(e, prev);
        if (TrackEntry* n = e->next_; n && e->trackTime_ >= n->delay_) {
            // Carry the overshoot into the next entry so chains keep time.
            float over = e->timeScale != 0 ? (e->trackTime_ - n->delay_) / e->timeScale : 0;
            // Once current, delay_ means a wait rather than a start time, so it must be zero or
            // the entry would wait again. For over: e at 1.3, a delay of 1 and double speed give
            // 0.15.
            n->delay_ = 0;
            n->trackTime_ = over * n->timeScale;
            SetCurrent(int(t), n);
            if (n->mixingFrom_) {
                // Set after SetCurrent, which resets mixTime_ to 0. An overshoot longer than the
                // mix ends the fade at once.
                n->mixTime_ = over;
                if (n->mixTime_ >= n->mixDuration) {
                    TrackEntry* from = n->mixingFrom_;
                    n->mixingFrom_ = nullptr;
                    EndChain(from);
                }
            }
            continue;
        }
        UpdateMixingFrom(e, d);
        if (e->animation_ == &kEmpty && !e->next_ && !e->mixingFrom_) {
            tracks_[t] = nullptr;
            Queue(TrackEvent::End, e);
        }
    }
    Drain();
}

bool AnimationState::Apply(Skeleton& skeleton) {
    if (&skeleton.data() != data_.get()) {
        Log::Error("AnimationState: applied to a skeleton of other data");
        return false;
    }
    skeleton.SetToSetupPose();
    for (TrackEntry* e : tracks_) {
        if (!e || e->delay_ > 0) continue;
        // Taken once per track, not per entry, because both sides of a crossfade must measure from
        // the same base.
        baseBones_.assign(skeleton.bones_.begin(), skeleton.bones_.end());
        baseColors_.resize(skeleton.slots_.size());
        for (size_t i = 0; i < skeleton.slots_.size(); ++i) baseColors_[i] = skeleton.slots_[i].color;
        ApplyEntry(e, e->alpha, skeleton);
    }
    return true;
}

// Splits the weight down the fade chain, oldest applied first: alpha 0.8 with a mix of 0.25 gives
// the old entry 0.6 and the new one 0.2. Only the current entry's alpha counts.
void AnimationState::ApplyEntry(TrackEntry* e, float weight, Skeleton& skeleton) {
    float mix = 1;
    if (e->mixingFrom_) {
        mix = e->mixDuration > 0 ? std::min(1.0f, e->mixTime_ / e->mixDuration) : 1.0f;
        ApplyEntry(e->mixingFrom_, weight * (1 - mix), skeleton);
    }
    ApplyTimelines(e, weight * mix, skeleton);
}

void AnimationState::ApplyTimelines(TrackEntry* e, float w, Skeleton& skeleton) {
    if (w <= 0) return;
    // Each entry adds its weighted difference from the pose below the track,
    // so a crossfade of two entries lands exactly between them.
    const float time = e->animationTime();
    float v[4];
    for (const Timeline& tl : e->animation_->timelines) {
        switch (tl.kind) {
            case TimelineKind::Rotate: {
                const BoneData& sd = data_->bones[size_t(tl.target)];
                Bone& b = skeleton.bones_[size_t(tl.target)];
                const Bone& base = baseBones_[size_t(tl.target)];
                tl.Sample(time, v);
                // Setup 30, key 20 and base 10 aim at 50, so weight 0.5 adds 20. It accumulates
                // because the other side of a fade adds its share to the same bone.
                b.rotation += w * (sd.rotation + v[0] - base.rotation);
                break;
            }
            case TimelineKind::Translate: {
                const BoneData& sd = data_->bones[size_t(tl.target)];
                Bone& b = skeleton.bones_[size_t(tl.target)];
                const Bone& base = baseBones_[size_t(tl.target)];
                tl.Sample(time, v);
                b.x += w * (sd.x + v[0] - base.x);
                b.y += w * (sd.y + v[1] - base.y);
                break;
            }
            case TimelineKind::Scale: {
                const BoneData& sd = data_->bones[size_t(tl.target)];
                Bone& b = skeleton.bones_[size_t(tl.target)];
                const Bone& base = baseBones_[size_t(tl.target)];
                tl.Sample(time, v);
                // Blended by difference although keys multiply: setup 2 and key 1.5 aim at 3, and
                // half weight from a base of 2 gives 2.5.
                b.scaleX += w * (sd.scaleX * v[0] - base.scaleX);
                b.scaleY += w * (sd.scaleY * v[1] - base.scaleY);
                break;
            }
            case TimelineKind::Color: {
                Color& c = skeleton.slots_[size_t(tl.target)].color;
                const Color& base = baseColors_[size_t(tl.target)];
                tl.Sample(time, v);
                c.r += w * (v[0] - base.r);
                c.g += w * (v[1] - base.g);
                c.b += w * (v[2] - base.b);
                c.a += w * (v[3] - base.a);
                break;
            }
            case TimelineKind::Attachment: {
                // w includes alpha, so a track with alpha below 0.5 switches no attachments. If
                // both sides stand at exactly half, the newer wins by being applied last.
                if (w < 0.5f) break;  // the stronger side of a crossfade decides
                int k = tl.KeyAt(time);
                if (k < 0) break;
                skeleton.slots_[size_t(tl.target)].attachment =
                    skeleton.GetAttachment(tl.target, tl.names[size_t(k)]);
                break;
            }
        }
    }
}

}  // namespace engine
