/*
 * Runs the party map's screen, from loading the saved monsters to the counters, switches and two
 * tutorial hints. OnInit installs the hooks, shows the loading cover and starts LoadWhenReady,
 * which calls GetData a frame later. The done callback there starts the camera intro, lifts the
 * cover and plays the music; the end of the intro may post the drag hint. The party's worth is
 * summed from the monster manager's list on request, whereas the placed count is a separate number
 * that callers set or adjust.
 */
#include "game/home/ScreenMap.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/builder/ModelController.h"
#include "game/core/Find.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/core/UIManager.h"
#include "game/data/DataUser.h"
#include "game/data/MoneyText.h"
#include "game/home/BuildCharacterManager.h"
#include "game/home/CameraController.h"
#include "game/home/InputManager.h"
#include "game/home/MapController.h"
#include "game/home/PopupCharacterInfo.h"
#include "game/home/PopupLeaderboard.h"
#include "game/rewards/BannerCoin.h"

void ScreenMap::SetMaxCharacterCount(int value) {
    maxCharacterCount = value;
    UpdateTMPCharacterCount();
}

// The worth and the leaderboard are worked out again from the placed list here, so a caller
// changes the list first and the count after.
void ScreenMap::SetCurrentCharacterCount(int value) {
    currentCharacterCount = value;
    UpdateTMPCharacterCount();
    UpdateMaxMoney();
    if (PopupLeaderboard* l = leaderboard.Get()) l->UpdateLeaderboard();
}

std::vector<StructCharacterData>* ScreenMap::CharacterDatas() {
    BuildCharacterManager* b = buildCharacter.Get();
    return b ? &b->structCharacters : nullptr;
}

void ScreenMap::UpdateTMPCharacterCount() {
    if (auto* t = tmpCharacterCount.Get()) t->SetText(fmt::format("{}/{}", currentCharacterCount, maxCharacterCount));
}

// Entries in a state other than place add nothing: placed monsters worth 100 and 50 beside an
// unplaced one worth 30 give 150.
float ScreenMap::PlacedMoney() {
    float sum = 0;
    if (auto* list = CharacterDatas())
        for (const StructCharacterData& s : *list)
            if (s.data.characterState == CharacterState::place) sum += s.data.money;
    return sum;
}

void ScreenMap::UpdateMaxMoney() {
    if (auto* t = tmpMaxMoney.Get()) t->SetText(MoneyText(PlacedMoney()));
}

void ScreenMap::RefreshCoins() {
    if (BannerCoin* b = bannerCoin.Get()) b->ForceUpdate();
}

bool ScreenMap::IsMapScreenActive() { return isActive; }
std::vector<StructCharacterData>* ScreenMap::StructCharacters() { return CharacterDatas(); }
void ScreenMap::AddCurrentCharacterCount(int delta) { SetCurrentCharacterCount(currentCharacterCount + delta); }
void ScreenMap::SetInputActive(bool active) {
    if (InputManager* in = Find<InputManager>()) in->SetActive(active);
}

// The hooks are kept by other objects and may outlive this screen, so they capture a Ref and look
// it up on each call; a raw this could dangle. The MapController must be findable by now,
// otherwise its capacity changes do not reach the counter.
void ScreenMap::InstallHooks() {
    engine::Ref<ScreenMap> self(this);
    if (PopupLeaderboard* l = leaderboard.Get())
        l->playerWorth = [self] {
            ScreenMap* s = self.Get();
            return s ? s->PlacedMoney() : 0.0f;
        };
    if (MapController* m = Find<MapController>())
        m->onMaxCharacter = [self](int n) {
            if (ScreenMap* s = self.Get()) s->SetMaxCharacterCount(n);
        };
}

void ScreenMap::OnDestroy() {
    // The dispatcher may already be gone at teardown. A callback is empty when its hint was learnt
    // earlier or finished on this screen, and then there is nothing to remove.
    if (!EventDispatcher::HasInstance()) return;
    if (_OnTutorialDragTriggerRef) EventDispatcher::Instance()->RemoveListener(EventID::TutorialDrag, _OnTutorialDragTriggerRef);
    if (_OnTutorialSelectTriggerRef)
        EventDispatcher::Instance()->RemoveListener(EventID::TutorialSelect, _OnTutorialSelectTriggerRef);
}

void ScreenMap::OnInit() {
    ScreenBase::OnInit();
    InstallHooks();
    if (auto* g = goLoading.Get()) g->SetActive(true);
    StartCoroutine(LoadWhenReady());
    RefreshCoins();
    if (auto* img = imgHideUI.Get()) img->SetSprite(isActive ? spriteHideOn : spriteHideOff);
    if (auto* g = goOffMoney.Get()) g->SetActive(!isMoneyOn);
    const DataUser* u = FindUser();
    engine::Ref<ScreenMap> self(this);
    // Listens for a hint only while it is still to be learnt; missing user data counts as not
    // learnt.
    if (!u || !u->GetTutorial(EventID::TutorialDrag)) {
        _OnTutorialDragTriggerRef = MakeEventCallback([self](const std::any& a) {
            // The pointer form of any_cast gives null for a payload of another type, so such an
            // event is ignored instead of throwing.
            const bool* on = std::any_cast<bool>(&a);
            if (ScreenMap* s = self.Get(); s && on) s->OnTutorialDragTrigger(*on);
        });
        EventDispatcher::Instance()->RegisterListener(EventID::TutorialDrag, _OnTutorialDragTriggerRef);
    }
    if (!u || !u->GetTutorial(EventID::TutorialSelect)) {
        _OnTutorialSelectTriggerRef = MakeEventCallback([self](const std::any& a) {
            const SelectInfo* info = std::any_cast<SelectInfo>(&a);
            if (ScreenMap* s = self.Get(); s && info) s->OnTutorialSelectTrigger(*info);
        });
        EventDispatcher::Instance()->RegisterListener(EventID::TutorialSelect, _OnTutorialSelectTriggerRef);
    }
}

engine::Routine ScreenMap::LoadWhenReady() {
    // The store tops a new party up with the built-in monsters on its first
    // frame; the map reads the list after that.
    co_await engine::Wait::NextFrame();
    GetData();
}

void ScreenMap::GetData() {
    BuildCharacterManager* b = buildCharacter.Get();
    DataUser* u = FindUser();
    engine::Ref<ScreenMap> self(this);
    // Shared by both paths below: run directly when the manager or the user data is missing, so
    // the loading cover still lifts, and otherwise handed to SetData. It looks the screen up again
    // because it may run after the screen has gone.
    auto done = [self] {
        ScreenMap* s = self.Get();
        if (!s) return;
        engine::Ref<ScreenMap> again = s;
        if (CameraController* cam = Find<CameraController>())
            cam->CameraIntro([again] {
                ScreenMap* sm = again.Get();
                BuildCharacterManager* bm = sm ? sm->buildCharacter.Get() : nullptr;
                // The hint waits for the intro to end and is skipped when the manager counts no
                // monsters, as there would be nothing to drag.
                if (bm && bm->CharacterCount() > 0) EventDispatcher::Instance()->PostEvent(EventID::TutorialDrag, true);
            });
        if (auto* g = s->goLoading.Get()) g->SetActive(false);
        homeui::PlayMusic(AudioType::BG_music_party, 1, true);
    };
    if (!b || !u) {
        engine::Log::Warning("The party map has no monsters to load");
        done();
        return;
    }
    b->SetData(u->GetCharacterSaveData(), done);
}

engine::Vec3 ScreenMap::ViewportToCanvasPosition(engine::UICanvas* canvas, engine::Vec3 viewport) {
    engine::Vec2 size{1080, 1920};
    if (canvas)
        if (auto* r = canvas->rectTransform()) size = r->rect().size();
    // Viewport coordinates run from 0 to 1, so subtracting 0.5 measures from the centre: on a 1080
    // by 1920 canvas, (0.75, 0.5) becomes (270, 0).
    return {(viewport.x - 0.5f) * size.x, (viewport.y - 0.5f) * size.y, 0};
}

engine::Vec3 ScreenMap::WorldToCanvasPosition(engine::UICanvas* canvas, engine::Vec3 world, engine::Camera* camera) {
    if (!camera) camera = engine::Camera::main();
    // With no camera at all the result is zero, which is the canvas centre.
    if (!camera) return {};
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(world));
}

// Switching the hint on only shows it and can happen repeatedly. Switching it off is final: the
// lesson is saved as learnt and the listener removed.
void ScreenMap::OnTutorialDragTrigger(bool active) {
    if (auto* g = GoTutorialDrag.Get()) g->SetActive(active);
    if (active) return;
    if (DataUser* u = FindUser()) u->SetTutorial(EventID::TutorialDrag, true);
    if (_OnTutorialDragTriggerRef && EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::TutorialDrag, _OnTutorialDragTriggerRef);
    // Emptied so that OnDestroy does not remove the same listener again.
    _OnTutorialDragTriggerRef.reset();
}

void ScreenMap::OnTutorialSelectTrigger(const SelectInfo& info) {
    if (info.isActive) {
        engine::Object* at = info.pos.Get();
        // A request while a hand already exists is ignored, so hands do not pile up.
        if (currentHand || !at || !hand) return;
        engine::Object* h = engine::Instantiate(hand, at);
        if (!h) return;
        h->transform().SetLocalPosition({0.5f, -3, 0});
        h->transform().SetLocalScale({1, 1, 1});
        // Shrinks to 0.8 and grows back, half a second each way, without end; the link ties the
        // tween to the hand's lifetime.
        handPulse_ = engine::DOScale(h->transform(), engine::Vec3{0.8f, 0.8f, 1}, 0.5f)
                         .SetLoops(-1, engine::LoopType::Yoyo)
                         .SetLink(h);
        currentHand = h;
        if (auto* g = GoTutorialSelect.Get()) g->SetActive(true);
        return;
    }
    if (auto* g = GoTutorialSelect.Get()) g->SetActive(false);
    if (DataUser* u = FindUser()) u->SetTutorial(EventID::TutorialSelect, true);
    if (_OnTutorialSelectTriggerRef && EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::TutorialSelect, _OnTutorialSelectTriggerRef);
    _OnTutorialSelectTriggerRef.reset();
    if (engine::Object* h = currentHand.Get()) {
        // The pulse has no end of its own, so it is stopped before the object it scales is
        // destroyed.
        engine::DOKill(h->transform());
        engine::Destroy(h);
    }
    currentHand.Reset();
}

void ScreenMap::OnClickHideUI() {
    homeui::PlaySound(AudioType::CLICK);
    // Flipped before posting, so listeners and the button's sprite get the new state.
    isActive = !isActive;
    EventDispatcher::Instance()->PostEvent(EventID::ActiveUI, isActive);
    if (auto* img = imgHideUI.Get()) img->SetSprite(isActive ? spriteHideOn : spriteHideOff);
}

void ScreenMap::OnClickMoney() {
    homeui::PlaySound(AudioType::CLICK);
    isMoneyOn = !isMoneyOn;
    // The marker shows the opposite of the flag: it is on while the price tags are off.
    if (auto* g = goOffMoney.Get()) g->SetActive(!isMoneyOn);
    EventDispatcher::Instance()->PostEvent(EventID::ActiveMoney, isMoneyOn);
}

void ScreenMap::OnClickInfo() {
    homeui::PlaySound(AudioType::CLICK);
    if (UIManager* ui = Find<UIManager>()) ui->ShowPopup<PopupCharacterInfo>();
}

void ScreenMap::OnClickLeaderboard() {
    homeui::PlaySound(AudioType::CLICK);
    if (UIManager* ui = Find<UIManager>()) ui->ShowPopup<PopupLeaderboard>();
}

void ScreenMap::OnClickHome() {
    homeui::PlaySound(AudioType::CLICK);
    SceneFlow::LoadNow("Home");
}

// Going back does the same as the home button, click sound included.
bool ScreenMap::OnBack() {
    OnClickHome();
    return true;
}
