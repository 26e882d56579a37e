/*
 * Turns pointer events on a grid card into a drop on a stage slot. A press claims the shared
 * CurrentHolding, moves shift the dragged rectangle, and the release tests that rectangle against
 * the shared list of slots; an empty slot under it receives the monster's data through
 * SoundSlotTheme::SetSound. Whether or not the drop succeeds, the rectangle returns to the home
 * position stored by Start, so Start has to run before the first move. A finished drop can also
 * advance the tutorial and bring up the rating panel.
 */
#include "game/mixbeat/SoundButtonUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UICanvas.h"
#include "game/core/AudioType.h"
#include "game/data/UserData.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/RatingPanel.h"
#include "game/home/CharacterCard.h"
#include "game/core/HomeServices.h"
#include "game/mixbeat/GameMixBeatManager.h"
#include "game/mixbeat/SoundBase.h"
#include "game/mixbeat/SoundSlotTheme.h"
#include "game/mixbeat/ThemeManager.h"

namespace {
ThemeManager* Theme() { return GameMixBeatManager::CurrentTheme.Get(); }

// The whole dragged card, frame included, leaves the grid's clip while it moves.
void SetMaskable(engine::RectTransform* drag, bool on) {
    if (!drag) return;
    for (engine::Graphic* g : drag->gameObject()->GetComponentsInChildren<engine::Graphic>(true)) g->maskable = on;
}
}  // namespace

// Does its work once, whoever calls it first. A second run during a drag would store the dragged
// position as home and release the hold.
void SoundButtonUI::Start() {
    if (_started) return;
    _started = true;
    _canvas = gameObject()->GetComponentInParent<engine::UICanvas>();
    if (CurrentHolding.Get() == this) CurrentHolding.Reset();
    if (engine::RectTransform* r = rectDrag.Get()) _oldRectDard = r->anchoredPosition();
}

void SoundButtonUI::SetData(int id, const CharacterSaveData& card) {
    _id = id;
    SetIconButton(true);
    _characterData = card.characterData ? *card.characterData : CharacterData{};
    if (CharacterCard* v = visual.Get()) v->SetData(&_characterData);
    const int rarity = _characterData.GetRarity();
    if (engine::Image* img = imgRarity.Get()) {
        // Rarities count from 1 and the list from 0, so rarity 3 takes sprRarities[2]. Outside 1
        // to the list's size the badge keeps the sprite it had.
        if (rarity >= 1 && rarity <= static_cast<int>(sprRarities.size())) {
            img->SetSprite(sprRarities[static_cast<size_t>(rarity - 1)]);
            img->SetNativeSize();
        } else {
            engine::Log::Warning("No rarity badge for rarity " + std::to_string(rarity));
        }
    }
}

// Changes the look and _isOn but leaves _interactive alone; a press needs both to be true.
void SoundButtonUI::SetIconButton(bool isOn) {
    _isOn = isOn;
    if (engine::Object* o = objDisable.Get()) o->SetActive(!isOn);
    if (engine::Image* img = imgRarity.Get()) img->color = isOn ? engine::Color::White() : _disableColor;
}

void SoundButtonUI::SetActiveButton(bool isActive) {
    _interactive = isActive;
    SetIconButton(isActive);
}

void SoundButtonUI::OnPointerDown(engine::PointerEventData& e) {
    // Any held card refuses the press, even this one, so a second finger cannot replace _pointerId
    // in mid-drag.
    if (!_interactive || !_isOn || CurrentHolding) return;
    Start();  // a press in the card's first frame still finds its home position
    CurrentHolding = this;
    _pointerId = e.pointerId;
    SetMaskable(rectDrag.Get(), false);
    if (CharacterCard* v = visual.Get()) v->SetMaskable(false);
    if (_id == 0 && !UserData::IsDoneTutorial())
        if (ThemeManager* t = Theme()) t->SetActiveTutorial(false);
}

void SoundButtonUI::OnDrag(engine::PointerEventData& e) {
    if (!_interactive || !_isOn || CurrentHolding.Get() != this || e.pointerId != _pointerId) return;
    engine::RectTransform* r = rectDrag.Get();
    if (!r) return;
    const engine::UICanvas* c = _canvas.Get();
    const float scale = c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
    // The pointer's delta is in screen pixels and the anchored position in canvas units: at scale
    // 2 a move of 10 pixels shifts the card by 5.
    r->SetAnchoredPosition(r->anchoredPosition() + engine::Vec2{e.delta.x / scale, e.delta.y / scale});
    _currentSlot = CheckOverlappingImages();
}

void SoundButtonUI::OnPointerUp(engine::PointerEventData& e) {
    if (!_interactive) return;
    // A second finger lifting must not drop the card the first one holds.
    if (CurrentHolding && (CurrentHolding.Get() != this || e.pointerId != _pointerId)) return;
    CurrentHolding.Reset();
    _pointerId = -1;
    // The hit test must come before BackToGrid, which moves the rectangle away from the slot.
    SoundSlotTheme* slot = CheckOverlappingImages();
    SetMaskable(rectDrag.Get(), true);
    if (CharacterCard* v = visual.Get()) v->SetMaskable(true);
    // A card switched off while it was held fails this test and goes home like a missed drop.
    if (slot && !slot->CurrentSound() && _isOn) {
        HandlerDragComplete(slot);
        return;
    }
    BackToGrid();
    if (_id == 0 && !UserData::IsDoneTutorial())
        if (ThemeManager* t = Theme()) t->SetActiveTutorial(true);
}

void SoundButtonUI::BackToGrid() {
    if (engine::RectTransform* r = rectDrag.Get()) r->SetAnchoredPosition(_oldRectDard);
    _currentSlot.Reset();
}

void SoundButtonUI::HandlerDragComplete(SoundSlotTheme* slot) {
    if (!slot) return;
    slot->SetSound(_id, this, _characterData);
    SetIconButton(false);
    BackToGrid();
    homeui::PlaySound(AudioType::PutCharMix);
    // Card 1 leads to tutorial step 2 and card 2 to step 3. Card 0, which the theme drops by
    // itself on a first visit, advances nothing.
    if (!UserData::IsDoneTutorial() && (_id == 1 || _id == 2))
        if (ThemeManager* t = Theme()) t->SetTutorial(_id + 1);
    // The one rating ask of the install (the key is shared with the result
    // screen's), written only once the sheet really showed.
    if (engine::PlayerPrefs::GetInt("Rate", 0) == 0 && _id != 0)
        if (RatingPanel* rate = Pylo::Runtime::PyloPanel::GetPanel<RatingPanel>()) {
            rate->Show();
            engine::PlayerPrefs::SetInt("Rate", 1);
        }
}

SoundButtonUI::WorldRect SoundButtonUI::GetWorldRect(engine::RectTransform* rectTransform) {
    if (!rectTransform) return {};
    // Corners 0 and 2 are taken as opposite ones: (10, 20) and (110, 80) give a rectangle at 10,
    // 20 of size 100 by 60.
    auto c = rectTransform->GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

SoundSlotTheme* SoundButtonUI::CheckOverlappingImages() {
    const WorldRect card = GetWorldRect(rectDrag.Get());
    // The first overlapping slot in list order wins, not the nearest or the most covered.
    for (auto& ref : UiImagesToCheckOverlap) {
        SoundSlotTheme* slot = ref.Get();
        if (!slot || !slot->RectTranform()) continue;
        const WorldRect s = GetWorldRect(slot->RectTranform());
        // The comparisons are strict, so touching edges do not count: a card from x 0 to 100
        // misses a slot that begins at 100.
        const bool overlap = s.y < card.y + card.height && s.y + s.height > card.y && s.x < card.x + card.width &&
                             s.x + s.width > card.x;
        if (overlap) return slot;
    }
    return nullptr;
}
