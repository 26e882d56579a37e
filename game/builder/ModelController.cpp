/*
 * Builds a placed monster from its saved record and moves it by touch. SetData replaces the body,
 * puts the recorded pictures on the new head and then applies the draw order. A touch starts with
 * BeganTouch, and HoldTouch sets isHold once the press has lasted long enough. MoveTouch drags
 * only while isHold is set. EndTouch glides the monster into the map bounds and stores its resting
 * place in the user data.
 */
#include "game/builder/ModelController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/physics/Camera.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/input/Input.h"
#include "game/builder/IPartyMapBounds.h"
#include "game/builder/IPartyMapScreen.h"
#include "game/builder/RecordBody.h"
#include "game/builder/SelectInfo.h"
#include "game/core/AudioManager.h"
#include "game/core/Plug.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/HeadAsset.h"
#include "game/data/MoneyText.h"
#include "platform/Platform.h"

void ModelController::Awake() {
    if (auto* t = tmpMoney.Get()) {
        IPartyMapScreen* map = Plug<IPartyMapScreen>::Get();
        t->gameObject()->SetActive(!(map && map->IsMapScreenActive()));
    }
    // The callback captures a Ref and checks it, so an event that arrives after this component is
    // gone does nothing.
    engine::Ref<ModelController> self(this);
    onActiveMoney_ = MakeEventCallback([self](const std::any& arg) {
        ModelController* m = self.Get();
        if (!m) return;
        // The pointer form of any_cast gives null for a payload that is not a bool, and such an
        // event is ignored instead of throwing.
        const bool* on = std::any_cast<bool>(&arg);
        if (auto* t = m->tmpMoney.Get(); t && on) t->gameObject()->SetActive(*on);
    });
    EventDispatcher::Instance()->RegisterListener(EventID::ActiveMoney, onActiveMoney_);
}

void ModelController::OnDestroy() {
    engine::DOKill(transform());
    if (EventDispatcher::HasInstance()) EventDispatcher::Instance()->RemoveListener(EventID::ActiveMoney, onActiveMoney_);
}

// Heads are looked up in HeadAsset, eyes, mouth and accessory in the item catalogue of their step;
// other steps have no picture. With 5 entries, index 4 is the last one that resolves.
const engine::Sprite* ModelController::GetSpritePart(int index, step part) {
    if (index == PartData::kNone || index < 0) return nullptr;
    DataManager* dm = DataManager::Instance();
    if (!dm) return nullptr;
    const engine::SpriteRef* ref = nullptr;
    if (part == step::head) {
        const HeadAsset* heads = dm->GetAsset<HeadAsset>();
        if (heads && static_cast<size_t>(index) < heads->contents.size())
            ref = &heads->contents[static_cast<size_t>(index)].spriteItem;
    } else if (part == step::eyes || part == step::mouth || part == step::acc) {
        const ItemAsset* items = dm->GetItemAsset(part);
        if (items && static_cast<size_t>(index) < items->contents.size())
            ref = &items->contents[static_cast<size_t>(index)].spriteItem;
    }
    if (!ref || ref->name.empty()) return nullptr;
    return engine::SpriteRegistry::Global().Find(ref->name);
}

engine::Sprite ModelController::ConvertToSprite(const engine::Sprite& texture) {
    engine::Sprite s = texture;
    // The bitmap's size is preferred over the rect, so a 64x32 piece of a 512x512 bitmap becomes a
    // sprite of the full 512x512.
    const int w = texture.bitmap ? texture.bitmap->width : texture.rect.w;
    const int h = texture.bitmap ? texture.bitmap->height : texture.rect.h;
    s.rect = {0, 0, w, h};
    s.pivot = {0, 1};  // bottom-left (pivots are measured from the top-left)
    s.border = {};
    return s;
}

void ModelController::ActivePopup(bool isActive) {
    if (auto* g = goLetmedance.Get()) g->SetActive(isActive);
}

bool ModelController::SetData(const CharacterSaveData& data, const std::function<void(bool)>& ActionInvoke) {
    dataSave = data;
    // A save without character data is read as an empty record, so it fails in BuildRecordBody for
    // want of a body entry and takes the same error path as other bad records.
    const CharacterData empty;
    const CharacterData& record = data.characterData ? *data.characterData : empty;
    try {
        builder_detail::BuiltBody built = builder_detail::BuildRecordBody(*gameObject(), tfCurrentBody, record);
        body = built.body;
        head = built.head;
        appliedOrder_ = 0;  // a fresh body is at its template order
        for (const PartData& p : record.datas) {
            // The body is already built at this point, and GetSpritePart has no catalogue for
            // either step.
            if (p.part == step::body || p.part == step::dance) continue;
            built.head->ChangeItem(p.part, GetSpritePart(p.index, p.part), p.localPos);
        }
        if (auto* t = tmpMoney.Get()) t->SetText(MoneyText(data.money));
        // Has to follow the reset of appliedOrder_, so that the new renderers get the whole order
        // and not just a difference from the old body.
        SetSortingOrder(sortingOrder);
        built.body->PlayAnim();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Null data body , we need body first : ") + e.what());
        if (ActionInvoke) ActionInvoke(false);
        return false;
    }
    if (ActionInvoke) ActionInvoke(true);
    return true;
}

void ModelController::SetSortingOrder(int order) {
    sortingOrder = order;
    engine::Object* b = tfCurrentBody.Get();
    if (!b) return;
    // The offset is added to what the renderers already carry, so only the change is passed: going
    // from order 2 to 5 adds 3 * 100. Without a body the order is just remembered, and SetData
    // applies it later.
    builder_detail::OffsetSorting(*b, order - appliedOrder_);
    appliedOrder_ = order;
}

namespace {
void Vibrate() {
    if (platform::Platform* p = platform::Platform::Get()) p->vibration().Pulse(100);
}
}  // namespace

void ModelController::BeganTouch() { currentTime = engine::Time::time(); }

void ModelController::HoldTouch() {
    // A touch begun at 10.0 s becomes a hold at the first call from 10.35 s on. isHold then keeps
    // the badge, the vibration and the event to once per hold.
    if (isHold || engine::Time::time() - currentTime < kHoldSeconds) return;
    ActivePopup(true);
    isHold = true;
    Vibrate();
    EventDispatcher::Instance()->PostEvent(EventID::TutorialSelect, SelectInfo{false, nullptr});
}

// Until the hold has begun, callback(false) reports that the monster did not take the move; while
// dragging, the callback is not called.
void ModelController::MoveTouch(engine::Vec3 pos, const std::function<void(bool)>& callback) {
    if (isHold) DragStep(pos);
    else if (callback) callback(false);
}

void ModelController::DragStep(engine::Vec3 pointer) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Ray ray = cam->ScreenPointToRay(pointer);
    engine::RaycastHit2D hit =
        engine::Physics2D::GetRayIntersection(ray, engine::Physics2D::kInfinity, layerGround);
    // A pointer that is not over a layerGround collider leaves the monster where it is.
    if (!hit) return;
    engine::Vec3 p = transform().position();
    engine::Vec3 target{hit.point.x, hit.point.y, 0};
    // Each call covers a share of the remaining way: at speed 0.25 with 4 units left it moves 1,
    // then 0.75. The clamp keeps a larger speed from overshooting the pointer.
    transform().SetPosition(p + (target - p) * std::clamp(speed, 0.0f, 1.0f));
}

// Runs in full for a short tap too, not just after a drag. Without a map to give bounds, the
// target is the present position.
void ModelController::EndTouch() {
    ActivePopup(false);
    engine::Vec3 here = transform().position();
    IPartyMapBounds* map = Plug<IPartyMapBounds>::Get();
    engine::Vec3 target = map ? map->PositionInsideBound(here) : here;
    // A glide left from an earlier drop must stop first, or two tweens would set the position
    // together.
    engine::DOKill(transform());
    engine::Ref<ModelController> self(this);
    engine::DOMove(transform(), target, kGlideSeconds).OnComplete([self] {
        ModelController* m = self.Get();
        if (!m) return;
        // Saved on arrival, so the record holds the corrected position and not the point where the
        // finger let go.
        m->dataSave.worldPos = m->transform().position();
        if (DataManager* dm = DataManager::Instance())
            if (DataUser* u = dm->GetData<DataUser>()) u->UpdateCharacterSaveData(m->dataSave);
    });
    isHold = false;
    Vibrate();
    AudioManager::Instance()->PlaySound(AudioType::DropCharacter);
}
