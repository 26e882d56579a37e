/*
 * Keeps the player's monsters in two groups: a stack of cards waiting to be placed, and a list of
 * models standing on the party map. SetData sorts the saved records into them over several frames.
 * After that a touch pulls out the top card's model (BeganTouch), drags it over the ground
 * (MoveTouch) and lets it glide to a spot inside the map (EndTouch). The user record is updated at
 * the pull and again when the glide ends. LateUpdate keeps the touch box over the cards on screen.
 */
#include "game/home/BuildCharacterManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/UICanvas.h"
#include "game/builder/ModelController.h"
#include "game/builder/SelectInfo.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/data/DataUser.h"
#include "game/data/MoneyText.h"
#include "game/home/MapController.h"
#include "game/home/MapLabel.h"
#include "game/home/ScreenMap.h"
#include "platform/Platform.h"

namespace {
void Vibrate() {
    if (platform::Platform* p = platform::Platform::Get()) p->vibration().Pulse(100);
}
bool Finite(engine::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Cards whose position is below value are shown: a value of 2 with three card objects shows the
// first two. A value above the number of card objects simply shows them all.
void BuildCharacterManager::SetCharacterCount(int value) {
    characterCount = value;
    if (auto* t = tmpCharacterCount.Get()) t->SetText(std::to_string(value));
    if (auto* b = goParentTmpCharacterCount.Get()) b->SetActive(value != 0);
    for (size_t i = 0; i < listCard.size(); ++i)
        if (auto* c = listCard[i].Get()) c->SetActive(static_cast<int>(i) < value);
}

// Has to run after the stack changes, or the card keeps showing the former top. top() on an empty
// stack is undefined, so an empty one passes null instead.
void BuildCharacterManager::ShowTopCard() {
    if (CharacterCard* card = characterCard.Get())
        card->SetData(listCharacterCards.empty() ? nullptr : listCharacterCards.top().characterData.get());
}

// Null means the monster itself could not be built. The price tag is optional: when one of its
// pieces is missing, the model is returned without it.
engine::Object* BuildCharacterManager::MakeModel(const CharacterSaveData& record) {
    BuildCharacter* builder = buildCharacter.Get();
    if (!builder) return nullptr;
    engine::Object* model = builder->Build(record);
    if (!model || !tagTemplate || !tagParent) return model;
    auto* mc = model->GetComponent<ModelController>();
    engine::Object* tag = engine::Instantiate(tagTemplate, tagParent.Get());
    if (!mc || !tag) return model;
    if (auto* follow = tag->GetComponent<MapLabel>()) {
        follow->target = model;
        follow->offset = tagOffset;
    }
    // The tag is its text (with the coin under it), which the model shows
    // and hides with the price-tag switch.
    auto* text = tag->GetComponent<engine::Text>();
    if (!text) return model;
    text->SetText(MoneyText(record.money));
    mc->tmpMoney = text;
    const ScreenMap* screen = screenMap.Get();
    // Without a map screen the tag is shown; with one, it is hidden while that screen is active or
    // the money switch is off.
    tag->SetActive(!(screen && (screen->IsActive() || !screen->isMoneyOn)));
    return model;
}

void BuildCharacterManager::SetData(const std::vector<CharacterSaveData>& datas, std::function<void()> callback) {
    StartCoroutine(Load(datas, std::move(callback)));
}

// Both parameters are taken by value because the coroutine runs on across frames, when the
// caller's vector may be gone.
engine::Routine BuildCharacterManager::Load(std::vector<CharacterSaveData> datas, std::function<void()> callback) {
    // Keeps BeganTouch out while the stack and the list are still being filled.
    loading_ = true;
    characterCount = 0;
    MapController* map = Find<MapController>();
    if (map) map->EnsureRegion();
    int placed = 0;
    for (const CharacterSaveData& record : datas) {
        if (record.characterState == CharacterState::place) {
            if (engine::Object* model = MakeModel(record)) {
                engine::Vec3 at = record.worldPos;
                const engine::Vec3 inside = map ? map->GetPositionIndiseBound(at) : at;
                if (!Finite(at) || inside.x != at.x || inside.y != at.y) {
                    engine::Log::Warning(fmt::format("Saved spot ({}, {}) of a monster is outside the map; moved inside",
                                                     at.x, at.y));
                    at = inside;
                }
                if (!std::isfinite(at.z)) at.z = 0;
                model->transform().SetPosition(at);
                // Each model gets a higher order than the one before, and BeganTouch goes on with
                // the same counter, so a newly pulled monster sorts above those already placed.
                sortingOrder += 1;
                if (auto* m = model->GetComponent<ModelController>()) m->SetSortingOrder(sortingOrder);
                structCharacters.push_back({record, model});
                ++placed;
            } else {
                engine::Log::Warning("A placed monster could not be built and is left out of the map");
            }
        } else {
            // Pushed in saved order, so the last unplaced record ends on top and is the first to
            // be pulled.
            listCharacterCards.push(record);
        }
        // One record per frame spreads the cost of building the models.
        co_await engine::Wait::NextFrame();
    }
    SetCharacterCount(static_cast<int>(listCharacterCards.size()));
    if (ScreenMap* s = screenMap.Get()) s->SetCurrentCharacterCount(placed);
    ShowTopCard();
    // Cleared before the callback, so code run from it already finds touches accepted.
    loading_ = false;
    if (callback) callback();
}

void BuildCharacterManager::BeganTouch() {
    if (loading_ || listCharacterCards.empty()) return;
    ScreenMap* screen = screenMap.Get();
    if (screen && screen->IsFullChacter()) return;
    // A copy, because pop destroys the stack's own element while this record is still to be
    // changed and stored.
    CharacterSaveData record = listCharacterCards.top();
    engine::Object* model = MakeModel(record);
    if (!model) {
        // The card stays on the stack and in the save as it was.
        engine::Log::Warning("The top card's monster could not be built; the card stays");
        return;
    }
    listCharacterCards.pop();
    currentModel = model;
    sortingOrder += 1;
    auto* mc = model->GetComponent<ModelController>();
    if (mc) mc->SetSortingOrder(sortingOrder);
    // LateUpdate holds this object at the centre of the card area, so the model appears where the
    // card was touched.
    model->transform().SetPosition(transform().position());
    if (mc) mc->ActivePopup(true);
    SetCharacterCount(CharacterCount() - 1);
    ShowTopCard();
    // Set before the record is handed to the model, the list and the save, so all of them see it
    // as placed. Its worldPos is still the stored one until the glide in EndTouch completes.
    record.characterState = CharacterState::place;
    if (mc) mc->dataSave = record;
    currentCharacterData = record;
    structCharacters.push_back({record, model});
    if (screen) screen->SetCurrentCharacterCount(screen->CurrentCharacterCount() + 1);
    if (DataUser* u = FindUser()) u->UpdateCharacterSaveData(record);
    EventDispatcher::Instance()->PostEvent(EventID::TutorialDrag, false);
    Vibrate();
}

// The callback hears false when no model is held and is not called during a drag.
void BuildCharacterManager::MoveTouch(engine::Vec3 pos, const std::function<void(bool)>& callback) {
    engine::Object* model = currentModel.Get();
    if (!model) {
        if (callback) callback(false);
        return;
    }
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit2D hit =
        engine::Physics2D::GetRayIntersection(cam->ScreenPointToRay(pos), engine::Physics2D::kInfinity, layerGround);
    // With no ground under the finger the model stays where it is.
    if (!hit) return;
    engine::Vec3 p = model->transform().position();
    const engine::Vec3 target{hit.point.x, hit.point.y, 0};
    // Moves a share of the remaining way on each call: with speed 0.25 and a target at x = 8, x
    // goes 0, 2, 3.5. The clamp keeps a larger speed from overshooting.
    model->transform().SetPosition(p + (target - p) * std::clamp(speed, 0.0f, 1.0f));
}

void BuildCharacterManager::EndTouch() {
    engine::Object* model = currentModel.Get();
    // Let go first, so a further MoveTouch or EndTouch finds no model and cannot disturb the
    // glide.
    currentModel.Reset();
    if (!model) return;
    auto* mc = model->GetComponent<ModelController>();
    if (mc) mc->ActivePopup(false);
    MapController* map = Find<MapController>();
    const engine::Vec3 here = model->transform().position();
    const engine::Vec3 target = map ? map->GetPositionIndiseBound(here) : here;
    // The glide outlives this call, so the callback holds Refs and looks both objects up again
    // instead of keeping raw pointers.
    engine::Ref<BuildCharacterManager> self(this);
    engine::Ref<engine::Object> modelRef(model);
    // Stops a tween still running on this transform, which would otherwise pull against the new
    // one.
    engine::DOKill(model->transform());
    engine::DOMove(model->transform(), target, kGlideSeconds).OnComplete([self, modelRef] {
        BuildCharacterManager* m = self.Get();
        engine::Object* o = modelRef.Get();
        if (!m || !o) return;
        m->currentCharacterData.worldPos = o->transform().position();
        if (auto* c = o->GetComponent<ModelController>()) c->dataSave = m->currentCharacterData;
        for (StructCharacterData& s : m->structCharacters)
            if (s.goCharacter.Get() == o) s.data = m->currentCharacterData;
        if (DataUser* u = FindUser()) u->UpdateCharacterSaveData(m->currentCharacterData);
    });
    homeui::PlaySound(AudioType::DropCharacter);
    // Posted as the glide starts, not when the model has landed.
    EventDispatcher::Instance()->PostEvent(EventID::TutorialSelect, SelectInfo{true, modelRef});
    Vibrate();
}

// Runs after the frame's updates and carries the card rectangle from canvas to screen to world
// space, so the physics box follows the interface through layout and camera changes.
void BuildCharacterManager::LateUpdate() {
    engine::RectTransform* rect = followRect.Get();
    engine::Camera* cam = engine::Camera::main();
    if (!rect || !cam) return;
    // A hidden stack (the interface switched off) takes no touches.
    auto* box = gameObject()->GetComponent<engine::BoxCollider2D>();
    if (box && box->enabled() != rect->gameObject()->activeInHierarchy())
        box->SetEnabled(rect->gameObject()->activeInHierarchy());
    engine::UICanvas* canvas = nullptr;
    // Climbs to the nearest canvas above the rectangle; its root canvas then does the conversion
    // to screen points.
    for (engine::Object* p = rect->gameObject(); p && !canvas; p = p->parent()) canvas = p->GetComponent<engine::UICanvas>();
    if (!canvas || !(canvas = canvas->rootCanvas())) return;
    auto corners = rect->GetWorldCorners();
    // Two opposite corners are enough to give the centre and the size.
    const engine::Vec2 lo = canvas->CanvasToScreen(corners[0].xy()), hi = canvas->CanvasToScreen(corners[2].xy());
    engine::Vec3 a = cam->ScreenToWorldPoint({lo.x, lo.y, 0}), b = cam->ScreenToWorldPoint({hi.x, hi.y, 0});
    transform().SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
    if (box) {
        const engine::Vec3 s = transform().lossyScale();
        // The box size is in local units, so the world size is divided by the scale: 3 units wide
        // at scale 2 gives 1.5. A scale of 0 is replaced by 1 to avoid dividing by zero.
        box->size = {std::abs(b.x - a.x) / (s.x ? s.x : 1), std::abs(b.y - a.y) / (s.y ? s.y : 1)};
        box->offset = {};
    }
}
