/*
 * Plays the opening of a won box as a chain of timed steps. Show resets the panel to the closed
 * box, the claim button starts the shake, the shake's end starts the burst, and two nested delays
 * swap in the opened part and then hand over to the reward track. The tweens carry the panel as
 * their target, so one kill by target drops whatever stage is pending.
 */
#include "game/battle/OpenBoxPanel.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/battle/RewardBattlePanel.h"
#include "game/core/AudioType.h"
#include "game/core/HomeServices.h"
#include "game/core/ParticleFx.h"

// Both indexes are checked on their own, so an unknown one just drops its word: type 3 with rarity
// 3 gives "EPIC ACC", while type 3 with rarity 9 gives "ACC".
std::string OpenBoxPanel::RewardName(int type, int rarity) {
    // The words as the game has always shown them.
    static const char* const words[] = {"COMMON ", "RARE ", "SUPER RARE ", "EPIC ", "LENGENDARY ", "HERO "};
    static const char* const steps[] = {"HEAD", "EYES", "MOUTH", "ACC", "BODY", "DANCE"};
    std::string name = rarity >= 0 && rarity <= 5 ? words[rarity] : "";
    if (type >= 0 && type <= 5) name += steps[type];
    return name;
}

void OpenBoxPanel::Start() {
    engine::Ref<OpenBoxPanel> self = this;
    if (Pylo::Runtime::PyloButton* b = btnClaim.Get())
        b->onClick.AddListener([self] {
            if (OpenBoxPanel* me = self.Get()) me->OnClaim();
        });
}

void OpenBoxPanel::Show(const std::string& sprBox, const std::string& sprIcon, int type, int rarity) {
    // A box shown again mid-opening starts over (the panel's pop-in is
    // started after, so it is not among these).
    engine::Tweens::KillTweensOf(this);
    PyloPanel::Show();
    if (Pylo::Runtime::PyloButton* b = btnClaim.Get()) b->interactable = true;
    if (engine::Object* o = objUnOpen.Get()) o->SetActive(true);
    if (engine::Object* o = objOpened.Get()) o->SetActive(false);
    if (engine::Object* fx = _gbFx.Get()) fx->SetActive(false);
    if (engine::Image* i = imgBox.Get()) i->SetSprite(sprBox);
    if (engine::Image* i = imgIcon.Get()) {
        // An empty name sets a null sprite, so the picture of the previous part does not linger.
        if (sprIcon.empty()) i->SetSprite(std::shared_ptr<const engine::Sprite>());
        else i->SetSprite(sprIcon);
    }
    // A rarity with no picture leaves the badge as it was.
    if (engine::Image* i = sprIconRarity.Get(); i && rarity >= 0 && rarity < static_cast<int>(sprRarity.size()))
        i->SetSprite(sprRarity[static_cast<size_t>(rarity)]);
    if (engine::Text* t = tmpName.Get()) t->text = RewardName(type, rarity);
    // A shake killed halfway leaves the box tilted, so it is set upright again.
    if (engine::RectTransform* box = rectTransformOfBox.Get()) box->transform().SetLocalEulerAngles({0, 0, 0});
}

bool OpenBoxPanel::IsOpened() const {
    engine::Object* o = objOpened.Get();
    return o && o->activeSelf();
}

void OpenBoxPanel::OnClaim() {
    Pylo::Runtime::PyloButton* b = btnClaim.Get();
    // The button goes dead with the first tap, so a second one cannot start another shake; Show
    // revives it.
    if (b && !b->interactable) return;
    if (b) b->interactable = false;
    homeui::PlaySound(AudioType::CLICK);
    engine::Ref<OpenBoxPanel> self = this;
    engine::RectTransform* box = rectTransformOfBox.Get();
    if (!box) {
        Opened();
        return;
    }
    engine::Transform& t = box->transform();
    // One pass takes 3 x 0.05 = 0.15 s, ten passes 1.5 s. Each pass starts and ends upright, so
    // the yoyo's reversed passes join without a jump.
    engine::Tweens::Sequence()
        .Append(engine::DOLocalRotate(t, {0, 0, -5}, kShakeStep).SetEase(engine::Ease::Linear))
        .Append(engine::DOLocalRotate(t, {0, 0, 5}, kShakeStep).SetEase(engine::Ease::Linear))
        .Append(engine::DOLocalRotate(t, {0, 0, 0}, kShakeStep).SetEase(engine::Ease::Linear))
        .SetLoops(kShakeLoops, engine::LoopType::Yoyo)
        .SetTarget(this)
        .SetLink(this)
        .OnComplete([self] {
            if (OpenBoxPanel* me = self.Get()) me->Opened();
        });
}

void OpenBoxPanel::Opened() {
    if (engine::Object* fx = _gbFx.Get()) {
        fx->SetActive(true);
        if (ParticleFx* p = fx->GetComponent<ParticleFx>()) p->Play();
    }
    homeui::PlaySound(AudioType::BreakBox);
    engine::Ref<OpenBoxPanel> self = this;
    engine::Tweens::DelayedCall(
        kOpenDelay,
        [self] {
            OpenBoxPanel* me = self.Get();
            if (!me) return;
            if (engine::Object* o = me->objOpened.Get()) o->SetActive(true);
            if (engine::Object* o = me->objUnOpen.Get()) o->SetActive(false);
            // Started inside the first delay, so the track returns 2.25 s after the burst: 0.25
            // closed, then 2 open.
            engine::Tweens::DelayedCall(
                kShowOpened,
                [self] {
                    OpenBoxPanel* me2 = self.Get();
                    if (!me2) return;
                    me2->Hide();
                    if (RewardBattlePanel* track = PyloPanel::GetPanel<RewardBattlePanel>()) track->Show();
                },
                true)
                .SetTarget(me)
                .SetLink(me);
        },
        true)
        .SetTarget(this)
        .SetLink(this);
}

void OpenBoxPanel::Hide(bool isDestroy) {
    PyloPanel::Hide(isDestroy);
    if (engine::Object* fx = _gbFx.Get()) fx->SetActive(false);
}

void OpenBoxPanel::OnDestroy() {
    PyloPanel::OnDestroy();
    engine::Tweens::KillTweensOf(this);
}
