/*
 * Each frame Update turns the touch list into calls on one touch target or on the camera. A press
 * picks its target through GetListItems and Began, later moves and holds go to that same target,
 * and EndCurrent closes the touch on release, on a second finger or on SetActive(false). While no
 * target is held, or once a target refuses a move, the drag pans the camera instead.
 */
#include "game/home/InputManager.h"

#include <algorithm>

#include "engine/physics/Camera.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/input/Input.h"
#include "game/home/CameraController.h"

namespace {
IHitBox* TargetOf(engine::Collider2D* c) {
    return c ? c->gameObject()->GetComponent<IHitBox>() : nullptr;
}
int PriorityOf(engine::Collider2D* c) {
    // A collider without a touch target ranks at -999, so it sorts behind a sign with priority 10
    // instead of swallowing the press.
    IHitBox* h = TargetOf(c);
    return h ? h->GetPiority() : -999;
}
}  // namespace

IHitBox* InputManager::currentHitbox() const { return dynamic_cast<IHitBox*>(current_.Get()); }

void InputManager::SetActive(bool isActive) {
    // Ended here because Update returns early while inactive and would not deliver the release.
    if (!isActive) EndCurrent();
    active_ = isActive;
}

void InputManager::EndCurrent() {
    IHitBox* h = currentHitbox();
    // Cleared before EndTouch runs, so a nested call finds no target and cannot end the same touch
    // twice.
    current_.Reset();
    if (h) h->EndTouch();
}

void InputManager::OnMoveCallback(bool isSuccess) {
    // The refusing target gets no EndTouch; with current_ empty, the rest of the drag goes to the
    // camera.
    if (!isSuccess) current_.Reset();
}

std::vector<engine::Collider2D*> InputManager::GetListItems() const {
    std::vector<engine::Collider2D*> out;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return out;
    const engine::Vec3 p = engine::Input::mousePosition();
    engine::Ray ray = camera->ScreenPointToRay(p);
    for (const auto& hit : engine::Physics2D::GetRayIntersectionAll(ray, kRayDistance + camera->nearClipPlane,
                                                                     contactFilterPlayer))
        out.push_back(hit.collider);
    return out;
}

void InputManager::Began(engine::Vec2 screen) {
    (void)screen;
    std::vector<engine::Collider2D*> hits = GetListItems();
    if (hits.empty()) return;
    // The stable sort keeps the ray's hit order between targets of equal priority.
    std::stable_sort(hits.begin(), hits.end(),
                     [](engine::Collider2D* a, engine::Collider2D* b) { return PriorityOf(a) > PriorityOf(b); });
    IHitBox* h = TargetOf(hits.front());
    if (!h) return;
    // Set before BeganTouch, so currentHitbox() already answers inside that call.
    current_ = dynamic_cast<engine::Component*>(h);
    h->BeganTouch();
}

void InputManager::Update() {
    if (!active_) return;
    CameraController* camera = cam.Get();
    if (camera) {
        const float wheel = engine::Input::mouseScrollDelta().y;
        if (wheel != 0) camera->ZoomWheel(wheel);
    }
    const int count = engine::Input::touchCount();
    if (count >= 2) {
        EndCurrent();
        if (camera) camera->ZoomInOut();
        return;
    }
    if (count == 0) {
        if (fingerDown_) EndCurrent();
        fingerDown_ = fingerOnUi_ = false;
        return;
    }
    const engine::Touch t = engine::Input::GetTouch(0);
    // A changed finger id counts as a new press, even if its Began phase was never seen.
    if (!fingerDown_ || t.fingerId != fingerId_ || t.phase == engine::TouchPhase::Began) {
        if (fingerDown_) EndCurrent();
        fingerDown_ = true;
        fingerId_ = t.fingerId;
        fingerOnUi_ = engine::EventSystem::IsPointerOverUI(t.fingerId);
        if (!fingerOnUi_) Began(t.position);
        // A touch that starts and ends within one frame falls through, so its target still gets
        // EndTouch.
        if (t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) return;
    }
    if (fingerOnUi_) {
        if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) fingerDown_ = false;
        return;
    }
    switch (t.phase) {
        case engine::TouchPhase::Began: break;
        case engine::TouchPhase::Moved:
            if (IHitBox* h = currentHitbox()) {
                engine::Ref<InputManager> self(this);
                h->MoveTouch({t.position.x, t.position.y, 0}, [self](bool ok) {
                    if (InputManager* m = self.Get()) m->OnMoveCallback(ok);
                });
                // MoveTouch may have refused during the call; checking again gives this frame's
                // movement to the camera.
                if (!currentHitbox() && camera) camera->DragMoveCamera(t.deltaPosition);
            } else if (camera) {
                camera->DragMoveCamera(t.deltaPosition);
            }
            break;
        case engine::TouchPhase::Stationary:
            if (IHitBox* h = currentHitbox()) h->HoldTouch();
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            EndCurrent();
            fingerDown_ = false;
            break;
    }
}
