// A sprite in a rectangle: stretched (Simple), as a 9-slice panel (Sliced),
// or partly shown by a fill amount (Filled: a progress bar or a radial
// timer). The image keeps its own copy of the sprite record (the pixels are
// shared), so a registry cache flush never leaves it dangling. A picture
// from the registry is let go of while the image is hidden.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/gfx/Canvas.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    Image() : Graphic(Kind::Image) {}

    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial360: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v) { fillAmount_ = Clamp01(v); }

    // A picture named with SetSpriteWhenShown is made here, on first need.
    const Sprite* sprite() const;
    void SetSprite(const Sprite* s);
    void SetSprite(std::shared_ptr<const Sprite> s);
    // From the global sprite registry; an unknown name logs a warning and
    // leaves the image empty.
    void SetSprite(std::string_view registryName);
    // The same, but the picture is made only when the image is first drawn
    // (or its sprite asked for): art of screens that may never show.
    void SetSpriteWhenShown(std::string registryName);
    // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel).
    void SetNativeSize();
    // While hidden, an image lets go of a picture the registry made (so the
    // registry can free it when nothing else shows it); the picture is looked
    // up again when the image is next drawn.
    void OnDisable() override { LetGoOfPicture(); }
    // The idle sweep tells each shown image whether it drew nothing (its
    // final alpha 0): hidden at two sweeps running, it lets go of its
    // picture the same way.
    void SweepHidden(bool hidden);

    // What the renderer needs.
    FillAmount fill() const { return {fillMethod, fillOrigin, fillAmount_, fillClockwise}; }
    // The part of the local rectangle the sprite covers: the whole rectangle,
    // or with preserveAspect the largest centred box of the sprite's shape.
    Rect drawRect();

private:
    void LetGoOfPicture();
    // The name is kept with room for the picture's own, so letting go of it
    // while the frame loop runs allocates nothing.
    void HoldRoomForName();
    mutable std::shared_ptr<const Sprite> sprite_;
    bool hiddenAtSweep_ = false;
    mutable std::string pendingName_;
    float fillAmount_ = 1;
};

}  // namespace engine
