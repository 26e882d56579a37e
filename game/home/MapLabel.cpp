/*
 * Places a label on its canvas each frame by projecting the target's position plus offset through
 * the main camera, and ends the label once the target is gone.
 */
#include "game/home/MapLabel.h"

#include <cmath>

#include "engine/physics/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"
#include "game/home/ScreenMap.h"

void MapLabel::LateUpdate() { Follow(); }

void MapLabel::Follow() {
    engine::Object* t = target.Get();
    if (!t) {
        engine::Destroy(gameObject());
        return;
    }
    auto* rect = gameObject()->GetComponent<engine::RectTransform>();
    engine::Camera* cam = engine::Camera::main();
    if (!rect || !cam) return;
    if (!t->activeInHierarchy()) {
        // Scale zero hides the label but leaves its object active, so a later pass can show it
        // again.
        transform().SetLocalScale({0, 0, 1});
        return;
    }
    engine::UICanvas* canvas = nullptr;
    for (engine::Object* p = gameObject(); p && !canvas; p = p->parent()) canvas = p->GetComponent<engine::UICanvas>();
    if (canvas) canvas = canvas->rootCanvas();
    const engine::Vec3 at = ScreenMap::WorldToCanvasPosition(canvas, t->transform().position() + offset, cam);
    rect->SetAnchoredPosition({at.x, at.y});
    // Zooming out shrinks the label: with referenceSize 5.5, a camera size of 11 gives scale 0.5.
    const float k = cam->orthographicSize > 0 ? referenceSize / cam->orthographicSize : 1;
    transform().SetLocalScale({k, k, 1});
}
