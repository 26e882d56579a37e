/*
 * Fits a root canvas to its reference size, converts points between screen and canvas space, and
 * resolves sorting among nested canvases. The upward searches pass over disabled canvases, so
 * switching one on or off can change which canvas below it counts as root. Screen size is read at
 * each call, so the scale follows a resize.
 */
#include "engine/ui/UICanvas.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* UICanvas::rectTransform() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    return rt;
}

void UICanvas::Awake() { FitRoot(); }

bool UICanvas::isRootCanvas() const {
    for (Object* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<UICanvas>(); c && c->enabled()) return false;
    return true;
}

UICanvas* UICanvas::rootCanvas() {
    UICanvas* root = this;
    // There is no early stop: each enabled canvas higher up replaces the last, which leaves the
    // outermost.
    for (Object* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<UICanvas>(); c && c->enabled()) root = c;
    return root;
}

float UICanvas::scaleFactor() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    return std::min(w / referenceResolution.x, h / referenceResolution.y);
}

// On a 1080 x 2400 screen with a 1080 x 1920 reference, the scale is min(1, 1.25) = 1 and the
// offset (0, 240).
Vec2 UICanvas::screenOffset() const {
    float s = scaleFactor();
    return {(Screen::width() - referenceResolution.x * s) * 0.5f,
            (Screen::height() - referenceResolution.y * s) * 0.5f};
}

Vec2 UICanvas::ScreenToCanvas(Vec2 screen) const { return (screen - screenOffset()) / scaleFactor(); }
UICanvas::ScreenMap UICanvas::screenMap() const { return {screenOffset(), scaleFactor()}; }
Vec2 UICanvas::CanvasToScreen(Vec2 canvas) const { return screenMap()(canvas); }

int UICanvas::effectiveSortingOrder() {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    // The nearest enabled canvas answers and may ask further up, so the climb ends at an
    // overriding or root canvas.
    for (Object* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<UICanvas>(); c && c->enabled()) return c->effectiveSortingOrder();
    return sortingOrder;
}

void UICanvas::FitRoot() {
    if (!isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(referenceResolution);
    // With the pivot centred, position (540, 960) puts the bottom-left corner of a 1080 x 1920
    // canvas at the origin.
    transform().SetPosition({referenceResolution.x * 0.5f, referenceResolution.y * 0.5f, 0});
    transform().SetLocalEulerAngles({});
    transform().SetLocalScale({1, 1, 1});
}

}  // namespace engine
