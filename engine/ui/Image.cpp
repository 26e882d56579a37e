/*
 * Holds an image's sprite either as a picture in sprite_ or as a registry name in pendingName_,
 * and moves between the two. SetSpriteWhenShown and LetGoOfPicture leave only the name, and
 * sprite() turns it into a picture when next asked. The sizing methods go through sprite(), so
 * they too make a pending picture.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/gfx/SpriteRegistry.h"

namespace engine {

namespace {
std::shared_ptr<const Sprite> FromRegistry(std::string_view name, const Object* owner) {
    const Sprite* s = SpriteRegistry::Global().Find(name);
    if (!s) Log::Warning("Image '" + (owner ? owner->name : std::string()) + "': no sprite named '" +
                         std::string(name) + "'");
    return s ? std::make_shared<const Sprite>(*s) : nullptr;
}
}  // namespace

const Sprite* Image::sprite() const {
    if (!pendingName_.empty()) {
        // Cleared, not moved from: the name keeps its room for the next let-go.
        sprite_ = FromRegistry(pendingName_, gameObject());
        // Cleared even when the lookup found nothing, so an unknown name warns once and not at
        // every draw.
        pendingName_.clear();
    }
    return sprite_.get();
}

void Image::SetSprite(const Sprite* s) {
    // A name left here would make sprite() replace the new picture.
    pendingName_.clear();
    sprite_ = s ? std::make_shared<const Sprite>(*s) : nullptr;
    HoldRoomForName();
}

void Image::SetSprite(std::shared_ptr<const Sprite> s) {
    pendingName_.clear();
    sprite_ = std::move(s);
    HoldRoomForName();
}

void Image::SetSprite(std::string_view name) {
    pendingName_.clear();
    sprite_ = FromRegistry(name, gameObject());
    HoldRoomForName();
}

void Image::HoldRoomForName() {
    if (sprite_) pendingName_.reserve(sprite_->name.size());
}

void Image::SetSpriteWhenShown(std::string name) {
    sprite_.reset();
    pendingName_ = std::move(name);
}

void Image::SweepHidden(bool hidden) {
    if (hidden && hiddenAtSweep_) LetGoOfPicture();
    hiddenAtSweep_ = hidden;
}

void Image::LetGoOfPicture() {
    if (!sprite_ || sprite_->name.empty()) return;
    // Only the registry's own picture under that name can be found again as it was.
    const Sprite* cached = SpriteRegistry::Global().Cached(sprite_->name);
    if (!cached || cached->bitmap != sprite_->bitmap || cached->rect != sprite_->rect ||
        cached->border != sprite_->border || cached->pivot != sprite_->pivot)
        return;
    // Copied before the reset, since the name belongs to the picture.
    pendingName_ = sprite_->name;
    sprite_.reset();
}

void Image::SetNativeSize() {
    if (!sprite()) return;
    rectTransform()->SetSizeDelta(sprite()->Size());
    // Stretched anchors would add the parent's span on top of the size.
    RectTransform* rt = rectTransform();
    if (rt->anchorMin() != rt->anchorMax()) {
        // Both anchors meet at the minimum, so the size delta alone sets the size.
        rt->SetAnchorMax(rt->anchorMin());
        rt->SetSizeDelta(sprite()->Size());
    }
}

Rect Image::drawRect() {
    Rect r = rectTransform()->rect();
    if (!preserveAspect || !sprite() || sprite()->Width() <= 0 || sprite()->Height() <= 0 || r.width <= 0 ||
        r.height <= 0)
        return r;
    // Compares width to height of sprite and rectangle. A 200 by 100 sprite in a 100 by 100 box
    // has 2 > 1, so it keeps the full width, gets height 50 and moves in by 25.
    float sa = static_cast<float>(sprite()->Width()) / static_cast<float>(sprite()->Height());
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
