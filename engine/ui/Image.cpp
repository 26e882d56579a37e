#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/gfx/SpriteRegistry.h"

namespace engine {

void Image::SetSprite(const Sprite* s) {
    sprite_ = s ? std::make_shared<const Sprite>(*s) : nullptr;
}

void Image::SetSprite(std::string_view name) {
    const Sprite* s = SpriteRegistry::Global().Find(name);
    if (!s) Log::Warning("Image '" + (gameObject() ? gameObject()->name : std::string()) +
                         "': no sprite named '" + std::string(name) + "'");
    SetSprite(s);
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    rectTransform()->SetSizeDelta(sprite_->Size());
    // Stretched anchors would add the parent's span on top of the size.
    RectTransform* rt = rectTransform();
    if (rt->anchorMin() != rt->anchorMax()) {
        rt->SetAnchorMax(rt->anchorMin());
        rt->SetSizeDelta(sprite_->Size());
    }
}

Rect Image::drawRect() {
    Rect r = rectTransform()->rect();
    if (!preserveAspect || !sprite_ || sprite_->Width() <= 0 || sprite_->Height() <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    float sa = static_cast<float>(sprite_->Width()) / static_cast<float>(sprite_->Height());
    float ra = r.width / r.height;
    Rect d = r;
    if (sa > ra) {
        d.height = r.width / sa;
        d.y = r.y + (r.height - d.height) * 0.5f;
    } else {
        d.width = r.height * sa;
        d.x = r.x + (r.width - d.width) * 0.5f;
    }
    return d;
}

}  // namespace engine
