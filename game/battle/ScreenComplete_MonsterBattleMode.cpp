/*
 * Runs the result screen of the two-monster mode: the intro, the reveal of both monsters, the
 * rolling price tags and the four ways out. StartShow lays this out as nested delays, with the
 * reveal at half the intro's length and the buttons one roll later. The two prices are drawn once
 * and kept, so each tag settles on a number fixed before its roll begins. The exits share Leave,
 * which hides the screen and the monsters and then loads; each handler checks that its scene can
 * load before it changes the music or switches the effect off.
 */
#include "game/battle/ScreenComplete_MonsterBattleMode.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/battle/MonsterBattleGameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Find.h"
#include "game/core/FrameWorkUtility.h"
#include "game/core/HomeServices.h"
#include "game/core/SceneFlow.h"
#include "game/data/GameRandom.h"
#include "game/data/UserData.h"

using namespace engine;

namespace {
void Shown(const Ref<Pylo::Runtime::PyloButton>& b, bool on) {
    if (Pylo::Runtime::PyloButton* x = b.Get()) x->gameObject()->SetActive(on);
}
}  // namespace

// Draws in thousands and multiplies back, so a settled price is a whole thousand, unlike the
// rolling ones, which move in single dollars.
int ScreenComplete_MonsterBattleMode::DrawPrice() {
    constexpr int kLowest = kPriceMin / 1000, kCount = (kPriceEnd - kPriceMin) / 1000;
    return 1000 * (kLowest + GameRandom::Index(kCount));
}

int ScreenComplete_MonsterBattleMode::DrawRollingPrice() { return kPriceMin + GameRandom::Index(kPriceEnd - kPriceMin); }

std::string ScreenComplete_MonsterBattleMode::PriceText(int price) {
    // Widened before the sign is turned, as the lowest int has no positive counterpart in int.
    const std::string digits = std::to_string(price < 0 ? -static_cast<long long>(price) : price);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where a multiple of three digits is left: 1234567 gets one with 6 left
        // and one with 3 left, giving 1,234,567.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return (price < 0 ? "-$" : "$") + grouped;
}

// The integer division drops the remainder before the cast: 12999 becomes 12, not 12.999.
float ScreenComplete_MonsterBattleMode::MoneyOfPrice(int price) { return static_cast<float>(price / 1000); }

void ScreenComplete_MonsterBattleMode::HideMonsters() {
    if (MonsterBattleGameManager* gm = Find<MonsterBattleGameManager>()) gm->SetActiveCharacter(false);
}

void ScreenComplete_MonsterBattleMode::StartShow() {
    // Without a clip the length is 0, and the reveal is due with no wait.
    const float L = introClip ? static_cast<float>(introClip->length) : 0;
    if (CanvasGroup* g = panelResult.Get()) g->gameObject()->SetActive(false);
    if (AudioManager* a = Find<AudioManager>()) a->StopMusic();
    ShowButtons(false);
    if (Object* c = congratText.Get()) {
        // An older scale tween still running would grow the text back after it is set to zero.
        DOKill(c->transform());
        c->transform().SetLocalScale({0, 0, 0});
    }
    RevealPanelOverIntro(L);
    Later(0.5f * L, [this] {
        if (MonsterBattleGameManager* gm = Find<MonsterBattleGameManager>()) gm->SetActiveCharacter(true);
        if (dolarFx) dolarFx->Play();
        SetRandomMoney();
        Later(kRollSeconds, [this] {
            if (Object* c = congratText.Get()) DOScale(c->transform(), 1.0f, 1).SetEase(Ease::OutBack);
            ShowButtons(true);
        });
    });
}

void ScreenComplete_MonsterBattleMode::ShowButtons(bool shown) {
    for (const auto* b : {&goHome, &goBtnOnceMore, &goBtnMixBeat, &goBtnMixMonster}) Shown(*b, shown);
}

void ScreenComplete_MonsterBattleMode::DrawPrices() {
    // Whoever asks first fixes the pair; later calls change nothing, so a roll started afterwards
    // ends on the same prices.
    if (_pricesDrawn) return;
    _pricesDrawn = true;
    priceSlot1 = DrawPrice();
    priceSlot2 = DrawPrice();
}

void ScreenComplete_MonsterBattleMode::SetRandomMoney() {
    DrawPrices();
    StartRandomTextEffect(moneySlot1Tmp.Get(), priceSlot1);
    StartRandomTextEffect(moneySlot2Tmp.Get(), priceSlot2);
}

// The roll shows throwaway prices for kRollSeconds, then settle writes the real one. _rolling goes
// up here and down in settle, even if the text has gone by then; a null text is never counted.
void ScreenComplete_MonsterBattleMode::StartRandomTextEffect(Text* moneyText, int finalValue) {
    if (!moneyText) return;
    Ref<Text> text(moneyText);
    Ref<ScreenComplete_MonsterBattleMode> self(this);
    ++_rolling;
    auto settle = [text, self, finalValue] {
        if (Text* t = text.Get()) {
            t->SetText(PriceText(finalValue));
            Log::Info(fmt::format("Price tag {} settled on {}", t->gameObject()->name, t->text));
        }
        if (ScreenComplete_MonsterBattleMode* s = self.Get()) --s->_rolling;
    };
    // A tween of nothing but its updates: every frame of the roll a fresh price.
    Tweens::Virtual(0, 1, kRollSeconds, [text](float) {
        if (Text* t = text.Get()) t->SetText(PriceText(DrawRollingPrice()));
    })
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetTarget(moneyText)
        .SetLink(this)
        .OnComplete(settle);
}

void ScreenComplete_MonsterBattleMode::OnInit() {
    ScreenBase::OnInit();
    Ref<ScreenComplete_MonsterBattleMode> self(this);
    auto wire = [self](const Ref<Pylo::Runtime::PyloButton>& b, void (ScreenComplete_MonsterBattleMode::*fn)()) {
        if (Pylo::Runtime::PyloButton* x = b.Get()) x->onClick.AddListener([self, fn] {
            if (ScreenComplete_MonsterBattleMode* s = self.Get()) (s->*fn)();
        });
    };
    wire(goHome, &ScreenComplete_MonsterBattleMode::OnButtonHomeClick);
    wire(goBtnOnceMore, &ScreenComplete_MonsterBattleMode::OnButtonOnceMoreClick);
    wire(goBtnMixBeat, &ScreenComplete_MonsterBattleMode::OnButtonMixBeatClick);
    wire(goBtnMixMonster, &ScreenComplete_MonsterBattleMode::OnButtonMixMonsterClick);
    InitIntro();
    // Active but stopped, so the effect is ready for StartShow's Play without showing earlier.
    if (dolarFx) {
        dolarFx->gameObject()->SetActive(true);
        dolarFx->Stop();
    }
}

void ScreenComplete_MonsterBattleMode::OnShow() {
    ScreenBase::OnShow();
    for (const auto* b : {&goHome, &goBtnOnceMore, &goBtnMixBeat, &goBtnMixMonster})
        if (Pylo::Runtime::PyloButton* x = b->Get()) x->interactable = true;
}

void ScreenComplete_MonsterBattleMode::OnHide() {
    if (dolarFx) dolarFx->Stop();
    Tweens::KillTweensOf(this);  // a reveal still pending never lands on a hidden screen
    ScreenBase::OnHide();
    VideoPlayer* v = videoPlayerIntro.Get();
    // With no video player there is no intro to put back or prepare.
    if (!v) return;
    RestoreIntroImage();
    PrepareNextIntro(*v);
}

void ScreenComplete_MonsterBattleMode::OnDestroy() {
    ResultScreenBase::OnDestroy();
    // The rolls carry their text as target, so a kill by screen, as in OnHide, misses them.
    for (Text* t : {moneySlot1Tmp.Get(), moneySlot2Tmp.Get()})
        if (t) Tweens::KillTweensOf(t);
}

bool ScreenComplete_MonsterBattleMode::Leave(const char* scene) {
    if (!SceneFlow::CanLoad(scene)) return false;  // the buttons stay, nothing is hidden
    // Hiding comes first, so pending reveals are killed before the monsters go; otherwise one
    // could switch them back on.
    OnHide();
    HideMonsters();
    return SceneFlow::LoadThroughLoadingScreen(scene);
}

void ScreenComplete_MonsterBattleMode::OnButtonHomeClick() {
    homeui::PlaySound(AudioType::CLICK);
    if (!SceneFlow::CanLoad("Home")) return;
    if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    Leave("Home");
}

void ScreenComplete_MonsterBattleMode::OnButtonMixBeatClick() {
    if (!SceneFlow::CanLoad("Mixbeat")) return;
    if (AudioManager* a = Find<AudioManager>()) a->StopMusic();
    homeui::PlaySound(AudioType::Start);
    if (dolarFx) dolarFx->gameObject()->SetActive(false);
    Leave("Mixbeat");
}

void ScreenComplete_MonsterBattleMode::OnButtonMixMonsterClick() {
    if (!SceneFlow::CanLoad("MixMonsterNormal")) return;
    if (AudioManager* a = Find<AudioManager>()) a->StopMusic();
    homeui::PlaySound(AudioType::Start);
    if (dolarFx) dolarFx->gameObject()->SetActive(false);
    if (AudioManager* a = Find<AudioManager>()) a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    // A static setting outlives the scene, so it is cleared before the next one loads.
    UserData::IsMixRandomMode = false;
    Leave("MixMonsterNormal");
}

void ScreenComplete_MonsterBattleMode::OnButtonOnceMoreClick() {
    homeui::PlaySound(AudioType::CLICK);
    // A new pair of slots: the mode's scene again, so the stage starts empty.
    if (!SceneFlow::CanLoad("MonsterBattle")) return;
    if (dolarFx) dolarFx->gameObject()->SetActive(false);
    if (AudioManager* a = Find<AudioManager>()) {
        DataUser* u = FindUser();
        // With no player record the music counts as switched on.
        a->SetMusic(u ? u->HasMusic() : true);
        a->PlayMusic(AudioType::BG_MUSIC, 1, true);
    }
    Leave("MonsterBattle");
}
