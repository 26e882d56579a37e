/*
 * Picks what a billboard faces by: the camera's position or the camera's forward direction.
 */
#pragma once

namespace Pylo::Runtime {

enum class BillboardType { LookAtCamera = 0, CameraForward = 1 };

}  // namespace Pylo::Runtime
