// One monster card of the beat-mixing grid: press it, drag it over the
// slots and let go over an empty one to put the monster on the stage;
// anywhere else it jumps back. A card in a slot, or held back by the
// tutorial, is greyed and cannot be dragged. Only one card is held at a
// time, by one finger: other fingers' moves and releases are ignored.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "game/data/CharacterData.h"
#include "game/data/CharacterSaveData.h"

namespace engine {
class UICanvas;
}
class CharacterCard;
class SoundSlotTheme;

class SoundButtonUI : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IDragHandler,
                      public engine::IPointerUpHandler {
public:
    struct WorldRect {
        float x = 0, y = 0, width = 0, height = 0;
    };

    engine::Ref<CharacterCard> visual;
    engine::Ref<engine::Image> imgRarity;
    std::vector<std::string> sprRarities;  // entry r - 1 for rarity r
    engine::Ref<engine::RectTransform> rectDrag;
    engine::Ref<engine::Object> objDisable;

    // The drop targets (the theme's slots) and the one card being dragged.
    static inline std::vector<engine::Ref<SoundSlotTheme>> UiImagesToCheckOverlap;
    static inline engine::Ref<SoundButtonUI> CurrentHolding;

    bool _interactive = true;
    engine::Color _disableColor{0.5f, 0.5f, 0.5f, 1};

    void SetData(int id, const CharacterSaveData& card);
    void SetIconButton(bool isOn);
    void SetActiveButton(bool isActive);
    void HandlerDragComplete(SoundSlotTheme* slot);
    SoundSlotTheme* CheckOverlappingImages();
    static WorldRect GetWorldRect(engine::RectTransform* rectTransform);

    int id() const { return _id; }
    bool isOn() const { return _isOn; }
    const CharacterData& characterData() const { return _characterData; }

    void Start() override;
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    void BackToGrid();

    engine::Ref<engine::UICanvas> _canvas;
    bool _isOn = true;
    engine::Ref<SoundSlotTheme> _currentSlot;
    int _id = 0;
    CharacterData _characterData;
    engine::Vec2 _oldRectDard{};
    bool _started = false;
    int _pointerId = -1;
};
