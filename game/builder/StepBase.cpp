/*
 * Holds what the step panels share: reading the catalogue of a step, building its picker items,
 * choosing among unlocked entries and showing or hiding the panel. An entry's position in the
 * catalogue is its index throughout, for icons, unlock checks and picker items alike. Init ties
 * the panel to one of two screens by UserData::IsMixRandomMode, and later calls read that flag
 * again, so it must not change in between. FillIcons has to run before UnlockedIndices, which
 * counts up to ItemCount.
 */
#include "game/builder/StepBase.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/builder/ItemIcon.h"
#include "game/builder/ScreenInGame.h"
#include "game/core/Find.h"
#include "game/core/FrameWorkUtility.h"
#include "game/core/PoolManager.h"
#include "game/core/TypeName.h"
#include "game/data/BodyAsset.h"
#include "game/data/DanceAsset.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "game/data/GameRandom.h"
#include "game/data/HeadAsset.h"
#include "game/data/UserData.h"

using namespace engine;

// The result points into the asset's own list and copies nothing, so the pointers hold only as
// long as that list is unchanged. Without a DataManager or asset it is empty.
std::vector<const BaseCharacterContent*> StepBase::Entries(::step s) {
    std::vector<const BaseCharacterContent*> out;
    DataManager* dm = Find<DataManager>();
    if (!dm) return out;
    auto add = [&out](const auto& list) {
        for (const auto& e : list) out.push_back(&e);
    };
    switch (s) {
        case ::step::head:
            if (auto* a = dm->GetAsset<HeadAsset>()) add(a->contents);
            break;
        // These three kinds share one asset type, chosen by the step.
        case ::step::eyes:
        case ::step::mouth:
        case ::step::acc:
            if (auto* a = dm->GetItemAsset(s)) add(a->contents);
            break;
        case ::step::body:
            if (auto* a = dm->GetAsset<BodyAsset>()) add(a->contents);
            break;
        case ::step::dance:
            if (auto* a = dm->GetAsset<DanceAsset>()) add(a->contents);
            break;
    }
    return out;
}

EventID StepBase::SelectEvent(::step s) {
    switch (s) {
        case ::step::head: return EventID::SelectHead;
        case ::step::eyes: return EventID::SelectEye;
        case ::step::mouth: return EventID::SelectMouth;
        case ::step::acc: return EventID::SelectAcc;
        case ::step::body: return EventID::SelectBody;
        case ::step::dance: return EventID::SelectDance;
    }
    // Reached only by a value outside the enum's listed steps.
    return EventID::None;
}

// Sets one screen reference and clears the other, so a panel initialised again in the other mode
// keeps no link to the earlier screen. The panel starts hidden.
void StepBase::Init() {
    if (UserData::IsMixRandomMode) {
        screenMixMonsterRandom = screen ? screen->GetComponent<ScreenBase>() : nullptr;
        screenMixMonster = nullptr;
    } else {
        screenMixMonster = screen ? screen->GetComponent<ScreenInGame>() : nullptr;
        screenMixMonsterRandom = nullptr;
    }
    FrameWorkUtility::SetActive(canvasGroup.Get(), false, 0);
}

std::string StepBase::GetName() const { return game::DemangledName(typeid(*this)); }

void StepBase::StartStep() {
    // In the random build the panel stays hidden, as the dice makes the choice.
    if (UserData::IsMixRandomMode) return;
    FrameWorkUtility::SetActive(canvasGroup.Get(), true, 0);
    ShowStep(true);
}

void StepBase::EndStep() { FrameWorkUtility::SetActive(canvasGroup.Get(), false, 0); }

void StepBase::ResetStep() {
    if (ScrollRect* sr = scrollRect.Get()) sr->SetNormalizedPosition({0, 1});
}

Prefab StepBase::GetTfItem(bool isModeBattle) const {
    (void)isModeBattle;  // the random-mode screen brings its own template
    if (ScreenInGame* s = screenMixMonster.Get()) return s->tfItem;
    // The cached reference is null in random mode, so the screen object is asked directly. An
    // empty prefab means no template was found.
    if (Object* o = screen.Get())
        if (auto* s = o->GetComponent<ScreenInGame>()) return s->tfItem;
    return {};
}

std::vector<int> StepBase::UnlockedIndices() const {
    // Entry 0 of eyes, mouth and accessory is never offered. With four entries, all unlocked, eyes
    // give {1, 2, 3} and head gives {0, 1, 2, 3}.
    const int start = (step == ::step::eyes || step == ::step::mouth || step == ::step::acc) ? 1 : 0;
    std::vector<int> candidates;
    DataUser* user = FindUser();
    for (int i = start; i < ItemCount; ++i)
        if (user && user->IsUnlockItem(step, i)) candidates.push_back(i);
    return candidates;
}

// Always gives an index: with no candidates it falls back to 1, where UnlockedIndices returns an
// empty list that a caller can tell apart.
int StepBase::GetIndexUnlocked() const {
    const std::vector<int> candidates = UnlockedIndices();
    if (candidates.empty()) return 1;
    return candidates[GameRandom::Index(static_cast<int>(candidates.size()))];
}

// Entries without a picture still add their empty name, which keeps sprIcons[i] matched to entry
// i; users of the list must check for empty names.
void StepBase::FillIcons() {
    auto entries = Entries(step);
    ItemCount = static_cast<int>(entries.size());
    sprIcons.clear();
    for (const auto* e : entries) sprIcons.push_back(e->spriteIcon.name);
}

void StepBase::BuildPicker() {
    auto entries = Entries(step);
    const EventID ev = SelectEvent(step);
    // Items are created only once. A later call refills them, and items beyond the catalogue get a
    // null entry: with five items and three entries, those at 3 and 4.
    if (itemIcons.empty()) {
        Prefab tpl = GetTfItem(UserData::IsMixRandomMode);
        if (!tpl) {
            Log::Error("No picker item template for " + GetName());
            return;
        }
        Object* parent = container ? container.Get() : gameObject();
        PoolManager* pool = PoolManager::Current();
        for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
            Transform* t = nullptr;
            // Takes items from the pool when there is one and instantiates them otherwise; either
            // way they end up under the same parent.
            if (pool && pool->poolDestroy) {
                t = pool->SpawnObject(tpl);
                if (t) t->SetParent(&parent->transform(), false);
            }
            Object* o = t ? t->gameObject() : Instantiate(tpl, parent);
            if (!o) continue;
            // Tools and play scripts find items by this name.
            o->name = "ItemIcon[" + std::to_string(i) + "]";
            auto* item = o->GetComponent<ItemIcon>();
            if (!item) continue;
            item->Init(entries[i], step, i, ev);
            itemIcons.push_back(item);
        }
        return;
    }
    // Initialised before: the same items take the entry of their index again.
    for (int i = 0; i < static_cast<int>(itemIcons.size()); ++i)
        if (ItemIcon* item = itemIcons[i].Get())
            item->Init(i < static_cast<int>(entries.size()) ? entries[i] : nullptr, step, i, ev);
}

void StepBase::FadePanel(bool isActive, float duration) {
    FrameWorkUtility::SetActive(canvasGroup.Get(), isActive, duration);
}

void StepBase::ShowItems(bool isActive) {
    for (int i = 0; i < static_cast<int>(itemIcons.size()); ++i)
        if (ItemIcon* item = itemIcons[i].Get()) item->Show(isActive, i);
}

void StepBase::ResetItems() {
    for (auto& r : itemIcons)
        if (ItemIcon* item = r.Get()) item->ResetData();
}

// Does nothing in random mode, where screenMixMonster is null and the hints belong to the other
// screen.
void StepBase::HideHint() {
    if (UserData::IsMixRandomMode) return;
    if (ScreenInGame* s = screenMixMonster.Get()) s->ShowTutorial(false);
}

void StepBase::ShowFrozen() {
    if (CanvasGroup* g = canvasGroup.Get()) {
        // A fade still running would go on changing the alpha set below.
        Tweens::KillTweensOf(g);
        g->alpha = 1;
        // The panel stays fully visible but takes no input until Unfreeze.
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void StepBase::Unfreeze() {
    // Undoes the lock set by ShowFrozen, then shows the panel through the same call as StartStep.
    if (CanvasGroup* g = canvasGroup.Get()) g->interactable = true;
    FrameWorkUtility::SetActive(canvasGroup.Get(), true, 0);
}
