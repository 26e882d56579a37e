/*
 * Turns the touch, back and wheel events queued by InputFeed into one fixed picture of input per
 * frame, with a primary finger doubling as mouse button 0. Each query of touches, buttons, keys,
 * wheel or pinch calls Commit first; the first call in a frame applies the queue and later ones
 * return at once, so answers agree within the frame and events fed after that wait. Everything
 * shares the static State behind S(), which has no lock, so feeding and querying belong on one
 * thread.
 */
#include "engine/ui/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/physics/Screen.h"

namespace engine {

namespace {
const ProcessState::Registrar kResetInput{ProcessState::Stage::Run, [] { Input::Reset(); }};
}  // namespace

namespace {

struct PendingTouch {
    int id;
    TouchPhase phase;
    Vec2 pos;
};

// InputFeed writes the pending fields and Commit takes them over; queries read the rest. A
// primaryId of -1 means that no finger acts as the mouse.
struct State {
    std::vector<Touch> touches;
    std::vector<PendingTouch> pending;
    bool pendingBack = false;
    float pendingWheel = 0;
    // Committed for the current frame:
    int committedFrame = -1;
    bool back = false;
    float wheel = 0;
    float pinch = 0;
    int primaryId = -1;
    bool primaryDown = false, primaryUp = false;
    Vec2 lastPrimaryPos{};
};

State& S() {
    static State s;
    return s;
}

Touch* Find(std::vector<Touch>& ts, int id) {
    for (auto& t : ts)
        if (t.fingerId == id) return &t;
    return nullptr;
}

bool Lifted(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

void Commit() {
    State& s = S();
    int frame = Time::frameCount();
    if (s.committedFrame == frame) return;
    s.committedFrame = frame;
    float dt = Time::unscaledDeltaTime();

    // Distance between the first two fingers before this frame's moves.
    auto pairDistance = [&]() -> float {
        int n = 0;
        Vec2 p[2];
        for (auto& t : s.touches)
            if (!Lifted(t.phase) && n < 2) p[n++] = t.position;
        // -1 stands for fewer than two fingers down, so the fingers add nothing to the pinch in
        // the frame the second one lands.
        return n == 2 ? Vec2::Distance(p[0], p[1]) : -1.0f;
    };

    // Last frame's lifted fingers are gone; the others rest until moved.
    std::erase_if(s.touches, [](const Touch& t) { return Lifted(t.phase); });
    float before = pairDistance();
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        // Time adds up while the finger rests; a move sets it back to this frame's dt.
        t.deltaTime += dt;
    }
    s.primaryDown = s.primaryUp = false;

    std::vector<PendingTouch> held;
    for (const auto& e : s.pending) {
        // Without this check, a move queued after a held lift would be applied ahead of it. Events
        // of other fingers still go through.
        if (std::any_of(held.begin(), held.end(), [&](const PendingTouch& h) { return h.id == e.id; })) {
            held.push_back(e);
            continue;
        }
        Touch* t = Find(s.touches, e.id);
        switch (e.phase) {
            case TouchPhase::Began:
                if (t) {
                    // A repeated down without an up: treat as a move.
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
                    break;
                }
                {
                    // Tested before the new touch joins the list, so that it does not count
                    // itself. Only a landing finger can become primary, so one that stays down
                    // when the primary lifts is not promoted.
                    bool othersDown = std::any_of(s.touches.begin(), s.touches.end(),
                                                  [](const Touch& x) { return !Lifted(x.phase); });
                    Touch nt;
                    nt.fingerId = e.id;
                    nt.position = nt.rawStartPosition = e.pos;
                    nt.phase = TouchPhase::Began;
                    s.touches.push_back(nt);
                    if (!othersDown && s.primaryId < 0) {
                        s.primaryId = e.id;
                        s.primaryDown = true;
                    }
                }
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (!t || Lifted(t->phase)) break;
                // Deltas add up over the events of a frame: from x = 10, moves to 15 and then 12
                // give 5 - 3 = 2.
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                // A touch that landed this frame keeps Began even if it moves, so callers still
                // see the landing.
                if (e.phase == TouchPhase::Moved && t->phase == TouchPhase::Stationary &&
                    (t->deltaPosition.x != 0 || t->deltaPosition.y != 0)) {
                    t->phase = TouchPhase::Moved;
                    t->deltaTime = dt;
                }
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (!t) break;
                // When a tap's down and up arrive together, Began shows in this frame and Ended in
                // the next; applied at once, the lift would hide the down.
                if (t->phase == TouchPhase::Began || Lifted(t->phase)) {
                    held.push_back(e);  // seen down this frame: lift next frame
                    break;
                }
                t->deltaPosition += e.pos - t->position;
                t->position = e.pos;
                t->phase = e.phase;
                // A cancelled touch counts as a button release too.
                if (e.id == s.primaryId) s.primaryUp = true;
                break;
        }
    }
    // Once a lift is held back, later events of that finger wait behind it.
    s.pending = std::move(held);

    float after = pairDistance();
    // Fingers 200 pixels apart before and 260 after give 60. The wheel is added below, so zooming
    // also works with no finger down.
    s.pinch = (before >= 0 && after >= 0) ? after - before : 0;
    // Several back presses between commits count as one, whereas wheel notches add up.
    s.back = s.pendingBack;
    s.pendingBack = false;
    s.wheel = s.pendingWheel;
    s.pendingWheel = 0;
    s.pinch += s.wheel * Input::kWheelPinchPixels;

    // The position outlives the touch, so mousePosition still gives the last place after the
    // finger has gone.
    if (Touch* p = Find(s.touches, s.primaryId)) s.lastPrimaryPos = p->position;
    // The first finger stays "the mouse" until it lifts.
    if (s.primaryId >= 0 && !Find(s.touches, s.primaryId)) s.primaryId = -1;
}

}  // namespace

int Input::touchCount() {
    Commit();
    return static_cast<int>(S().touches.size());
}

// This refers to the live list, which a later frame's Commit changes; copy whatever must last
// longer.
const std::vector<Touch>& Input::touches() {
    Commit();
    return S().touches;
}

Touch Input::GetTouch(int index) {
    Commit();
    auto& ts = S().touches;
    // An index out of range gets a default touch marked Ended, which reads as a finger no longer
    // down.
    if (index < 0 || index >= static_cast<int>(ts.size())) {
        Touch t;
        t.phase = TouchPhase::Ended;
        return t;
    }
    return ts[index];
}

bool Input::GetMouseButtonDown(int button) {
    Commit();
    return button == 0 && S().primaryDown;
}
bool Input::GetMouseButtonUp(int button) {
    Commit();
    return button == 0 && S().primaryUp;
}
// This is already false in the frame where GetMouseButtonUp is true, since the touch then counts
// as lifted.
bool Input::GetMouseButton(int button) {
    Commit();
    if (button != 0 || S().primaryId < 0) return false;
    Touch* t = Find(S().touches, S().primaryId);
    return t && !Lifted(t->phase);
}
Vec3 Input::mousePosition() {
    Commit();
    return Vec3(S().lastPrimaryPos);
}
Vec2 Input::mouseScrollDelta() {
    Commit();
    return {0, S().wheel};
}
bool Input::GetKeyDown(KeyCode key) {
    Commit();
    return key == KeyCode::Escape && S().back;
}
float Input::PinchDelta() {
    Commit();
    return S().pinch;
}

float Input::ReferenceScale() { return Screen::DesignScale(); }
Vec2 Input::ScreenToReference(Vec2 p) { return (p - Screen::DesignOffset()) / Screen::DesignScale(); }
Vec2 Input::ReferenceToScreen(Vec2 r) { return Screen::DesignOffset() + r * Screen::DesignScale(); }

// Queued events are dropped too, and committedFrame returns to -1, so the next query commits even
// if the frame number has not changed.
void Input::Reset() { S() = State{}; }

void InputFeed::PushTouch(int fingerId, TouchPhase phase, Vec2 position) {
    S().pending.push_back({fingerId, phase, position});
}
void InputFeed::SetBackPressed() { S().pendingBack = true; }
void InputFeed::AddWheel(float notches) { S().pendingWheel += notches; }

}  // namespace engine
