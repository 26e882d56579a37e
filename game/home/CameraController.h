// The map camera: the opening zoom-in, one-finger pan and pinch zoom (the
// wheel on the desktop). It moves the rig's follow target; the rig keeps the
// main camera inside the map.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Camera.h"
#include "game/core/MonoSingleton.h"
#include "game/home/CameraRig.h"

class CameraController : public Pylo::Runtime::MonoSingleton<CameraController> {
public:
    engine::Ref<engine::Object> cmCam;   // the rig's follow target
    engine::Ref<CameraRig> cvCamera;
    engine::Ref<engine::Camera> mainCamera;
    float moveSpeed = 1;
    float zoomModifierSpeed = 0.1f;
    float UpdateTime = 0;  // real time of the last catch-up of cmCam
    engine::Vec2 touchesPrevPosDifference{}, touchesCurPosDifference{};
    float zoomModifier = 0;
    engine::Vec2 firstTouchPrevPos{}, secondTouchPrevPos{};

    static constexpr float kMinSize = 3, kMaxSize = 15;
    static constexpr float kIntroStart = 10, kIntroEnd = 5.5f, kIntroHold = 1.25f;
    static constexpr float kCatchUpSeconds = 0.2f;
    static constexpr float kWheelStep = 0.5f;  // lens size per wheel notch

    void CameraIntro(std::function<void()> callback);
    // Pan by the first touch's movement this frame.
    void DragMoveCamera();
    void DragMoveCamera(engine::Vec2 screenDelta);
    // Pinch by the first two touches this frame.
    void ZoomInOut();
    // Wheel notches (> 0 zooms in).
    void ZoomWheel(float notches);
    float Size() const;
    void SetSize(float size);
    bool introRunning() const { return introRunning_; }

private:
    engine::Routine Intro(std::function<void()> callback);
    bool introRunning_ = false;
};
