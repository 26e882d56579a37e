// The pooled tween store and everything that moves tweens along.
//
// Every tween (value tween, delayed call or sequence) has two halves. The
// record (Rec) sits in a pool of fixed chunks and never moves, so callbacks
// may run while it is in use; it holds what is needed only when a tween
// starts, finishes, loops or is changed. The hot half (Hot) holds what a frame
// of a running tween reads and writes: its time, duration, start and end
// value, where the value goes, and its state bits. Hot halves sit side by side
// in creation order, which is the order a frame updates tweens in, one array
// per field, so a frame walks straight lines of memory and reads nothing else
// for a plain running tween. Dead hot halves are squeezed out at the end of a
// frame, keeping that order.
//
// A frame takes the tweens of one curve a batch at a time: first it works out
// every tween's new position and value with no call and no branch (so the
// compiler takes several at once), then it writes them in creation order,
// calling a run of setters of one kind in one call. A setter or callback that
// changes any tween moves the store's change count on; the rest of the batch
// is then read afresh, so the change holds for later tweens that same frame.
//
// A handle is index + generation of the record; killing bumps the generation
// at once (stale handles turn into no-ops) while the record itself is only
// cleared once no callback is on the stack, so a callback may kill anything,
// itself included.
//
// Time is kept in double and loop counts in int64: 2147483647 loops of a
// fraction of a second must not overflow or lose the position.
//
// Sections:
//   records            the record, its hot half, the store
//   callbacks          clean-up held back while callbacks run
//   loops              durations, loop counts, positions within a loop
//   values             capturing start values, easing, setting
//   moving             moving a record (or a sequence and its children) to a time
//   new records        allocation, sequence children
//   creation           value tweens, delayed calls, sequences
//   the frame          the per-frame walk, kill by target, reset
//   handles            what a Tween handle can ask and change
//   sequences          append, join, insert, callbacks, intervals

#include "engine/tween/Tweens.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <deque>
#include <exception>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Avx2Clones.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Ref.h"
#include "engine/tween/EaseCurve.h"

namespace engine {

namespace {
const ProcessState::Registrar kResetTweens{ProcessState::Stage::Run, [] { Tweens::Reset(); }};
}  // namespace

using tween_detail::Getter;
using tween_detail::Kind;
using tween_detail::Setter;
using tween_detail::SetterCall;
using tween_detail::SetterRun;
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

// Rarely used parts, made only for the tweens that use them.
struct Cold {
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void()> action;        // delayed call
    std::function<float(float)> curve;   // Ease::Custom
    std::deque<Item> items;              // sequence; a deque keeps items in place on append
    double lastStart = 0;
};

// The first 64 bytes hold what a running tween going into its next loop
// reads, so that takes one line of memory.
struct alignas(64) Rec {
    uint32_t generation = 1;
    State state = State::Free;
    RecType type = RecType::Value;
    Kind kind = Kind::Float;
    uint8_t comps = 1;
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    bool atLoopStart = false;  // the next move includes items at its start time
    bool hasGetter = false;
    uint32_t hot = 0;  // where its hot half sits
    uint32_t parent = kNoParent;
    double duration = 0;  // one loop
    int64_t loopIndex = 0;
    int64_t loops = 1;  // -1 = endless
    std::unique_ptr<Cold> cold;
    float easeA = 0, easeP = 0;
    SlotId link;
    Value start, end;  // end: interpolation target
    Value goal;        // the end value the caller asked for
    double delay = 0, delayElapsed = 0;
    const void* target = nullptr;
    Getter get;
    Setter set;  // a setter too large for the hot half, which calls it from here
};

// State bits of the hot half. A frame takes the short way for a tween with
// none of kSlowWay set.
enum Flag : uint16_t {
    kDead = 1u << 0,
    kChild = 1u << 1,           // driven by its sequence, not by the frame
    kNotValue = 1u << 2,        // a delayed call or a sequence
    kNotStarted = 1u << 3,      // start value not captured, OnStart not run
    kComplete = 1u << 4,
    kPaused = 1u << 5,
    kBackwards = 1u << 6,
    kDelayPending = 1u << 7,
    kOutOfLoop = 1u << 8,       // no known loop to stay in (finished, or loops changed)
    kWide = 1u << 9,            // more than one component
    kIncrementalAhead = 1u << 10,  // an incremental loop past the first
    kHasLink = 1u << 11,
    kHasOnUpdate = 1u << 12,    // so a frame need not look into the record
    kOddLeg = 1u << 13,         // a yoyo leg running end -> start
    kIgnoreTimeScale = 1u << 14,
    kDirect = 1u << 15,         // written in place (`direct` is set)
};
constexpr uint16_t kSlowWay =
    kDead | kChild | kNotValue | kNotStarted | kComplete | kPaused | kBackwards | kDelayPending | kOutOfLoop;

// A setter as the hot half calls it: the setter's function and its bytes,
// which sit in two arrays of the hot chunk.
struct SetterSlot {
    SetterCall::Fn& call;  // null: none (or the tween writes `direct`)
    unsigned char* bytes;
};

// kChunkSize hot halves, one array per field, so a frame over a run of tweens
// reads each field as a straight line of memory (and the compiler may take
// several tweens at once), writing back only their positions.
struct HotChunk {
    double position[kChunkSize];   // seconds played, without the delay, all loops
    // Where the current loop began, so a frame inside one loop needs no
    // division by the duration to find it.
    double loopStart[kChunkSize];
    float duration[kChunkSize];    // one loop of a value tween (made from a float, so exact)
    float from[kChunkSize];        // start and end of a one-component value
    float to[kChunkSize];
    float* direct[kChunkSize];     // a float written in place instead of through a setter
    uint16_t flags[kChunkSize];
    Ease ease[kChunkSize];
    // The setter's function apart from its bytes, so a frame finds tweens
    // side by side with one setter function without reading their bytes.
    SetterCall::Fn setterCall[kChunkSize];
    // 1 when the setter's function is the one of the hot half before it in
    // the chunk: a byte a frame reads instead of the function's eight.
    uint8_t sameSetter[kChunkSize];
    alignas(void*) unsigned char setterBytes[kChunkSize][sizeof(void*)];
    uint32_t rec[kChunkSize];      // the record it belongs to
};

[[gnu::always_inline]] inline SetterSlot SlotOf(HotChunk& c, uint32_t j) { return {c.setterCall[j], c.setterBytes[j]}; }

// Whenever hot half j gets its setter or a new neighbour before it.
inline void MarkSameSetter(HotChunk& c, uint32_t j) {
    c.sameSetter[j] = j > 0 && c.setterCall[j] == c.setterCall[j - 1];
}

// One hot half, seen as its fields.
struct Hot {
    double& loopStart;
    float& duration;
    float& from;
    float& to;
    float*& direct;
    uint16_t& flags;
    Ease& ease;
};

[[gnu::always_inline]] inline Hot HotOf(HotChunk& c, uint32_t j) {
    return {c.loopStart[j], c.duration[j], c.from[j], c.to[j], c.direct[j], c.flags[j], c.ease[j]};
}

struct Store {
    std::vector<std::unique_ptr<Rec[]>> chunks;
    uint32_t count = 0;
    std::vector<uint32_t> freeList;
    // Hot halves in creation order, in chunks so that they stay put while a
    // frame runs callbacks that make new tweens.
    std::vector<std::unique_ptr<HotChunk>> hotChunks;
    uint32_t hotCount = 0;
    std::vector<uint32_t> toRelease;
    int depth = 0;
    bool updating = false;
    bool dirty = false;  // a hot half died since the last squeeze
    int topLevelAlive = 0;
    // Moves on with every change made through a handle or a kill by target,
    // so a frame that worked out tweens ahead knows to read them afresh.
    uint64_t changes = 0;
};

// Never destroyed: objects torn down at exit may still kill their tweens.
[[gnu::always_inline]] inline Store& S() {
    static Store* s = new Store;
    return *s;
}

[[gnu::always_inline]] inline Rec& R(uint32_t i) { return S().chunks[i >> kChunkBits][i & (kChunkSize - 1)]; }
[[gnu::always_inline]] inline HotChunk& HC(uint32_t i) { return *S().hotChunks[i >> kChunkBits]; }
[[gnu::always_inline]] inline uint32_t InChunk(uint32_t i) { return i & (kChunkSize - 1); }
[[gnu::always_inline]] inline Hot H(const Rec& r) { return HotOf(HC(r.hot), InChunk(r.hot)); }
[[gnu::always_inline]] inline double& P(const Rec& r) { return HC(r.hot).position[InChunk(r.hot)]; }
[[gnu::always_inline]] inline SetterSlot SetterOf(const Rec& r) { return SlotOf(HC(r.hot), InChunk(r.hot)); }

[[gnu::always_inline]] inline bool Is(const Hot& h, uint16_t f) { return (h.flags & f) != 0; }
[[gnu::always_inline]] inline void Put(const Hot& h, uint16_t f, bool on) {
    h.flags = static_cast<uint16_t>(on ? (h.flags | f) : (h.flags & ~f));
}

[[gnu::always_inline]] inline Rec* Get(TweenId id) {
    if (id.generation == 0 || id.index >= S().count) return nullptr;
    Rec& r = R(id.index);
    return r.state == State::Alive && r.generation == id.generation ? &r : nullptr;
}

// Get, for a caller about to change the tween.
[[gnu::always_inline]] inline Rec* Change(TweenId id) {
    ++S().changes;
    return Get(id);
}

bool Alive(uint32_t idx, uint32_t gen) {
    const Rec& r = R(idx);
    return r.state == State::Alive && r.generation == gen;
}

Cold& ColdOf(Rec& r) {
    if (!r.cold) r.cold = std::make_unique<Cold>();
    return *r.cold;
}

// The loop the record's value sits in, and the bits a frame reads of it.
void SetLoopIndex(Rec& r, int64_t k) {
    r.loopIndex = k;
    Hot h = H(r);
    Put(h, kOutOfLoop, k < 0);
    Put(h, kOddLeg, r.loopType == LoopType::Yoyo && (k & 1));
    Put(h, kIncrementalAhead, r.loopType == LoopType::Incremental && k > 0);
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

bool LinkDead(const Rec& r) { return Is(H(r), kHasLink) && Trackable::Resolve(r.link) == nullptr; }

void MarkDead(uint32_t idx) {
    Store& s = S();
    Rec& r = R(idx);
    r.state = State::Killed;
    if (++r.generation == 0) r.generation = 1;
    if (r.parent == kNoParent) --s.topLevelAlive;
    Put(H(r), kDead, true);
    s.toRelease.push_back(idx);
    s.dirty = true;
}

// ---- loops --------------------------------------------------------------------

int64_t LoopsOf(const Rec& r) { return r.duration <= 0 ? 1 : r.loops; }

double FullDuration(const Rec& r) {
    const double d = r.duration;
    if (d <= 0) return 0;
    if (r.loops < 0) return kInf;
    return d * static_cast<double>(r.loops);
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

// The eased fraction of curve E; the curve's parameters (and a curve of the
// game's own) are looked up in the record only by the curves that have them.
template <Ease E>
[[gnu::always_inline]] inline float EaseAt(uint32_t idx, float t) {
    if (!(t > 0.0f)) return 0.0f;  // also catches NaN
    if (t >= 1.0f) return 1.0f;
    if constexpr (E == Ease::Custom) {
        const Rec& r = R(idx);
        return r.cold && r.cold->curve ? r.cold->curve(t) : t;
    } else if constexpr (ease_curve::TakesParameters(E)) {
        const Rec& r = R(idx);
        return ease_curve::Curve<E>(t, r.easeA, r.easeP);
    } else {
        return ease_curve::Curve<E>(t, 0, 0);
    }
}

float EaseOf(const Rec& r, float t) {
    const uint32_t idx = HC(r.hot).rec[InChunk(r.hot)];
    return ease_curve::Dispatch(H(r).ease, [&](auto e) { return EaseAt<decltype(e)::value>(idx, t); });
}

// ---- values -------------------------------------------------------------------

void Capture(Rec& r) {
    if (r.type != RecType::Value) return;
    Hot h = H(r);
    if (h.direct) {
        r.start.v[0] = *h.direct;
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
    h.from = r.start.v[0];
    h.to = r.end.v[0];
}

[[gnu::always_inline]] inline void CallSetter(const SetterSlot& s, const Value& v) {
    try {
        s.call(s.bytes, &v, nullptr);
    } catch (const std::exception& e) {
        LogException(e.what());
    }
}

void Set(Rec& r, const Value& v) {
    if (float* direct = H(r).direct) *direct = v.v[0];
    else if (const SetterSlot s = SetterOf(r); s.call) CallSetter(s, v);
}

// t on the leg a frame is in: 1 - t on an odd yoyo leg, as 1 + (-1 * t),
// which is the same float, and t as 0 + 1 * t. Without a branch, since
// neighbouring tweens are on legs of any parity.
[[gnu::always_inline]] inline float Leg(float t, uint16_t flags) {
    static constexpr float kBase[2] = {0.0f, 1.0f}, kSign[2] = {1.0f, -1.0f};
    const unsigned odd = (flags / kOddLeg) & 1u;
    return kBase[odd] + kSign[odd] * t;
}

// The value of a one-component tween at eased fraction w of a loop that is
// not an incremental one past the first.
[[gnu::always_inline]] inline float Mix(float a, float b, float w) {
    return w == 0.0f ? a : w == 1.0f ? b : a + (b - a) * w;
}

// Writes the value at `local` seconds into loop k (not the finished state).
void Interpolate(Rec& r, int64_t k, double local) {
    Hot h = H(r);
    Value out;
    const int n = r.comps;
    float t = r.duration > 0 ? static_cast<float>(local / r.duration) : 1.0f;
    if (r.loopType == LoopType::Yoyo && (k & 1)) t = 1.0f - t;
    const float w = EaseOf(r, t);
    if (n == 1) {  // the same sums as below, on the hot half only
        const float a = h.from, b = h.to;
        const float x = r.loopType == LoopType::Incremental && k > 0 ? a + (b - a) * (static_cast<float>(k) + w)
                                                                     : Mix(a, b, w);
        if (float* direct = h.direct) {
            *direct = x;
        } else {
            out.v[0] = x;
            Set(r, out);
        }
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
        SetLoopIndex(r, -1);  // no short way from a finished state
        return;
    }
    int64_t k;
    double local;
    LoopAt(r, p, false, k, local);
    SetLoopIndex(r, k);
    H(r).loopStart = p - local;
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
    if (Is(H(*c), kNotStarted) && mode == Mode::None) return;  // not reached yet: nothing to put back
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
    Hot h = H(r);
    const uint32_t gen = r.generation;
    if (Is(h, kNotStarted)) {
        if (mode == Mode::None) return true;
        Put(h, kNotStarted, false);
        r.atLoopStart = true;
        Capture(r);
        if (mode == Mode::All && !Fire(idx, gen, &Cold::onStart)) return false;
    }
    const double full = FullDuration(r);
    const bool finite = full < kInf;
    if (!(p > 0)) p = 0;
    if (finite && p > full) p = full;
    double& position = P(r);
    const double prev = position;
    const bool wasComplete = Is(h, kComplete);
    const bool inclusive = r.atLoopStart;
    r.atLoopStart = false;
    const bool forward = p >= prev;
    const bool atEnd = forceEnd || (finite && p >= full);
    const bool endNow = !wasComplete && forward && atEnd;
    if (!atEnd) Put(h, kComplete, false);
    position = p;

    if (r.type == RecType::Sequence) {
        if (!DriveSequence(idx, prev, wasComplete, p, atEnd, inclusive, mode)) return false;
    } else if (r.type == RecType::Value) {
        ApplyValue(r, p, atEnd);
    }
    if (endNow) Put(h, kComplete, true);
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
    Hot h = H(r);
    const uint32_t gen = r.generation;
    if (LinkDead(r)) {
        KillImpl(idx, false, true);
        return false;
    }
    if (Is(h, kComplete)) return true;
    Put(h, kDelayPending, false);
    r.delayElapsed = r.delay;
    Put(h, kBackwards, false);
    Put(h, kPaused, false);
    const double full = FullDuration(r);
    if (full < kInf) {
        GotoFull(idx, full, Mode::All);
    } else {
        const double k = std::floor(P(r) / r.duration);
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
    if (complete && !Is(H(r), kComplete)) {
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

// Everything but the short way of a frame: delays, loop boundaries, the end,
// backward play, sequences and delayed calls.
void Advance(uint32_t idx, double dt) {
    Rec& r = R(idx);
    Hot h = H(r);
    if (Is(h, kBackwards)) {
        if (P(r) <= 0) {
            Put(h, kPaused, true);
            return;
        }
        if (GotoFull(idx, P(r) - dt, Mode::UpdateOnly) && P(r) <= 0) Put(h, kPaused, true);
        return;
    }
    if (Is(h, kDelayPending)) {
        r.delayElapsed += dt;
        if (r.delayElapsed < r.delay) return;
        dt = r.delayElapsed - r.delay;
        r.delayElapsed = r.delay;
        Put(h, kDelayPending, false);
    }
    GotoFull(idx, P(r) + dt, Mode::All);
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
    if ((s.hotCount >> kChunkBits) == s.hotChunks.size()) s.hotChunks.push_back(std::make_unique<HotChunk>());
    const uint32_t hot = s.hotCount++;
    Rec& r = R(idx);
    r.state = State::Alive;
    r.type = type;
    r.hot = hot;
    r.duration = duration > 0 ? duration : 0;  // also turns NaN into 0
    HotChunk& c = HC(hot);
    const uint32_t j = InChunk(hot);
    c.position[j] = 0;
    c.loopStart[j] = 0;
    c.duration[j] = static_cast<float>(r.duration);
    c.from[j] = c.to[j] = 0;
    c.direct[j] = nullptr;
    c.flags[j] = static_cast<uint16_t>(kNotStarted | (type != RecType::Value ? kNotValue : 0));
    c.ease[j] = kDefaultEase;
    c.setterCall[j] = nullptr;
    MarkSameSetter(c, j);
    std::memset(c.setterBytes[j], 0, sizeof c.setterBytes[j]);
    c.rec[j] = idx;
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
    Rec* s = Change(seqId);
    Rec* c = Change(childId);
    if (!s || s->type != RecType::Sequence || !c) return;
    if (seqId == childId || c->parent != kNoParent || !Is(H(*c), kNotStarted) || IsAncestor(childId.index, s)) {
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
    Put(H(*c), kDelayPending, false);
    c->parent = seqId.index;
    Put(H(*c), kChild, true);
    --S().topLevelAlive;
    cold.items.push_back({false, childId, begin, begin + childFull, {}});
    s->duration = std::max(s->duration, begin + childFull);
}

// Change, for a tween outside any sequence.
Rec* Top(TweenId id) {
    Rec* r = Change(id);
    return r && r->parent == kNoParent ? r : nullptr;
}

}  // namespace

// ---- creation ---------------------------------------------------------------

Tween tween_detail::MakeValue(Kind kind, Getter getter, SetterCall setter, Value from, Value to, float duration) {
    uint32_t idx = NewRec(RecType::Value, duration);
    Rec& r = R(idx);
    Hot h = H(r);
    r.kind = kind;
    r.comps = ComponentsOf(kind);
    Put(h, kWide, r.comps > 1);
    r.hasGetter = static_cast<bool>(getter);
    r.get = std::move(getter);
    const SetterSlot slot = SetterOf(r);
    if (setter.call) {
        slot.call = setter.call;
        std::memcpy(slot.bytes, setter.bytes, sizeof setter.bytes);
    } else if (setter.boxed) {
        r.set = std::move(setter.boxed);
        slot.call = [](void* bytes, const Value* v, tween_detail::SetterRun* run) {
            tween_detail::RunOrSet(bytes, v, run, [](void* b, const Value& x) {
                Setter* set;
                std::memcpy(&set, b, sizeof set);
                (*set)(x);
            });
        };
        Setter* boxed = &r.set;  // the record never moves
        std::memcpy(slot.bytes, &boxed, sizeof boxed);
    }
    MarkSameSetter(HC(r.hot), InChunk(r.hot));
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
    H(r).direct = target;
    Put(H(r), kDirect, target != nullptr);
    r.hasGetter = target != nullptr;
    r.target = target;
    r.goal = tween_detail::Pack(end);
    r.end = r.goal;
    return Tween(TweenId{idx, r.generation});
}

Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    SetterCall set;
    if (onValue) set.boxed = [fn = std::move(onValue)](const Value& v) { fn(v.v[0]); };
    return tween_detail::MakeValue(Kind::Float, {}, std::move(set), tween_detail::Pack(from),
                                   tween_detail::Pack(to), duration);
}

Tween Tweens::DelayedCall(float delaySeconds, std::function<void()> callback, bool ignoreTimeScale) {
    uint32_t idx = NewRec(RecType::Call, delaySeconds);
    Rec& r = R(idx);
    ColdOf(r).action = std::move(callback);
    Put(H(r), kIgnoreTimeScale, ignoreTimeScale);
    return Tween(TweenId{idx, r.generation});
}

engine::Sequence Tweens::Sequence() {
    uint32_t idx = NewRec(RecType::Sequence, 0);
    Rec& r = R(idx);
    ColdOf(r);
    return engine::Sequence(TweenId{idx, r.generation});
}

// ---- the frame ------------------------------------------------------------

namespace {

// One top-level tween's frame. The short way covers a running value tween
// that stays inside its loop: its value, its setter, OnUpdate.
template <Ease E>
[[gnu::noinline]] void Step(HotChunk& c, uint32_t j, double scaled, double unscaled) {
    Hot h = HotOf(c, j);
    const uint16_t f = h.flags;
    if (f & (kDead | kChild)) return;
    const uint32_t idx = c.rec[j];
    if ((f & kHasLink) && LinkDead(R(idx))) {
        KillImpl(idx, false, true);
        return;
    }
    if ((f & kPaused) || ((f & kComplete) && !(f & kBackwards))) return;
    const double dt = (f & kIgnoreTimeScale) ? unscaled : scaled;
    if (!(f & kSlowWay)) {
        const double p = c.position[j] + dt;
        const double local = p - h.loopStart;
        const double duration = h.duration;
        if (local >= 0 && local < duration) {
            c.position[j] = p;
            if (f & (kWide | kIncrementalAhead)) {
                Rec& r = R(idx);
                Interpolate(r, r.loopIndex, local);
            } else {
                const float x = Mix(h.from, h.to, EaseAt<E>(idx, Leg(static_cast<float>(local / duration), f)));
                if (h.direct) {
                    *h.direct = x;
                } else if (const SetterSlot s = SlotOf(c, j); s.call) {
                    Value v;
                    v.v[0] = x;
                    CallSetter(s, v);
                }
            }
            if (Is(h, kHasOnUpdate)) Fire(idx, R(idx).generation, &Cold::onUpdate);
            return;
        }
        // Into a later loop, short of the end, with no OnStepComplete to run:
        // of all GotoFull does, only the new loop's value is left to do.
        if (local >= duration) {
            Rec& r = R(idx);
            if (r.duration > 0 && (r.loops < 0 || p < FullDuration(r)) && !(r.cold && r.cold->onStepComplete)) {
                c.position[j] = p;
                r.atLoopStart = false;
                ApplyValue(r, p, false);
                if (Is(h, kHasOnUpdate)) Fire(idx, r.generation, &Cold::onUpdate);
                return;
            }
        }
    }
    Advance(idx, dt);
}

// Bits that send a tween the long way round (Step) however its time stands.
constexpr uint16_t kNotShort = kSlowWay | kHasLink | kWide | kIncrementalAhead;

// One tween of a run of curve E, read afresh: the short way right here, the
// rest through Step. False when the tween is on another curve: the run ends.
template <Ease E>
[[gnu::always_inline]] inline bool StepOne(HotChunk& c, uint32_t j, double scaled, double unscaled) {
    Hot h = HotOf(c, j);
    if (h.ease != E) return false;
    const uint16_t f = h.flags;
    if (!(f & kNotShort)) {
        const double p = c.position[j] + ((f & kIgnoreTimeScale) ? unscaled : scaled);
        const double local = p - h.loopStart;
        const double duration = h.duration;
        if (local >= 0 && local < duration) {
            c.position[j] = p;
            const float t = Leg(static_cast<float>(local / duration), f);
            const float x = Mix(h.from, h.to, EaseAt<E>(c.rec[j], t));
            if (h.direct) {
                *h.direct = x;
            } else if (const SetterSlot s = SlotOf(c, j); s.call) {
                Value v;
                v.v[0] = x;
                CallSetter(s, v);
            }
            if (Is(h, kHasOnUpdate)) {
                const uint32_t idx = c.rec[j];
                Fire(idx, R(idx).generation, &Cold::onUpdate);
            }
            return true;
        }
    }
    Step<E>(c, j, scaled, unscaled);
    return true;
}

// Curves a frame works out for many tweens at once: plain arithmetic, with
// no parameters in the record and no curve of the game's own to call.
template <Ease E>
constexpr bool kAhead = E != Ease::Custom && !ease_curve::TakesParameters(E);

// Tweens of one chunk and one curve worked out together before any of them
// is written: the position each moves to, the value it gets, and its way:
// the long way (Step), or the short way (running, staying inside its loop),
// and of that, without OnUpdate, written in place or through the setter (of
// the same function as the tween before, or not).
constexpr uint32_t kBatch = 256;
enum Way : uint8_t { kLongWay, kShortWay, kInPlaceWay, kSetterWay, kSameSetterWay };
static_assert(kLongWay == 0, "Plan masks a way to zero for the long way");
struct Batch {
    double position[kBatch];
    float value[kBatch];
    uint8_t way[kBatch];
};

// Plan is built in AVX2 and baseline versions. AVX2 alone brings no fused
// multiply-add, so both versions give the same floats.

using ease_curve::Pick;

// No call and no branch per tween, so the compiler works out several tweens
// at once. The sums are the short way's own, and give the same floats: the
// leg as Leg works it out, the ends of a loop (t at 0, or rounded up to 1)
// and an eased fraction of exactly 0 or 1 picked as EaseAt and Mix pick
// them. A tween through a setter of the same function as the one before it
// is marked so (kSameSetterWay). Returns how many of the tweens take the
// short way, write in place and have no OnUpdate.
template <Ease E, bool OneClock>
[[gnu::noinline]] WOBBLE_AVX2_CLONES uint32_t
Plan(const double* __restrict position, const double* __restrict loopStart,
     const float* __restrict duration, const float* __restrict from, const float* __restrict to,
     const uint16_t* __restrict flags, const uint8_t* __restrict sameSetter, uint32_t n,
     double scaled, double unscaled, double* __restrict positionOut, float* __restrict valueOut,
     uint8_t* __restrict wayOut) {
    uint32_t plain = 0;
    for (uint32_t k = 0; k < n; ++k) {
        const uint16_t f = flags[k];
        const double dt = OneClock ? scaled : Pick((f & kIgnoreTimeScale) != 0, unscaled, scaled);
        const double p = position[k] + dt;
        const double local = p - loopStart[k];
        const double d = duration[k];
        const bool inside = ((f & kNotShort) == 0) & (local >= 0) & (local < d);
        const float odd = static_cast<float>((f / kOddLeg) & 1u);
        const float t = odd + (1.0f - 2.0f * odd) * static_cast<float>(local / d);
        const float eased = ease_curve::Curve<E>(t, 0, 0);
        const float w = Pick(t > 0.0f, Pick(t < 1.0f, eased, 1.0f), 0.0f);
        const float a = from[k], b = to[k];
        positionOut[k] = p;
        valueOut[k] = Pick(w == 0.0f, a, Pick(w == 1.0f, b, a + (b - a) * w));
        const uint32_t noUpdate = (f & kHasOnUpdate) == 0, throughSetter = (f & kDirect) == 0;
        const uint32_t setter = noUpdate & throughSetter;
        // kShortWay, then kInPlaceWay, kSetterWay or kSameSetterWay above it.
        const uint32_t way = kShortWay + noUpdate + setter + (setter & sameSetter[k]);
        wayOut[k] = static_cast<uint8_t>(way & (0u - static_cast<uint32_t>(inside)));
        plain += inside & noUpdate & !throughSetter;
    }
    return plain;
}

// The records of the batch's tweens going the long way (most of them into
// their next loop), asked for before any is written, so they are at hand when
// their turn comes: records lie far apart, each a trip to memory. Only their
// first line, which is all a tween going into its next loop reads.
void AskForRecords(const HotChunk& c, uint32_t j0, const Batch& b, uint32_t n) {
    constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = kOnes << 7;
    auto ask = [&](uint32_t k) { __builtin_prefetch(&R(c.rec[j0 + k])); };
    uint32_t k = 0;
    for (uint64_t eight; k + 8 <= n; k += 8) {
        std::memcpy(&eight, b.way + k, sizeof eight);
        // A high bit for each zero byte (kLongWay), and maybe for bytes above
        // one, which the check below leaves out.
        for (uint64_t zeros = (eight - kOnes) & ~eight & kHighs; zeros; zeros &= zeros - 1) {
            const uint32_t at = k + static_cast<uint32_t>(std::countr_zero(zeros)) / 8;
            if (b.way[at] == kLongWay) ask(at);
        }
    }
    for (; k < n; ++k)
        if (b.way[k] == kLongWay) ask(k);
}

// How many of the ways from k on (short of n) are `way`, eight a step.
[[gnu::always_inline]] inline uint32_t RunOf(const uint8_t* ways, uint32_t k, uint32_t n, uint8_t way) {
    const uint64_t eight = 0x0101010101010101ull * way;
    uint32_t m = k;
    for (uint64_t got; m + 8 <= n; m += 8) {
        std::memcpy(&got, ways + m, sizeof got);
        if (got != eight) break;
    }
    while (m < n && ways[m] == way) ++m;
    return m - k;
}

// Writes n planned tweens from j0 on, in creation order, a run of one way at
// a time: tweens written in place together, setters of one function in one
// call. Once a setter or callback has changed any tween (Store::changes moved
// on), the rest are read afresh, so such a change takes effect for later
// tweens in the same frame. Returns how many were done: fewer than n when one
// is now on another curve.
template <Ease E>
uint32_t Commit(HotChunk& c, uint32_t j0, uint32_t n, const Batch& b, uint32_t plain, double scaled,
                double unscaled) {
    if (plain == n) {  // nothing to call: positions, then values
        std::memcpy(c.position + j0, b.position, n * sizeof(double));
        for (uint32_t k = 0; k < n; ++k) *c.direct[j0 + k] = b.value[k];
        return n;
    }
    Store& s = S();
    const uint64_t seen = s.changes;
    AskForRecords(c, j0, b, n);
    Value v;
    for (uint32_t k = 0; k < n;) {
        const uint32_t j = j0 + k;
        const uint8_t way = b.way[k];
        if (way == kInPlaceWay) {  // nothing is called: the run changes no tween
            const uint32_t m = RunOf(b.way, k, n, kInPlaceWay);
            std::memcpy(c.position + j, b.position + k, m * sizeof(double));
            for (uint32_t q = 0; q < m; ++q) *c.direct[j + q] = b.value[k + q];
            k += m;
            continue;
        }
        if (way >= kSetterWay) {
            // This tween and those after it whose setters share its function.
            const uint32_t m = 1 + RunOf(b.way, k + 1, n, kSameSetterWay);
            const SetterCall::Fn fn = c.setterCall[j];
            if (!fn) {  // none of them has a setter
                std::memcpy(c.position + j, b.position + k, m * sizeof(double));
                k += m;
                continue;
            }
            SetterRun run{c.setterBytes + j, b.value + k, c.position + j, b.position + k, m, &s.changes};
            try {
                fn(nullptr, nullptr, &run);
            } catch (const std::exception& e) {
                LogException(e.what());
            }
            k += run.done;
        } else if (way == kLongWay) {
            Step<E>(c, j, scaled, unscaled);
            ++k;
        } else {
            c.position[j] = b.position[k];
            if (float* direct = c.direct[j]) {
                *direct = b.value[k];
            } else if (const SetterSlot setter = SlotOf(c, j); setter.call) {
                v.v[0] = b.value[k];
                CallSetter(setter, v);
            }
            if (c.flags[j] & kHasOnUpdate) {
                const uint32_t idx = c.rec[j];
                Fire(idx, R(idx).generation, &Cold::onUpdate);
            }
            ++k;
        }
        if (s.changes != seen) {  // what was called changed some tween
            for (; k < n; ++k)
                if (!StepOne<E>(c, j0 + k, scaled, unscaled)) return k;
            return n;
        }
    }
    return n;
}

// Steps the hot halves from i on while they share curve E (one switch per run
// of one curve, not one per tween); returns where the run ended. OneClock:
// game and real time move alike this frame.
template <Ease E, bool OneClock>
uint32_t StepRun(uint32_t i, uint32_t end, double scaled, double unscaled) {
    while (i < end) {
        HotChunk& c = HC(i);
        const uint32_t j0 = InChunk(i);
        const uint32_t stop = std::min(kChunkSize, j0 + (end - i));
        if constexpr (!kAhead<E>) {
            for (uint32_t j = j0; j < stop; ++j, ++i)
                if (!StepOne<E>(c, j, scaled, unscaled)) return i;
            continue;
        } else {
            Batch b;
            for (uint32_t j = j0; j < stop;) {
                // Read now, not before: a setter may have changed a curve.
                const uint32_t most = std::min(kBatch, stop - j);
                uint32_t n = 0;
                static constexpr uint64_t kAll = 0x0101010101010101ull * static_cast<uint8_t>(E);
                for (uint64_t eight; n + 8 <= most; n += 8) {  // eight curves a step
                    std::memcpy(&eight, c.ease + j + n, sizeof eight);
                    if (eight != kAll) break;
                }
                while (n < most && c.ease[j + n] == E) ++n;
                if (n == 0) return i;
                const uint32_t plain =
                    Plan<E, OneClock>(c.position + j, c.loopStart + j, c.duration + j, c.from + j, c.to + j,
                                      c.flags + j, c.sameSetter + j, n, scaled, unscaled, b.position, b.value,
                                      b.way);
                const uint32_t done = Commit<E>(c, j, n, b, plain, scaled, unscaled);
                j += done;
                i += done;
                if (done < n) return i;
            }
        }
    }
    return i;
}

// Drops dead hot halves, keeping the others in creation order.
void Squeeze() {
    Store& s = S();
    uint32_t w = 0;
    for (uint32_t i = 0; i < s.hotCount; ++i) {
        HotChunk& from = HC(i);
        const uint32_t j = InChunk(i);
        if (from.flags[j] & kDead) continue;
        if (w != i) {
            HotChunk& to = HC(w);
            const uint32_t k = InChunk(w);
            to.position[k] = from.position[j];
            to.loopStart[k] = from.loopStart[j];
            to.duration[k] = from.duration[j];
            to.from[k] = from.from[j];
            to.to[k] = from.to[j];
            to.direct[k] = from.direct[j];
            to.flags[k] = from.flags[j];
            to.ease[k] = from.ease[j];
            to.setterCall[k] = from.setterCall[j];
            std::memcpy(to.setterBytes[k], from.setterBytes[j], sizeof to.setterBytes[k]);
            to.rec[k] = from.rec[j];
            R(from.rec[j]).hot = w;
        }
        MarkSameSetter(HC(w), InChunk(w));
        ++w;
    }
    s.hotCount = w;
}

}  // namespace

void Tweens::Update(float scaledDt, float unscaledDt) {
    Store& s = S();
    if (s.updating) return;  // called from inside a tween callback: the frame is already running
    Guard guard;
    s.updating = true;
    const double scaled = scaledDt > 0 ? scaledDt : 0;
    const double unscaled = unscaledDt > 0 ? unscaledDt : 0;
    // Tweens made during the walk sit past `end` and start on the next frame.
    const uint32_t end = s.hotCount;
    const bool oneClock = scaled == unscaled;
    uint32_t i = 0;
    while (i < end) {
        i = ease_curve::Dispatch(HC(i).ease[InChunk(i)], [&](auto e) {
            constexpr Ease E = decltype(e)::value;
            return oneClock ? StepRun<E, true>(i, end, scaled, unscaled) : StepRun<E, false>(i, end, scaled, unscaled);
        });
    }
    // Not under a callback of another call, which may still hold a hot half.
    if (s.dirty && s.depth == 1) {
        s.dirty = false;
        Squeeze();
    }
    s.updating = false;
}

int Tweens::KillTweensOf(const void* target, bool complete) {
    if (!target) return 0;
    ++S().changes;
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
    ++S().changes;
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
        if (r.state == State::Alive && r.target == target && !Is(H(r), kComplete)) return true;
    }
    return false;
}

int Tweens::ActiveCount() { return S().topLevelAlive; }

void Tweens::Reset() {
    ++S().changes;
    Guard guard;
    Store& s = S();
    for (uint32_t i = 0; i < s.count; ++i)
        if (R(i).state == State::Alive) MarkDead(i);
    // With a frame or a callback under way the dead halves are skipped until
    // a frame's end drops them.
    if (!s.updating && s.depth == 1) {
        s.hotCount = 0;
        s.dirty = false;
    }
    s.topLevelAlive = 0;
}

// ---- handles ------------------------------------------------------------------

bool TweenHandle::IsActive() const { return Get(id_) != nullptr; }

bool TweenHandle::IsPlaying() const {
    const Rec* r = Get(id_);
    return r && !Is(H(*r), kPaused) && !Is(H(*r), kComplete);
}

bool TweenHandle::IsComplete() const {
    const Rec* r = Get(id_);
    return r && Is(H(*r), kComplete);
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const Rec* r = Get(id_);
    if (!r) return 0;
    if (includeLoops) return static_cast<float>(P(*r));
    int64_t k;
    double local;
    LoopAt(*r, P(*r), Is(H(*r), kComplete), k, local);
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
    int64_t n = r->duration <= 0 ? (Is(H(*r), kComplete) ? 1 : 0) : CompletedAt(*r, P(*r));
    return static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max()));
}

void TweenHandle::Kill(bool complete) {
    if (!Change(id_)) return;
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
    Hot h = H(*r);
    Put(h, kComplete, false);
    Put(h, kPaused, false);
    Put(h, kBackwards, false);
    r->delayElapsed = 0;
    Put(h, kDelayPending, !(r->delay <= 0));
    if (!Is(h, kNotStarted) && GotoFull(id_.index, 0, Mode::None) && Get(id_)) r->atLoopStart = true;
}

void TweenHandle::Rewind() {
    Rec* r = Top(id_);
    if (!r) return;
    Restart();
    if ((r = Top(id_))) Put(H(*r), kPaused, true);
}

void TweenHandle::PlayForward() {
    if (Rec* r = Top(id_)) {
        Put(H(*r), kBackwards, false);
        Put(H(*r), kPaused, false);
    }
}

void TweenHandle::PlayBackwards() {
    if (Rec* r = Top(id_)) {
        Put(H(*r), kBackwards, true);
        Put(H(*r), kPaused, false);
    }
}

void TweenHandle::SetEaseImpl(Ease ease, float a, float period) {
    if (Rec* r = Change(id_)) {
        H(*r).ease = ease;
        r->easeA = a;
        r->easeP = period;
    }
}

void TweenHandle::SetCustomEaseImpl(std::function<float(float)> curve) {
    if (Rec* r = Change(id_)) {
        if (!curve) {
            H(*r).ease = Ease::Linear;
            return;
        }
        ColdOf(*r).curve = std::move(curve);
        H(*r).ease = Ease::Custom;
    }
}

void TweenHandle::SetDelayImpl(float seconds) {
    Rec* r = Top(id_);
    if (!r || !Is(H(*r), kNotStarted)) return;
    r->delay = seconds > 0 ? seconds : 0;
    r->delayElapsed = std::min(r->delayElapsed, r->delay);
    Put(H(*r), kDelayPending, !(r->delay <= 0));
}

void TweenHandle::SetLoopsImpl(int loops, LoopType type) {
    Rec* r = Top(id_);
    if (!r) return;
    r->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    r->loopType = type;
    SetLoopIndex(*r, -1);  // re-find the loop on the next frame
}

void TweenHandle::SetIgnoreTimeScaleImpl(bool ignore) {
    if (Rec* r = Change(id_)) Put(H(*r), kIgnoreTimeScale, ignore);
}

void TweenHandle::SetAutoKillImpl(bool autoKill) {
    if (Rec* r = Change(id_)) r->autoKill = autoKill;
}

void TweenHandle::SetTargetImpl(const void* target) {
    if (Rec* r = Change(id_)) r->target = target;
}

void TweenHandle::SetLinkImpl(const Trackable* owner) {
    if (Rec* r = Change(id_)) {
        Put(H(*r), kHasLink, owner != nullptr);
        r->link = owner ? owner->Id() : SlotId{};
    }
}

void TweenHandle::SetCallbackImpl(Callback which, std::function<void()> fn) {
    Rec* r = Change(id_);
    if (!r) return;
    Cold& c = ColdOf(*r);
    switch (which) {
        case Callback::Start: c.onStart = std::move(fn); break;
        case Callback::Update:
            Put(H(*r), kHasOnUpdate, static_cast<bool>(fn));
            c.onUpdate = std::move(fn);
            break;
        case Callback::StepComplete: c.onStepComplete = std::move(fn); break;
        case Callback::Complete: c.onComplete = std::move(fn); break;
        case Callback::Kill: c.onKill = std::move(fn); break;
    }
}

void TweenHandle::PauseImpl() {
    if (Rec* r = Top(id_)) Put(H(*r), kPaused, true);
}

void TweenHandle::PlayImpl() {
    if (Rec* r = Top(id_)) Put(H(*r), kPaused, false);
}

void TweenHandle::TogglePauseImpl() {
    if (Rec* r = Top(id_)) Put(H(*r), kPaused, !Is(H(*r), kPaused));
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
    Rec* s = Change(seqId);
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
    Rec* s = Change(id_);
    if (s && s->type == RecType::Sequence && seconds > 0) s->duration += seconds;
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) {
    Rec* s = Change(id_);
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
