/*
 * Answers for a graphic from its object and the parents: group alpha and canvas come from the
 * climb, the rectangle from the object itself.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICanvas.h"

namespace engine {

Color Graphic::finalColor() const {
    Color c = color;
    c.a *= CanvasGroup::For(gameObject()).alpha;
    return c;
}

RectTransform* Graphic::rectTransform() {
    auto* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) rt = gameObject()->AddComponent<RectTransform>();
    return rt;
}

UICanvas* Graphic::canvas() const {
    for (Object* o = gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<UICanvas>(); c && c->enabled()) return c;
    return nullptr;
}

// Goes through rectTransform(), so testing an object that has no rectangle adds one.
bool Graphic::Raycast(Vec2 p) { return rectTransform()->ContainsWorldPoint(p); }

}  // namespace engine
