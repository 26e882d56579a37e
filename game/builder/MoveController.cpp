/*
 * Drags a part after the pointer. OnMouseDown stores the gap between part and pointer, and Update
 * eases the part toward the pointer plus that gap, kept inside the rectangle by GetPosition. The
 * part moves only while both allowMove and isSelected are set.
 */
#include "game/builder/MoveController.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/input/Input.h"

void MoveController::Awake() { cam = engine::Camera::main(); }

engine::Vec3 MoveController::minPos() const {
    return minObj_ ? minObj_->transform().position() : engine::Vec3{};
}
engine::Vec3 MoveController::maxPos() const {
    return maxObj_ ? maxObj_->transform().position() : engine::Vec3{};
}

void MoveController::SetMinMaxPos(engine::Transform* minP, engine::Transform* maxP) {
    tfMinPos = minP;
    tfMaxPos = maxP;
    // The clamp reads the corners through these Refs, which can be tested for a destroyed object,
    // unlike the raw pointers.
    minObj_ = minP ? minP->gameObject() : nullptr;
    maxObj_ = maxP ? maxP->gameObject() : nullptr;
}

engine::Vec3 MoveController::GetPosition(engine::Vec3 pos) const {
    // A corner whose screen went away counts as missing.
    if (!minObj_ || !maxObj_) return pos;
    // The corners must be ordered, lo below hi on both axes. With x from -3 to 3, a pos.x of 7
    // becomes 3.
    const engine::Vec3 lo = minPos(), hi = maxPos();
    if (pos.x < lo.x) pos.x = lo.x;
    else if (pos.x > hi.x) pos.x = hi.x;
    if (pos.y < lo.y) pos.y = lo.y;
    else if (pos.y > hi.y) pos.y = hi.y;
    return pos;
}

engine::Vec3 MoveController::PointerWorld() const {
    engine::Camera* c = cam.Get();
    if (!c) c = engine::Camera::main();
    if (!c) return transform().position();
    engine::Vec3 m = engine::Input::mousePosition();
    return c->ScreenToWorldPoint({m.x, m.y, 0});
}

void MoveController::OnMouseDown() {
    isSelected = true;
    selectPos = transform().position();
    engine::Vec3 p = PointerWorld();
    // Keeping the gap stops the part from jumping its centre under the finger: a part at x 2
    // pressed at x 1.5 keeps an offset of 0.5.
    offset = {selectPos.x - p.x, selectPos.y - p.y, 0};
}

void MoveController::OnMouseUp() {
    if (!allowMove) return;
    isSelected = false;
}

void MoveController::Update() {
    if (!allowMove || !isSelected) return;
    engine::Vec3 p = PointerWorld();
    engine::Vec3 target = GetPosition({p.x + offset.x, p.y + offset.y, offset.z});
    engine::Vec3 pos = transform().position();
    // At moveSpeed 5 a frame of 0.02 s covers a tenth of the remaining way; the clamp makes a
    // frame of 0.2 s or more land on the target without passing it.
    const float t = std::clamp(moveSpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    transform().SetPosition(pos + (target - pos) * t);
}
