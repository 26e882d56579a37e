/*
 * Sets the icon once at start and schedules the scene's animation factory as a delayed call,
 * linked to this component because the callback uses it.
 */
#include "game/core/ItemLoading.h"

#include "engine/tween/Tweens.h"
#include "game/core/Find.h"
#include "game/data/DataManager.h"
#include "game/data/GameRandom.h"
#include "game/data/HeadAsset.h"

void ItemLoading::Start() {
    SetIcon();
    delay_ = GameRandom::Range(0.0f, kMaxDelay);
    engine::Tweens::DelayedCall(delay_, [this] {
        if (tweenAnimation) anim_ = tweenAnimation(*this);
    }).SetLink(this);
}

void ItemLoading::SetIcon() {
    engine::Image* img = icon.Get();
    DataManager* dm = Find<DataManager>();
    const HeadAsset* heads = dm ? dm->GetAsset<HeadAsset>() : nullptr;
    if (!img || !heads || heads->contents.empty()) return;
    // The draw covers the first 15 heads, or fewer when the list is shorter: with 8 heads n is 8,
    // so the index stays inside the list.
    const int n = std::min<int>(kHeadChoices, static_cast<int>(heads->contents.size()));
    img->SetSprite(heads->contents[static_cast<size_t>(GameRandom::Index(n))].spriteIcon.name);
}
