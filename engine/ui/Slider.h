// A value between min and max, shown by a fill rectangle (and a handle) and
// set by pressing or dragging along the slider's rectangle.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Direction direction = Direction::LeftToRight;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    // A picture over the whole bar that shows the value by its fill amount
    // instead (round-ended bars stay whole, and 0 shows an empty bar).
    Ref<Image> fillImage;
    UIEvent<float> onValueChanged;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v) { min_ = v; Set(value_, true); }
    void SetMaxValue(float v) { max_ = v; Set(value_, true); }
    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); listeners hear real changes only.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Awake() override { UpdateVisuals(); }
    void UpdateVisuals();

private:
    void Set(float v, bool notify);
    void SetFromPointer(const PointerEventData& e);
    float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace engine
