/*
 * Turns touch, wheel and the opening sequence into two things: a position for the rig's follow
 * target and a lens size. Panning moves the target, lets the rig place the camera inside its
 * limits, then pulls the target back to where the camera really ended up. Lens changes go through
 * SetSize, which prefers the rig and writes to the main camera only when there is no rig. SetSize
 * sets no limits itself, so pinch and wheel clamp to 3..15 before calling it.
 */
#include "game/home/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/input/Input.h"
#include "game/core/Find.h"
#include "game/home/InputManager.h"

float CameraController::Size() const {
    if (const CameraRig* r = cvCamera.Get()) return r->orthographicSize;
    if (const engine::Camera* c = mainCamera.Get()) return c->orthographicSize;
    return kIntroEnd;
}

void CameraController::SetSize(float size) {
    if (!std::isfinite(size)) return;
    if (CameraRig* r = cvCamera.Get()) {
        r->orthographicSize = size;
        r->Apply();
    } else if (engine::Camera* c = mainCamera.Get()) {
        c->orthographicSize = size;
    }
}

void CameraController::DragMoveCamera() {
    if (engine::Input::touchCount() < 1) return;
    DragMoveCamera(engine::Input::GetTouch(0).deltaPosition);
}

// The target moves against the finger. With a lens size of 5.5 on a view 1100 pixels high, one
// pixel is 11 / 1100 = 0.01 units, so a 50 pixel drag to the right moves the target 0.5 units left
// at moveSpeed 1.
void CameraController::DragMoveCamera(engine::Vec2 screenDelta) {
    engine::Object* target = cmCam.Get();
    engine::Camera* cam = mainCamera.Get();
    if (!target || !cam || !std::isfinite(screenDelta.x) || !std::isfinite(screenDelta.y)) return;
    // One screen pixel of finger is this many world units at the present zoom,
    // so the ground stays under the finger.
    const float unitsPerPixel = cam->pixelHeight() > 0 ? 2 * cam->orthographicSize / cam->pixelHeight() : 0.01f;
    engine::Vec3 p = target->transform().position();
    p.x -= screenDelta.x * moveSpeed * unitsPerPixel;
    p.y -= screenDelta.y * moveSpeed * unitsPerPixel;
    target->transform().SetPosition(p);
    // The rig has to run before the catch-up below, which reads the camera position it has just
    // confined.
    if (CameraRig* r = cvCamera.Get()) r->Apply();
    // Whatever the rig would not follow is dropped, so a drag past the edge
    // does not have to be undone before the view moves back.
    const float now = engine::Time::realtimeSinceStartup();
    if (now - UpdateTime >= kCatchUpSeconds) {
        UpdateTime = now;
        engine::Vec3 at = cam->transform().position();
        target->transform().SetPosition({at.x, at.y, p.z});
    }
}

void CameraController::ZoomInOut() {
    if (engine::Input::touchCount() < 2) return;
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    firstTouchPrevPos = a.position - a.deltaPosition;
    secondTouchPrevPos = b.position - b.deltaPosition;
    touchesPrevPosDifference = firstTouchPrevPos - secondTouchPrevPos;
    touchesCurPosDifference = a.position - b.position;
    const float before = touchesPrevPosDifference.Length();
    const float now = touchesCurPosDifference.Length();
    // The amount comes from how far the fingers moved relative to each other, the direction from
    // whether their distance grew or shrank. Fingers that each move 10 pixels apart give 20 * 0.1
    // = 2 units; two fingers moving in parallel give 0.
    zoomModifier = (a.deltaPosition - b.deltaPosition).Length() * zoomModifierSpeed;
    if (!std::isfinite(zoomModifier)) return;
    float size = Size();
    if (before > now) size += zoomModifier;
    else if (before < now) size -= zoomModifier;
    SetSize(std::clamp(size, kMinSize, kMaxSize));
}

void CameraController::ZoomWheel(float notches) {
    if (!std::isfinite(notches) || notches == 0) return;
    SetSize(std::clamp(Size() - notches * kWheelStep, kMinSize, kMaxSize));
}

void CameraController::CameraIntro(std::function<void()> callback) { StartCoroutine(Intro(std::move(callback))); }

// After the hold, the lens goes from 10 to 5.5 at 2 units a second, about 2.25 seconds. With
// neither rig nor camera, Size() returns kIntroEnd, so the loop is skipped and the callback still
// runs.
engine::Routine CameraController::Intro(std::function<void()> callback) {
    introRunning_ = true;
    if (InputManager* in = Find<InputManager>()) in->SetActive(false);
    SetSize(kIntroStart);
    co_await engine::Wait::Seconds(kIntroHold);
    while (Size() > kIntroEnd) {
        SetSize(Size() - 2 * engine::Time::deltaTime());
        co_await engine::Wait::NextFrame();
    }
    // The last step can overshoot by part of a frame, so the end size is set exactly.
    SetSize(kIntroEnd);
    if (InputManager* in = Find<InputManager>()) in->SetActive(true);
    introRunning_ = false;
    if (callback) callback();
}
