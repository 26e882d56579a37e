// The pooled tween store and everything that moves tweens along.
//
// Every tween (value tween, delayed call or sequence) is a record in one pool
// of fixed chunks, so records never move while callbacks run. A handle is
// index + generation; killing bumps the generation at once (stale handles turn
// into no-ops) while the record itself is only cleared once no callback is on
// the stack, so a callback may kill anything, itself included.
//
// Time is kept in double and loop counts in int64: 2147483647 loops of a
// fraction of a second must not overflow or lose the position.
//
// Sections:
//   records            the pooled record, its cold half, the store
//   callbacks          clean-up held back while callbacks run
//   loops              durations, loop counts, positions within a loop
//   values             capturing start values, easing, setting
//   moving             moving a record (or a sequence and its children) to a time
//   new records        allocation, sequence children
//   creation           value tweens, delayed calls, sequences
//   the frame          Update, kill by target, reset
//   handles            what a Tween handle can ask and change
//   sequences          append, join, insert, callbacks, intervals

#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"

namespace engine {

namespace {
const ProcessState::Registrar kResetTweens{ProcessState::Stage::Run, [] { Tweens::Reset(); }};
}  // namespace

using tween_detail::Getter;
using tween_detail::Kind;
using tween_detail::Setter;
using tween_detail::Value;

namespace {

constexpr uint32_t kNoParent = 0xFFFFFFFFu;
constexpr uint32_t kChunkBits = 10;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
// A frame far longer than a short looping tween would otherwise replay every
// loop it skipped; beyond this many, loops are jumped over without callbacks.
constexpr int64_t kMaxLoopsPerMove = 1024;
constexpr double kInf = std::numeric_limits<double>::infinity();

enum class RecType : uint8_t { Value, Call, Sequence };
enum class State : uint8_t { Free, Alive, Killed };
// Which callbacks a move may run. Backward play and silent repositioning run
// fewer than normal forward play.
enum class Mode : uint8_t { All, UpdateOnly, None };

// ---- records ------------------------------------------------------------------

struct Item {
    bool isCallback = false;
    TweenId child;
    double start = 0, end = 0;
    std::function<void()> fn;
};

// Rarely used parts, kept out of the record so a plain value tween stays small.
struct Cold {
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void()> action;        // delayed call
    std::function<float(float)> curve;   // Ease::Custom
    std::deque<Item> items;              // sequence; a deque keeps items in place on append
    double lastStart = 0;
};

// Field order matters: everything a running frame of a tween inside one loop
// reads sits in the record's first 64 bytes, so with a direct float target a
// frame touches one cache line per tween.
struct alignas(64) Rec {
    uint32_t generation = 1;
    State state = State::Free;
    RecType type = RecType::Value;
    Kind kind = Kind::Float;
    uint8_t comps = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool started : 1 = false;  // start value captured, OnStart run
    bool complete : 1 = false;
    bool paused : 1 = false;
    bool backwards : 1 = false;
    bool autoKill : 1 = true;
    bool ignoreTimeScale : 1 = false;
    bool delayDone : 1 = true;
    bool atLoopStart : 1 = false;  // the next move includes items at its start time
    bool hasGetter : 1 = false;
    bool hasLink : 1 = false;
    bool hasOnUpdate : 1 = false;  // so a frame need not look into `cold`
    uint32_t parent = kNoParent;
    double duration = 0, position = 0;
    // Where the current loop began, so a frame inside one loop needs no division
    // by the duration to find it (see FastAdvance).
    double loopStart = 0;
    int64_t loopIndex = 0;
    float* direct = nullptr;  // a float written in place instead of through `set`
    float from = 0, to = 0;   // its start and end
    SlotId link;
    float easeA = 0, easeP = 0;
    Value start, end;  // end: interpolation target
    Setter set;
    std::unique_ptr<Cold> cold;
    // Touched only when starting, finishing or killing.
    int64_t loops = 1;  // -1 = endless
    double delay = 0, delayElapsed = 0;
    Value goal;  // the end value the caller asked for
    const void* target = nullptr;
    Getter get;
};

struct Store {
    std::vector<std::unique_ptr<Rec[]>> chunks;
    uint32_t count = 0;
    std::vector<uint32_t> freeList;
    std::vector<TweenId> active;   // top-level tweens being updated
    std::vector<TweenId> pending;  // created since the last Update began
    std::vector<uint32_t> toRelease;
    int depth = 0;
    bool updating = false;
    bool dirty = false;  // something left the top level since the last compaction
    int topLevelAlive = 0;
};

// Never destroyed: objects torn down at exit may still kill their tweens.
[[gnu::always_inline]] inline Store& S() {
    static Store* s = new Store;
    return *s;
}

[[gnu::always_inline]] inline Rec& R(uint32_t i) { return S().chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }

[[gnu::always_inline]] inline Rec* Get(TweenId id) {
    if (id.generation == 0 || id.index >= S().count) return nullptr;
    Rec& r = R(id.index);
    return r.state == State::Alive && r.generation == id.generation ? &r : nullptr;
}

bool Alive(uint32_t idx, uint32_t gen) {
    const Rec& r = R(idx);
    return r.state == State::Alive && r.generation == gen;
}

Cold& ColdOf(Rec& r) {
    if (!r.cold) r.cold = std::make_unique<Cold>();
    return *r.cold;
}

void Release() {
    Store& s = S();
    ++s.depth;  // destructors of captured state may call back in
    while (!s.toRelease.empty()) {
        uint32_t idx = s.toRelease.back();
        s.toRelease.pop_back();
        Rec& r = R(idx);
        uint32_t gen = r.generation;
        Rec fresh;
        std::swap(r, fresh);  // old contents die with `fresh`, after r is clean
        r.generation = gen;
        s.freeList.push_back(idx);
    }
    --s.depth;
}

// ---- callbacks ----------------------------------------------------------------

// Holds record clean-up back while callbacks may be on the stack.
struct Guard {
    Guard() { ++S().depth; }
    ~Guard() {
        if (--S().depth == 0 && !S().toRelease.empty()) Release();
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

void LogException(const char* what) { Log::Error(std::string("[Exception]") + what); }

void Call(std::function<void()>& fn) {
    if (!fn) return;
    try {
        fn();
    } catch (const std::exception& e) {
        LogException(e.what());
    } catch (...) {
        LogException("unknown exception in a tween callback");
    }
}

bool Fire(uint32_t idx, uint32_t gen, std::function<void()> Cold::*which) {
    Rec& r = R(idx);
    if (r.cold) Call(r.cold.get()->*which);
    return Alive(idx, gen);
}

bool LinkDead(const Rec& r) { return r.hasLink && Trackable::Resolve(r.link) == nullptr; }

void MarkDead(uint32_t idx) {
    Store& s = S();
    Rec& r = R(idx);
    r.state = State::Killed;
    if (++r.generation == 0) r.generation = 1;
    if (r.parent == kNoParent) --s.topLevelAlive;
    s.toRelease.push_back(idx);
    s.dirty = true;
}

// ---- loops --------------------------------------------------------------------

int64_t LoopsOf(const Rec& r) { return r.duration <= 0 ? 1 : r.loops; }

double FullDuration(const Rec& r) {
    if (r.duration <= 0) return 0;
    if (r.loops < 0) return kInf;
    return r.duration * static_cast<double>(r.loops);
}

int64_t FloorLoops(double q) {
    if (!(q > 0)) return 0;
    if (q >= 9.0e18) return std::numeric_limits<int64_t>::max() / 2;
    return static_cast<int64_t>(std::floor(q));
}

// Loop index and time inside that loop at full position p. With atEnd a
// position on a loop boundary counts as the end of the earlier loop.
void LoopAt(const Rec& r, double p, bool atEnd, int64_t& k, double& local) {
    const double d = r.duration;
    if (d <= 0) {
        k = 0;
        local = 0;
        return;
    }
    k = FloorLoops(p / d);
    local = p - static_cast<double>(k) * d;
    if (r.loops >= 0 && k >= r.loops) {
        k = r.loops - 1;
        local = d;
    } else if (atEnd && k > 0 && local <= 0) {
        --k;
        local = d;
    }
    local = std::clamp(local, 0.0, d);
}

int64_t CompletedAt(const Rec& r, double p) {
    if (r.loops >= 0 && p >= FullDuration(r)) return LoopsOf(r);
    return FloorLoops(p / r.duration);
}

inline float EaseOf(const Rec& r, float t) {
    // The default ease inline: it is what most running tweens use.
    if (r.ease == Ease::OutQuad && t > 0.0f && t < 1.0f) return t * (2.0f - t);
    if (r.ease == Ease::Custom && r.cold && r.cold->curve) {
        if (!(t > 0)) return 0;
        if (t >= 1) return 1;
        return r.cold->curve(t);
    }
    return EvaluateEase(r.ease, t, r.easeA, r.easeP);
}

// ---- values -------------------------------------------------------------------

void Capture(Rec& r) {
    if (r.type != RecType::Value) return;
    if (r.direct) {
        r.start.v[0] = *r.direct;
    } else if (r.hasGetter && r.get) {
        try {
            r.start = r.get();
        } catch (const std::exception& e) {
            LogException(e.what());
        }
    }
    r.end = r.goal;
    if (r.kind == Kind::Rotation)
        for (int i = 0; i < 3; ++i) r.end.v[i] = r.start.v[i] + DeltaAngle(r.start.v[i], r.goal.v[i]);
    r.from = r.start.v[0];
    r.to = r.end.v[0];
}

void Set(Rec& r, const Value& v) {
    if (r.direct) {
        *r.direct = v.v[0];
        return;
    }
    if (!r.set) return;
    try {
        r.set(v);
    } catch (const std::exception& e) {
        LogException(e.what());
    }
}

// Writes the value at `local` seconds into loop k (not the finished state).
inline void Interpolate(Rec& r, int64_t k, double local) {
    Value out;
    const int n = r.comps;
    float t = r.duration > 0 ? static_cast<float>(local / r.duration) : 1.0f;
    if (r.loopType == LoopType::Yoyo && (k & 1)) t = 1.0f - t;
    const float w = EaseOf(r, t);
    if (r.direct) {  // the same sums as below, on the record's first line only
        const float a = r.from, b = r.to;
        if (r.loopType == LoopType::Incremental && k > 0) *r.direct = a + (b - a) * (static_cast<float>(k) + w);
        else *r.direct = w == 0.0f ? a : w == 1.0f ? b : a + (b - a) * w;
        return;
    }
    if (r.loopType == LoopType::Incremental && k > 0) {
        const float m = static_cast<float>(k) + w;
        for (int i = 0; i < n; ++i) out.v[i] = r.start.v[i] + (r.end.v[i] - r.start.v[i]) * m;
    } else if (w == 0.0f) {
        out = r.start;
    } else if (w == 1.0f) {
        out = r.end;
    } else {
        for (int i = 0; i < n; ++i) out.v[i] = r.start.v[i] + (r.end.v[i] - r.start.v[i]) * w;
    }
    Set(r, out);
}

// Writes the value at full position p; `final` writes the exact end state.
void ApplyValue(Rec& r, double p, bool final) {
    Value out;
    const int n = r.comps;
    if (final) {
        int64_t k;
        double local;
        LoopAt(r, p, true, k, local);
        const int64_t done = r.loops < 0 ? k + 1 : LoopsOf(r);
        if (r.loopType == LoopType::Incremental && done > 1) {
            const float m = static_cast<float>(done);
            for (int i = 0; i < n; ++i) out.v[i] = r.start.v[i] + (r.end.v[i] - r.start.v[i]) * m;
        } else if (r.loopType == LoopType::Yoyo && done % 2 == 0) {
            out = r.start;
        } else {
            out = r.goal;
        }
        Set(r, out);
        r.loopIndex = -1;  // no fast path from a finished state
        return;
    }
    int64_t k;
    double local;
    LoopAt(r, p, false, k, local);
    r.loopIndex = k;
    r.loopStart = p - local;
    Interpolate(r, k, local);
}

// ---- moving -------------------------------------------------------------------

bool KillImpl(uint32_t idx, bool complete, bool silent);
bool GotoFull(uint32_t idx, double p, Mode mode, bool forceEnd = false);

void GotoChild(TweenId id, double local, Mode mode) {
    Rec* c = Get(id);
    if (!c) return;  // killed on its own; the sequence goes on without it
    if (LinkDead(*c)) {
        KillImpl(id.index, false, true);
        return;
    }
    if (!c->started && mode == Mode::None) return;  // not reached yet: nothing to put back
    GotoFull(id.index, local, mode);
}

// Moves a sequence's timeline from `from` to `to` (one loop, either direction):
// children overlapping the swept span are positioned, callbacks inside it run.
// `inclusive` also takes items sitting exactly at `from`.
bool Drive(uint32_t idx, double from, double to, bool inclusive, Mode mode) {
    Rec& r = R(idx);
    const uint32_t gen = r.generation;
    if (!r.cold) return true;
    std::deque<Item>& items = r.cold->items;
    const size_t n = items.size();
    if (to >= from) {
        for (size_t i = 0; i < n; ++i) {
            Item& it = items[i];
            if (it.isCallback) {
                if (mode == Mode::All && it.start <= to && (it.start > from || (inclusive && it.start >= from))) {
                    Call(it.fn);
                    if (!Alive(idx, gen)) return false;
                }
            } else if (it.start <= to && (inclusive ? it.end >= from : it.end > from)) {
                GotoChild(it.child, std::clamp(to - it.start, 0.0, it.end - it.start), mode);
                if (!Alive(idx, gen)) return false;
            }
        }
    } else {
        for (size_t i = n; i-- > 0;) {
            Item& it = items[i];
            if (it.isCallback) {
                if (mode == Mode::All && it.start >= to && (it.start < from || (inclusive && it.start <= from))) {
                    Call(it.fn);
                    if (!Alive(idx, gen)) return false;
                }
            } else if (it.end >= to && (inclusive ? it.start <= from : it.start < from)) {
                GotoChild(it.child, std::clamp(to - it.start, 0.0, it.end - it.start), mode);
                if (!Alive(idx, gen)) return false;
            }
        }
    }
    return true;
}

// Walks a sequence from full position prev to p, loop by loop.
bool DriveSequence(uint32_t idx, double prev, bool prevAtEnd, double p, bool atEnd, bool inclusive, Mode mode) {
    Rec& r = R(idx);
    const uint32_t gen = r.generation;
    const Mode childMode = mode == Mode::All ? Mode::All : Mode::None;
    const double d = r.duration;
    if (d <= 0) return Drive(idx, 0, 0, inclusive, childMode);
    int64_t k0, k1;
    double l0, l1;
    LoopAt(r, prev, prevAtEnd, k0, l0);
    LoopAt(r, p, atEnd, k1, l1);
    const bool yoyo = r.loopType == LoopType::Yoyo;
    // Timeline time of a loop-local time: odd yoyo legs run backwards.
    auto seqT = [&](int64_t k, double l) { return yoyo && (k & 1) ? d - l : l; };
    if (p >= prev) {
        int64_t walked = 0;
        while (k0 < k1) {
            const bool quiet = walked >= kMaxLoopsPerMove;
            if (!Drive(idx, seqT(k0, l0), seqT(k0, d), inclusive, quiet ? Mode::None : childMode)) return false;
            if (mode == Mode::All && !quiet && !Fire(idx, gen, &Cold::onStepComplete)) return false;
            // Restart: put the children back to their start for the next loop.
            const double a = seqT(k0, d), b = seqT(k0 + 1, 0);
            if (a != b && !Drive(idx, a, b, false, Mode::None)) return false;
            ++k0;
            l0 = 0;
            inclusive = !yoyo;
            if (++walked >= kMaxLoopsPerMove && k1 - k0 > 1) k0 = k1 - 1;
        }
        return Drive(idx, seqT(k1, l0), seqT(k1, l1), inclusive, childMode);
    }
    int64_t walked = 0;
    while (k0 > k1) {
        if (!Drive(idx, seqT(k0, l0), seqT(k0, 0), false, Mode::None)) return false;
        const double a = seqT(k0, 0), b = seqT(k0 - 1, d);
        if (a != b && !Drive(idx, a, b, true, Mode::None)) return false;
        --k0;
        l0 = d;
        if (++walked >= kMaxLoopsPerMove && k0 - k1 > 1) k0 = k1 + 1;
    }
    return Drive(idx, seqT(k1, l0), seqT(k1, l1), false, Mode::None);
}

// Moves a tween to full position p (its time without the delay, all loops).
// Returns false when the tween died on the way.
bool GotoFull(uint32_t idx, double p, Mode mode, bool forceEnd) {
    Rec& r = R(idx);
    const uint32_t gen = r.generation;
    if (!r.started) {
        if (mode == Mode::None) return true;
        r.started = true;
        r.atLoopStart = true;
        Capture(r);
        if (mode == Mode::All && !Fire(idx, gen, &Cold::onStart)) return false;
    }
    const double full = FullDuration(r);
    const bool finite = full < kInf;
    if (!(p > 0)) p = 0;
    if (finite && p > full) p = full;
    const double prev = r.position;
    const bool wasComplete = r.complete;
    const bool inclusive = r.atLoopStart;
    r.atLoopStart = false;
    const bool forward = p >= prev;
    const bool atEnd = forceEnd || (finite && p >= full);
    const bool endNow = !wasComplete && forward && atEnd;
    if (!atEnd) r.complete = false;
    r.position = p;

    if (r.type == RecType::Sequence) {
        if (!DriveSequence(idx, prev, wasComplete, p, atEnd, inclusive, mode)) return false;
    } else if (r.type == RecType::Value) {
        ApplyValue(r, p, atEnd);
    }
    if (endNow) r.complete = true;
    if (mode != Mode::None && !Fire(idx, gen, &Cold::onUpdate)) return false;
    if (mode == Mode::All) {
        int64_t steps;
        if (r.type == RecType::Sequence) steps = endNow ? 1 : 0;  // earlier loops fired while walking
        else if (r.duration <= 0) steps = endNow ? 1 : 0;
        else if (!forward) steps = 0;
        else steps = (endNow && !finite ? FloorLoops(p / r.duration + 0.5) : CompletedAt(r, p)) - CompletedAt(r, prev);
        steps = std::min(steps, kMaxLoopsPerMove);
        for (int64_t i = 0; i < steps; ++i) {
            if (r.type == RecType::Call && !Fire(idx, gen, &Cold::action)) return false;
            if (!Fire(idx, gen, &Cold::onStepComplete)) return false;
        }
        if (endNow) {
            if (!Fire(idx, gen, &Cold::onComplete)) return false;
            if (r.parent == kNoParent && r.autoKill) {
                KillImpl(idx, false, false);
                return false;
            }
        }
    }
    return true;
}

// Jumps to the end (endless loops: the end of the current loop). Returns
// whether the tween is still alive afterwards.
bool CompleteImpl(uint32_t idx) {
    Rec& r = R(idx);
    const uint32_t gen = r.generation;
    if (LinkDead(r)) {
        KillImpl(idx, false, true);
        return false;
    }
    if (r.complete) return true;
    r.delayDone = true;
    r.delayElapsed = r.delay;
    r.backwards = false;
    r.paused = false;
    const double full = FullDuration(r);
    if (full < kInf) {
        GotoFull(idx, full, Mode::All);
    } else {
        const double k = std::floor(r.position / r.duration);
        GotoFull(idx, (k + 1) * r.duration, Mode::All, true);
    }
    return Alive(idx, gen);
}

bool KillImpl(uint32_t idx, bool complete, bool silent) {
    Rec& r = R(idx);
    if (r.state != State::Alive) return false;
    const uint32_t gen = r.generation;
    if (LinkDead(r)) {
        silent = true;
        complete = false;
    }
    if (complete && !r.complete) {
        if (!CompleteImpl(idx)) return true;  // it finished and auto-killed itself
        if (!Alive(idx, gen)) return true;
    }
    MarkDead(idx);
    if (r.type == RecType::Sequence && r.cold) {
        std::deque<Item>& items = r.cold->items;
        for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].isCallback && Get(items[i].child)) KillImpl(items[i].child.index, false, silent);
    }
    if (!silent && r.cold) Call(r.cold->onKill);
    return true;
}

// The common frame of a running value tween that stays inside its current
// loop: no loop boundary, no completion, so only the value and OnUpdate.
inline bool FastAdvance(uint32_t idx, Rec& r, double dt) {
    if (r.type != RecType::Value || !r.started || !r.delayDone || r.backwards || r.complete || r.loopIndex < 0)
        return false;
    const double p = r.position + dt;
    const double local = p - r.loopStart;
    if (!(local >= 0 && local < r.duration)) return false;
    r.position = p;
    Interpolate(r, r.loopIndex, local);
    if (r.hasOnUpdate) Fire(idx, r.generation, &Cold::onUpdate);
    return true;
}

void Advance(uint32_t idx, double dt) {
    Rec& r = R(idx);
    if (r.backwards) {
        if (r.position <= 0) {
            r.paused = true;
            return;
        }
        if (GotoFull(idx, r.position - dt, Mode::UpdateOnly) && r.position <= 0) r.paused = true;
        return;
    }
    if (!r.delayDone) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        dt = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
        r.delayDone = true;
    }
    GotoFull(idx, r.position + dt, Mode::All);
}

// ---- new records --------------------------------------------------------------

uint32_t NewRec(RecType type, float duration) {
    Store& s = S();
    uint32_t idx;
    if (!s.freeList.empty()) {
        idx = s.freeList.back();
        s.freeList.pop_back();
    } else {
        if ((s.count & (kChunkSize - 1)) == 0) s.chunks.push_back(std::make_unique<Rec[]>(kChunkSize));
        idx = s.count++;
    }
    Rec& r = R(idx);
    r.state = State::Alive;
    r.type = type;
    r.duration = duration > 0 ? duration : 0;  // also turns NaN into 0
    s.pending.push_back({idx, r.generation});
    ++s.topLevelAlive;
    return idx;
}

uint8_t ComponentsOf(Kind k) {
    switch (k) {
        case Kind::Float:
        case Kind::Int: return 1;
        case Kind::Vec2: return 2;
        case Kind::Vec3:
        case Kind::Rotation: return 3;
        case Kind::Color: return 4;
    }
    return 1;
}

bool IsAncestor(uint32_t maybeAncestor, const Rec* r) {
    while (r && r->parent != kNoParent) {
        if (r->parent == maybeAncestor) return true;
        r = &R(r->parent);
    }
    return false;
}

enum class Place { Append, Join, Insert };

void AddChild(TweenId seqId, TweenId childId, Place place, float at) {
    Rec* s = Get(seqId);
    Rec* c = Get(childId);
    if (!s || s->type != RecType::Sequence || !c) return;
    if (seqId == childId || c->parent != kNoParent || c->started || IsAncestor(childId.index, s)) {
        Log::Warning("Tween: a tween can be added to one sequence only, before it starts");
        return;
    }
    Cold& cold = ColdOf(*s);
    if (c->loops < 0) c->loops = 1;  // an endless child would make the timeline endless
    const double childFull = FullDuration(*c);
    double start = place == Place::Append ? s->duration : place == Place::Join ? cold.lastStart : (at > 0 ? at : 0);
    cold.lastStart = start;
    const double begin = start + c->delay;
    c->delay = 0;
    c->delayElapsed = 0;
    c->delayDone = true;
    c->parent = seqId.index;
    --S().topLevelAlive;
    S().dirty = true;
    cold.items.push_back({false, childId, begin, begin + childFull, {}});
    s->duration = std::max(s->duration, begin + childFull);
}

Rec* Top(TweenId id) {
    Rec* r = Get(id);
    return r && r->parent == kNoParent ? r : nullptr;
}

}  // namespace

// ---- creation ---------------------------------------------------------------

Tween tween_detail::MakeValue(Kind kind, Getter getter, Setter setter, Value from, Value to, float duration) {
    uint32_t idx = NewRec(RecType::Value, duration);
    Rec& r = R(idx);
    r.kind = kind;
    r.comps = ComponentsOf(kind);
    r.hasGetter = static_cast<bool>(getter);
    r.get = std::move(getter);
    r.set = std::move(setter);
    r.start = from;
    r.goal = to;
    r.end = to;
    return Tween(TweenId{idx, r.generation});
}

Tween Tweens::To(float* target, float end, float duration) {
    uint32_t idx = NewRec(RecType::Value, duration);
    Rec& r = R(idx);
    r.kind = Kind::Float;
    r.comps = 1;
    r.direct = target;
    r.hasGetter = target != nullptr;
    r.target = target;
    r.goal = tween_detail::Pack(end);
    r.end = r.goal;
    return Tween(TweenId{idx, r.generation});
}

Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    Setter set;
    if (onValue) set = [fn = std::move(onValue)](const Value& v) { fn(v.v[0]); };
    return tween_detail::MakeValue(Kind::Float, {}, std::move(set), tween_detail::Pack(from),
                                   tween_detail::Pack(to), duration);
}

Tween Tweens::DelayedCall(float delaySeconds, std::function<void()> callback, bool ignoreTimeScale) {
    uint32_t idx = NewRec(RecType::Call, delaySeconds);
    Rec& r = R(idx);
    ColdOf(r).action = std::move(callback);
    r.ignoreTimeScale = ignoreTimeScale;
    return Tween(TweenId{idx, r.generation});
}

engine::Sequence Tweens::Sequence() {
    uint32_t idx = NewRec(RecType::Sequence, 0);
    Rec& r = R(idx);
    ColdOf(r);
    return engine::Sequence(TweenId{idx, r.generation});
}

// ---- the frame ------------------------------------------------------------

void Tweens::Update(float scaledDt, float unscaledDt) {
    Store& s = S();
    if (s.updating) return;  // called from inside a tween callback: the frame is already running
    Guard guard;
    s.updating = true;
    for (TweenId id : s.pending)
        if (Top(id)) s.active.push_back(id);
    s.pending.clear();
    const double scaled = scaledDt > 0 ? scaledDt : 0;
    const double unscaled = unscaledDt > 0 ? unscaledDt : 0;
    for (size_t i = 0; i < s.active.size(); ++i) {
        const TweenId id = s.active[i];
        Rec* r = Top(id);
        if (!r) continue;
        if (LinkDead(*r)) {
            KillImpl(id.index, false, true);
            continue;
        }
        if (r->paused || (r->complete && !r->backwards)) continue;
        const double dt = r->ignoreTimeScale ? unscaled : scaled;
        if (FastAdvance(id.index, *r, dt)) continue;
        Advance(id.index, dt);
    }
    if (s.dirty) {
        s.dirty = false;
        size_t w = 0;
        for (size_t i = 0; i < s.active.size(); ++i)
            if (Top(s.active[i])) s.active[w++] = s.active[i];
        s.active.resize(w);
    }
    s.updating = false;
}

int Tweens::KillTweensOf(const void* target, bool complete) {
    if (!target) return 0;
    Guard guard;
    Store& s = S();
    std::vector<TweenId> hits;
    for (uint32_t i = 0; i < s.count; ++i) {
        const Rec& r = R(i);
        if (r.state == State::Alive && r.target == target) hits.push_back({i, r.generation});
    }
    int killed = 0;
    for (TweenId id : hits)
        if (Get(id) && KillImpl(id.index, complete, false)) ++killed;
    return killed;
}

int Tweens::KillAll(bool complete) {
    Guard guard;
    Store& s = S();
    std::vector<TweenId> hits;
    for (uint32_t i = 0; i < s.count; ++i) {
        const Rec& r = R(i);
        if (r.state == State::Alive && r.parent == kNoParent) hits.push_back({i, r.generation});
    }
    int killed = 0;
    for (TweenId id : hits)
        if (Get(id) && KillImpl(id.index, complete, false)) ++killed;
    return killed;
}

bool Tweens::IsTweening(const void* target) {
    if (!target) return false;
    Store& s = S();
    for (uint32_t i = 0; i < s.count; ++i) {
        const Rec& r = R(i);
        if (r.state == State::Alive && r.target == target && !r.complete) return true;
    }
    return false;
}

int Tweens::ActiveCount() { return S().topLevelAlive; }

void Tweens::Reset() {
    Guard guard;
    Store& s = S();
    for (uint32_t i = 0; i < s.count; ++i)
        if (R(i).state == State::Alive) MarkDead(i);
    s.active.clear();
    s.pending.clear();
    s.topLevelAlive = 0;
}

// ---- handles ------------------------------------------------------------------

bool TweenHandle::IsActive() const { return Get(id_) != nullptr; }

bool TweenHandle::IsPlaying() const {
    const Rec* r = Get(id_);
    return r && !r->paused && !r->complete;
}

bool TweenHandle::IsComplete() const {
    const Rec* r = Get(id_);
    return r && r->complete;
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const Rec* r = Get(id_);
    if (!r) return 0;
    if (includeLoops) return static_cast<float>(r->position);
    int64_t k;
    double local;
    LoopAt(*r, r->position, r->complete, k, local);
    return static_cast<float>(local);
}

float TweenHandle::Duration(bool includeLoops) const {
    const Rec* r = Get(id_);
    if (!r) return 0;
    return static_cast<float>(includeLoops ? FullDuration(*r) : r->duration);
}

float TweenHandle::Delay() const {
    const Rec* r = Get(id_);
    return r ? static_cast<float>(r->delay) : 0;
}

int TweenHandle::CompletedLoops() const {
    const Rec* r = Get(id_);
    if (!r) return 0;
    int64_t n = r->duration <= 0 ? (r->complete ? 1 : 0) : CompletedAt(*r, r->position);
    return static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max()));
}

void TweenHandle::Kill(bool complete) {
    if (!Get(id_)) return;
    Guard guard;
    KillImpl(id_.index, complete, false);
}

void TweenHandle::Complete() {
    if (!Top(id_)) return;
    Guard guard;
    CompleteImpl(id_.index);
}

void TweenHandle::Restart() {
    Rec* r = Top(id_);
    if (!r) return;
    Guard guard;
    r->complete = false;
    r->paused = false;
    r->backwards = false;
    r->delayElapsed = 0;
    r->delayDone = r->delay <= 0;
    if (r->started && GotoFull(id_.index, 0, Mode::None) && Get(id_)) r->atLoopStart = true;
}

void TweenHandle::Rewind() {
    Rec* r = Top(id_);
    if (!r) return;
    Restart();
    if ((r = Top(id_))) r->paused = true;
}

void TweenHandle::PlayForward() {
    if (Rec* r = Top(id_)) {
        r->backwards = false;
        r->paused = false;
    }
}

void TweenHandle::PlayBackwards() {
    if (Rec* r = Top(id_)) {
        r->backwards = true;
        r->paused = false;
    }
}

void TweenHandle::SetEaseImpl(Ease ease, float a, float period) {
    if (Rec* r = Get(id_)) {
        r->ease = ease;
        r->easeA = a;
        r->easeP = period;
    }
}

void TweenHandle::SetCustomEaseImpl(std::function<float(float)> curve) {
    if (Rec* r = Get(id_)) {
        if (!curve) {
            r->ease = Ease::Linear;
            return;
        }
        ColdOf(*r).curve = std::move(curve);
        r->ease = Ease::Custom;
    }
}

void TweenHandle::SetDelayImpl(float seconds) {
    Rec* r = Top(id_);
    if (!r || r->started) return;
    r->delay = seconds > 0 ? seconds : 0;
    r->delayElapsed = std::min(r->delayElapsed, r->delay);
    r->delayDone = r->delay <= 0;
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) {
    Rec* r = Top(id_);
    if (!r) return;
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
    r->loopIndex = -1;  // re-find the loop on the next frame
}

void TweenHandle::SetIgnoreTimeScaleImpl(bool ignore) {
    if (Rec* r = Get(id_)) r->ignoreTimeScale = ignore;
}

void TweenHandle::SetAutoKillImpl(bool autoKill) {
    if (Rec* r = Get(id_)) r->autoKill = autoKill;
}

void TweenHandle::SetTargetImpl(const void* target) {
    if (Rec* r = Get(id_)) r->target = target;
}

void TweenHandle::SetLinkImpl(const Trackable* owner) {
    if (Rec* r = Get(id_)) {
        r->hasLink = owner != nullptr;
        r->link = owner ? owner->Id() : SlotId{};
    }
}

void TweenHandle::SetCallbackImpl(Callback which, std::function<void()> fn) {
    Rec* r = Get(id_);
    if (!r) return;
    Cold& c = ColdOf(*r);
    switch (which) {
        case Callback::Start: c.onStart = std::move(fn); break;
        case Callback::Update:
            r->hasOnUpdate = static_cast<bool>(fn);
            c.onUpdate = std::move(fn);
            break;
        case Callback::StepComplete: c.onStepComplete = std::move(fn); break;
        case Callback::Complete: c.onComplete = std::move(fn); break;
        case Callback::Kill: c.onKill = std::move(fn); break;
    }
}

void TweenHandle::PauseImpl() {
    if (Rec* r = Top(id_)) r->paused = true;
}

void TweenHandle::PlayImpl() {
    if (Rec* r = Top(id_)) r->paused = false;
}

void TweenHandle::TogglePauseImpl() {
    if (Rec* r = Top(id_)) r->paused = !r->paused;
}

// ---- sequences ------------------------------------------------------------------

Sequence Sequence::Append(Tween t) {
    AddChild(id_, t.Id(), Place::Append, 0);
    return *this;
}

Sequence Sequence::Join(Tween t) {
    AddChild(id_, t.Id(), Place::Join, 0);
    return *this;
}

Sequence Sequence::Insert(float atTime, Tween t) {
    AddChild(id_, t.Id(), Place::Insert, atTime);
    return *this;
}

namespace {
void AddCallback(TweenId seqId, bool append, double at, std::function<void()> fn) {
    Rec* s = Get(seqId);
    if (!s || s->type != RecType::Sequence) return;
    if (append) at = s->duration;
    if (!(at > 0)) at = 0;
    ColdOf(*s).items.push_back({true, {}, at, at, std::move(fn)});
    s->duration = std::max(s->duration, at);
}
}  // namespace

Sequence Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    AddCallback(id_, false, atTime, std::move(fn));
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> fn) {
    AddCallback(id_, true, 0, std::move(fn));
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    Rec* s = Get(id_);
    if (s && s->type == RecType::Sequence && seconds > 0) s->duration += seconds;
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
    Rec* s = Get(id_);
    if (!s || s->type != RecType::Sequence || !(seconds > 0)) return *this;
    Cold& c = ColdOf(*s);
    for (Item& it : c.items) {
        it.start += seconds;
        it.end += seconds;
    }
    c.lastStart += seconds;
    s->duration += seconds;
    return *this;
}

}  // namespace engine
