/*
 * Keeps one Pointer record per finger id and turns each frame's touches into handler calls on
 * objects. Process first releases records whose finger is no longer among the touches, then
 * raycasts each touch and hands it to Press, Move or Release by its phase. Press fills in the
 * press and drag targets, Move updates hover and may begin a drag, and Release sends the closing
 * events before Process erases the record. Targets are found by climbing the parents, while
 * Execute calls the handlers of one object only.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"
#include "engine/core/World.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/input/Input.h"

namespace engine {

namespace {
// The threshold is a public static that a game may change, so it is put back here; the value must
// agree with the one it starts with in the header.
const ProcessState::Registrar kResetEvents{ProcessState::Stage::Run, [] {
    EventSystem::Reset();
    EventSystem::dragThreshold = 10;
}};
}  // namespace

namespace {

// What one finger has done since it went down. Objects are held as Refs because handlers may
// destroy them between events, so Get is asked again, and tested for null, at each use.
struct Pointer {
    Ref<Object> press, rawPress, drag;
    std::vector<Ref<Object>> hovered;  // the hit object and its parents, innermost first
    Vec2 pressPosition{}, position{};
    RaycastResult pressRaycast;
    bool dragging = false, eligibleForClick = false, moved = false;
    int clickCount = 0;
};

// Built on first use, so it does not depend on the order of static initialisers. A map keeps a
// Pointer& valid while entries of other fingers come and go.
std::map<int, Pointer>& Pointers() {
    static std::map<int, Pointer> p;
    return p;
}

// Climbs from o to the nearest active object with an enabled component of type H. An inactive
// object is passed over and the climb goes on; a null o gives null.
template <class H>
Object* GetEventHandler(Object* o) {
    for (; o; o = o->parent()) {
        if (!o->activeInHierarchy()) continue;
        for (auto* c : o->GetComponents<Component>())
            if (c->isActiveAndEnabled() && dynamic_cast<H*>(c)) return o;
    }
    return nullptr;
}

// Calls f on every enabled handler of the object itself; returns whether any ran.
template <class H, class F>
bool Execute(Object* o, F f) {
    if (!o) return false;
    // Gathered before the first call, because a handler may destroy or disable the components next
    // to it. Each one is checked again just before its turn.
    std::vector<Ref<Component>> comps;
    for (auto* c : o->GetComponents<Component>())
        if (dynamic_cast<H*>(c)) comps.emplace_back(c);
    bool any = false;
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        any = true;
        H* h = dynamic_cast<H*>(c);
        GuardHook([&] { f(h); });
    }
    return any;
}

// Only the nearest object that handles H is called, nothing further up. That object is returned,
// and Press makes it the owner of the press.
template <class H, class F>
Object* ExecuteHierarchy(Object* o, F f) {
    Object* h = GetEventHandler<H>(o);
    if (h) Execute<H>(h, f);
    return h;
}

// A snapshot of the record as it is now: callers build a new one after changing the record, or the
// handler would see old values.
PointerEventData MakeData(int id, const Pointer& p, const Touch& t, const RaycastResult& hit) {
    PointerEventData e;
    e.pointerId = id;
    e.position = t.position;
    e.delta = t.deltaPosition;
    e.pressPosition = p.pressPosition;
    e.canvasPosition = Input::ScreenToReference(t.position);
    e.canvasDelta = t.deltaPosition / Input::ReferenceScale();
    e.pointerEnter = p.hovered.empty() ? nullptr : p.hovered.front().Get();
    e.pointerPress = p.press.Get();
    e.rawPointerPress = p.rawPress.Get();
    e.pointerDrag = p.drag.Get();
    e.pointerCurrentRaycast = hit;
    e.pointerPressRaycast = p.pressRaycast;
    e.dragging = p.dragging;
    e.eligibleForClick = p.eligibleForClick;
    e.clickCount = p.clickCount;
    return e;
}

// Exit for objects the finger left, enter for those it reached; a null
// target leaves everything.
void UpdateHover(int id, Pointer& p, const Touch& t, const RaycastResult& hit, Object* target) {
    std::vector<Object*> now;
    for (Object* o = target; o; o = o->parent()) now.push_back(o);
    // The record takes the new chain before any event goes out, so pointerEnter already names the
    // new target during the exits.
    std::vector<Ref<Object>> old = p.hovered;
    p.hovered.clear();
    for (Object* o : now) p.hovered.emplace_back(o);
    // Only the difference between the chains is told. When a finger goes from one button to
    // another in the same panel, the first button gets an exit and the second an enter; the panel,
    // being in both chains, gets nothing.
    for (auto& r : old) {
        Object* o = r.Get();
        if (!o || std::find(now.begin(), now.end(), o) != now.end()) continue;
        PointerEventData e = MakeData(id, p, t, hit);
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler* h) { h->OnPointerExit(e); });
    }
    // Enter outermost first, so a parent knows before its child.
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
        Object* o = *it;
        bool was = std::any_of(old.begin(), old.end(), [o](const Ref<Object>& r) { return r.Get() == o; });
        if (was) continue;
        Ref<Object> alive(o);
        PointerEventData e = MakeData(id, p, t, hit);
        if (alive) Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler* h) { h->OnPointerEnter(e); });
    }
}

// Sends up, click, drop, end drag and exits, in that order. A cancelled touch gets no click and no
// drop, but still the up, end drag and exits, so handlers can undo their pressed or dragged state.
void Release(int id, Pointer& p, const Touch& t, const RaycastResult& hit, bool cancelled) {
    PointerEventData e = MakeData(id, p, t, hit);
    if (Object* press = p.press.Get())
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
    // Looked up from the object under the finger now, so pressing a button's label and releasing
    // on its background still clicks: both climb to the same button.
    Object* clickHandler = GetEventHandler<IPointerClickHandler>(hit.gameObject);
    if (!cancelled && p.eligibleForClick && p.press && p.press.Get() == clickHandler) {
        ++p.clickCount;
        // Built again so that the click carries the raised count.
        e = MakeData(id, p, t, hit);
        Execute<IPointerClickHandler>(clickHandler, [&](IPointerClickHandler* h) { h->OnPointerClick(e); });
    }
    if (p.dragging) {
        // The drop goes to what lies under the finger, the end drag to the object being dragged,
        // and the drop comes first.
        if (!cancelled && hit.gameObject)
            ExecuteHierarchy<IDropHandler>(hit.gameObject, [&](IDropHandler* h) { h->OnDrop(e); });
        if (Object* d = p.drag.Get()) {
            e = MakeData(id, p, t, hit);
            Execute<IEndDragHandler>(d, [&](IEndDragHandler* h) { h->OnEndDrag(e); });
        }
    }
    UpdateHover(id, p, t, hit, nullptr);
}

void Press(int id, Pointer& p, const Touch& t, const RaycastResult& hit) {
    // A blank record, so no target or click count of an earlier touch with this id is carried
    // over.
    p = Pointer{};
    p.pressPosition = p.position = t.position;
    p.pressRaycast = hit;
    p.eligibleForClick = true;
    UpdateHover(id, p, t, hit, hit.gameObject);
    Object* target = hit.gameObject;
    // The object actually hit, while press below is the handler found by climbing from it.
    p.rawPress = target;
    PointerEventData e = MakeData(id, p, t, hit);
    Object* press = ExecuteHierarchy<IPointerDownHandler>(target, [&](IPointerDownHandler* h) { h->OnPointerDown(e); });
    // A click-only target still owns the press, so its click can come.
    if (!press) press = GetEventHandler<IPointerClickHandler>(target);
    // A child that handles pointer down but not click owns the press itself, so a click handler on
    // its parent will not match at release.
    p.press = press;
    // Only noted here; Move begins the drag. The lookup asks for IDragHandler, so an object with
    // just the begin or end interface does not become the drag target.
    p.drag = GetEventHandler<IDragHandler>(target);
}

void Move(int id, Pointer& p, const Touch& t, const RaycastResult& hit) {
    UpdateHover(id, p, t, hit, hit.gameObject);
    // Measured from the press point, not from the last position. With a threshold of 10, a press
    // at (100, 100) and a finger at (106, 108) are exactly 10 apart, which counts. Moving back
    // does not bring the click back.
    bool beyond = Vec2::Distance(t.position, p.pressPosition) >= EventSystem::dragThreshold;
    if (beyond) p.eligibleForClick = false;
    Object* drag = p.drag.Get();
    if (drag && !p.dragging && beyond) {
        PointerEventData e = MakeData(id, p, t, hit);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(e); });
        // Set after OnBeginDrag, whose data therefore still says dragging is false.
        p.dragging = true;
        // The press goes up when something else takes the drag.
        if (Object* press = p.press.Get(); press && press != drag) {
            e = MakeData(id, p, t, hit);
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(e); });
            // With the press forgotten, Release sends neither a second up nor a click.
            p.press.Reset();
        }
    }
    // Read again, as the handlers above may have destroyed the object.
    drag = p.drag.Get();
    // A finger that holds still sends no OnDrag. The frame that begins a drag goes on to send its
    // first OnDrag if the finger moved in it.
    if (p.dragging && drag && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0)) {
        PointerEventData e = MakeData(id, p, t, hit);
        Execute<IDragHandler>(drag, [&](IDragHandler* h) { h->OnDrag(e); });
    }
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) { return RaycastAll(screen, UISystem::CollectAll()); }

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen, const std::vector<UIDrawItem>& items) {
    std::vector<RaycastResult> out;
    // Items are walked from the back because later ones are drawn on top. Colliders are appended
    // afterwards, which puts every graphic ahead of them.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts) continue;
        // Converted for each item, since items may belong to different canvases; the clip
        // rectangle is tested in the same canvas coordinates.
        Vec2 cp = it->canvas->ScreenToCanvas(screen);
        if (it->clipped && !it->clipRect.Contains(cp)) continue;
        if (!g->Raycast(cp)) continue;
        RaycastResult r;
        r.gameObject = g->gameObject();
        r.graphic = g;
        r.canvasPosition = cp;
        r.worldPosition = Vec3(cp);
        r.sortingOrder = it->sortingOrder;
        out.push_back(r);
    }
    if (raycastWorld)
        if (Camera* cam = Camera::main()) {
            Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
            for (auto& h : Physics2D::GetRayIntersectionAll(ray, worldRayDistance, worldLayerMask)) {
                RaycastResult r;
                r.gameObject = h.collider->gameObject();
                r.collider = h.collider;
                r.canvasPosition = Input::ScreenToReference(screen);
                r.worldPosition = {h.point.x, h.point.y, h.collider->worldZ()};
                out.push_back(r);
            }
        }
    return out;
}

RaycastResult EventSystem::Raycast(Vec2 screen) {
    auto all = RaycastAll(screen);
    return all.empty() ? RaycastResult{} : all.front();
}

void EventSystem::Process() {
    // Records stay as they are while disabled. Fingers lifted in the meantime are cancelled by the
    // first call after enabling.
    if (!enabled) return;
    auto& ptrs = Pointers();
    const std::vector<Touch> touches = Input::touches();  // copy: handlers may read input
    // Fingers that vanished without a lift (input reset) are cancelled.
    for (auto it = ptrs.begin(); it != ptrs.end();) {
        bool present = std::any_of(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.fingerId == it->first; });
        if (present) {
            ++it;
            continue;
        }
        // Stands in for the missing touch: the last known position and an empty hit.
        Touch t;
        t.fingerId = it->first;
        t.position = it->second.position;
        t.phase = TouchPhase::Canceled;
        Release(it->first, it->second, t, {}, true);
        it = ptrs.erase(it);
    }
    for (const Touch& t : touches) {
        RaycastResult hit = Raycast(t.position);
        switch (t.phase) {
            case TouchPhase::Began:
                Press(t.fingerId, ptrs[t.fingerId], t, hit);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // A finger without a record, for example one that went down while disabled, is
                // ignored until its next Began.
                if (auto it = ptrs.find(t.fingerId); it != ptrs.end()) Move(t.fingerId, it->second, t, hit);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled:
                if (auto it = ptrs.find(t.fingerId); it != ptrs.end()) {
                    Release(t.fingerId, it->second, t, hit, t.phase == TouchPhase::Canceled);
                    ptrs.erase(t.fingerId);
                }
                break;
        }
        // Looked up again, because the switch may have added or erased the record. The position is
        // kept for a later cancel.
        if (auto it = ptrs.find(t.fingerId); it != ptrs.end()) it->second.position = t.position;
    }
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    for (const Touch& t : Input::touches()) {
        if (pointerId >= 0 && t.fingerId != pointerId) continue;
        // The first hit is enough: graphics come before colliders, so a collider in front means no
        // graphic was hit.
        if (Raycast(t.position).graphic) return true;
    }
    return false;
}

bool EventSystem::ScreenPointOf(Object* o, Vec2& screen) {
    if (o && o->GetComponent<RectTransform>()) UISystem::UpdateCanvases();
    return LaidOutScreenPointOf(o, screen);
}

bool EventSystem::LaidOutScreenPointOf(Object* o, Vec2& screen) {
    if (!o) return false;
    if (auto* rt = o->GetComponent<RectTransform>()) {
        // The nearest enabled canvas shows that the rectangle is on a screen; its root canvas does
        // the mapping. A rectangle outside any canvas falls through to the collider.
        for (Object* p = o; p; p = p->parent())
            if (auto* c = p->GetComponent<UICanvas>(); c && c->enabled()) {
                UICanvas* root = c->rootCanvas();
                auto corners = rt->GetWorldCorners();
                // Corners 0 and 2 are opposite, so their average is the centre, also for a rotated
                // rectangle.
                Vec2 centre = (corners[0].xy() + corners[2].xy()) * 0.5f;
                screen = root->CanvasToScreen(centre);
                return true;
            }
    }
    if (auto* col = o->GetComponent<Collider2D>())
        if (Camera* cam = Camera::main()) {
            Vec2 mn, mx;
            col->Bounds(mn, mx);
            Vec3 s = cam->WorldToScreenPoint(Vec3((mn + mx) * 0.5f));
            screen = s.xy();
            return true;
        }
    // Also reached by a collider when there is no main camera; screen is then left unchanged.
    return false;
}

void EventSystem::Reset() { Pointers().clear(); }

}  // namespace engine
