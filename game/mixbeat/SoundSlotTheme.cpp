/*
 * Runs one stage slot from the drop of a card to its removal. SetSound fills the slot and joins it
 * to the theme's loop, the mute and solo buttons act on the monster in it, and OnDelete stops the
 * sound and ends in Release, which frees both card and slot. The slot counts as occupied for as
 * long as _currentSound is set, and the theme and the cards read that through CurrentSound. Solo
 * reaches across slots through the static IsMuteAll and the theme's slot list.
 */
#include "game/mixbeat/SoundSlotTheme.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/AudioType.h"
#include "game/data/UserData.h"
#include "game/core/HomeServices.h"
#include "game/mixbeat/GameMixBeatManager.h"
#include "game/mixbeat/PanelMess7Monster.h"
#include "game/mixbeat/SoundBase.h"
#include "game/mixbeat/SoundButtonUI.h"
#include "game/mixbeat/ThemeManager.h"

using Pylo::Runtime::PyloPanel;

namespace {
ThemeManager* Theme() { return GameMixBeatManager::CurrentTheme.Get(); }
void SetPicture(const engine::Ref<engine::Image>& img, const std::string& sprite) {
    if (engine::Image* i = img.Get()) i->SetSprite(sprite);
}
}  // namespace

void SoundSlotTheme::Start() {
    // A second run would add the listeners again, and one press would then toggle mute twice.
    if (_wired) return;
    _wired = true;
    engine::Ref<SoundSlotTheme> self = this;
    auto bind = [self](engine::Ref<Pylo::Runtime::PyloButton>& b, void (SoundSlotTheme::*fn)()) {
        if (Pylo::Runtime::PyloButton* btn = b.Get())
            btn->onClick.AddListener([self, fn] {
                if (SoundSlotTheme* me = self.Get()) (me->*fn)();
            });
    };
    bind(btnMute, &SoundSlotTheme::OnMute);
    bind(btnMuteOther, &SoundSlotTheme::OnMuteOther);
    bind(btnPlus, &SoundSlotTheme::OnPlus);
    // Bound apart from the others because OnDelete takes an argument and leaves the button's click
    // sound to this listener.
    if (Pylo::Runtime::PyloButton* b = btnDelete.Get())
        b->onClick.AddListener([self] {
            homeui::PlaySound(AudioType::CLICK);
            if (SoundSlotTheme* me = self.Get()) me->OnDelete(false);
        });
}

void SoundSlotTheme::OnDestroy() { _deleteTween.Kill(); }

void SoundSlotTheme::SetSound(int, SoundButtonUI* buttonUI, const CharacterData& characterData) {
    if (_currentSound) return;
    if (!UserData::DaOpenMess7Monster()) {
        // The count is raised before it is tested, so from 0 the third monster put on the stage
        // opens the panel; the stored flag then ends the counting.
        UserData::SetSlDaOpenSoundManMixBeat(UserData::SlDaOpenSoundManMixBeat() + 1);
        if (UserData::SlDaOpenSoundManMixBeat() > 2) {
            UserData::SetDaOpenMess7Monster(true);
            if (PanelMess7Monster* p = PyloPanel::GetPanel<PanelMess7Monster>()) p->Show();
        }
    }
    SoundBase* sound = soundBase.Get();
    if (!sound) {
        engine::Log::Warning("Slot " + gameObject()->name + " has no monster object: the card is skipped");
        return;
    }
    _currentSoundButtonUI = buttonUI;
    _isMute = false;
    // Has to be set before the calls below: Mute does nothing without it, and the theme finds the
    // monster to start through it.
    _currentSound = sound;
    sound->gameObject()->SetActive(true);
    // The monster object is reused, and an animated delete leaves it at y -400.
    if (engine::RectTransform* r = sound->RectTransform()) r->SetAnchoredPosition({0, 0});
    engine::Ref<SoundSlotTheme> self = this;
    sound->EventLoopSpecial = [self] {
        if (SoundSlotTheme* me = self.Get())
            if (me->EventStartLoop) me->EventStartLoop();
    };
    sound->SetData(characterData);
    if (engine::Object* o = objButtonParent.Get()) o->SetActive(true);
    if (engine::RectTransform* v = rectVisualDefault.Get()) v->gameObject()->SetActive(false);
    SetPicture(imgMute, sprMuteOff);
    SetPicture(imgMuteOther, sprMuteOtherOff);
    // While a solo is on, a new monster joins muted. OnMute is a toggle, so it relies on _isMute
    // having been cleared above, and it follows the picture reset so that its own icon stays.
    if (IsMuteAll) OnMute();
    ThemeManager* theme = Theme();
    if (theme) {
        // StartLoop goes through all slots and so starts this one too. If the loop already runs,
        // the slot joins a cycle that is scheduled but not yet begun, or else waits for the next
        // one.
        if (!theme->IsPlaying()) theme->StartLoop();
        else theme->JoinScheduledCycle(*this);
        theme->SetMaskBattle();
    }
}

// Empties the slot, at once or after an animation of 0.4 seconds: the monster sinks for 0.2, then
// the empty-slot picture rises for 0.2.
void SoundSlotTheme::OnDelete(bool immediate) {
    engine::RectTransform* visual = rectVisualDefault.Get();
    if (visual) {
        visual->gameObject()->SetActive(true);
        visual->SetAnchoredPosition({visual->anchoredPosition().x, -400});
    }
    if (SoundBase* s = _currentSound.Get()) s->StopSound();
    if (engine::Object* o = objButtonParent.Get()) o->SetActive(false);
    // Both toggles are undone while _currentSound is still set, since they return early without
    // it. Ending the solo also clears IsMuteAll and unmutes the other slots.
    if (_isMute) OnMute();
    if (_isMuteOthers) OnMuteOther();
    _deleteTween.Kill();
    if (immediate || !_currentSound) {
        if (visual) visual->SetAnchoredPosition({visual->anchoredPosition().x, 75});
        Release();
        return;
    }
    engine::Ref<SoundSlotTheme> self = this;
    engine::Sequence seq = engine::Tweens::Sequence();
    if (engine::RectTransform* r = _currentSound->RectTransform()) seq.Append(engine::DOAnchorPosY(r, -400, 0.2f));
    if (visual) seq.Append(engine::DOAnchorPosY(visual, 75, 0.2f));
    // Release waits for the end of the animation, so the slot accepts no new card until then.
    seq.OnComplete([self] {
           if (SoundSlotTheme* me = self.Get()) me->Release();
       })
        .SetLink(this);
    _deleteTween = seq;
}

void SoundSlotTheme::Release() {
    if (SoundButtonUI* card = _currentSoundButtonUI.Get()) {
        card->_interactive = true;
        card->SetIconButton(true);
    }
    if (SoundBase* s = _currentSound.Get()) s->gameObject()->SetActive(false);
    // Cleared before the theme is asked anything, so that the battle mask and AnySlotHasSound see
    // this slot as empty; the loop stops with the last monster.
    _currentSound.Reset();
    _currentSoundButtonUI.Reset();
    ThemeManager* theme = Theme();
    if (!theme) return;
    theme->SetMaskBattle();
    if (!theme->AnySlotHasSound()) theme->StopLoop();
}

void SoundSlotTheme::OnMute() {
    homeui::PlaySound(AudioType::CLICK);
    if (_isMute) UnMute();
    else Mute();
}

// Does nothing if the slot is already muted or empty, so a solo may call it on every other slot.
void SoundSlotTheme::Mute() {
    if (_isMute || !_currentSound) return;
    _isMute = true;
    _currentSound->MuteSound();
    SetPicture(imgMute, sprMuteOn);
}

void SoundSlotTheme::UnMute() {
    if (!_isMute || !_currentSound) return;
    _isMute = false;
    _currentSound->UnmuteSound();
    SetPicture(imgMute, sprMuteOff);
}

void SoundSlotTheme::OnMuteOther() {
    homeui::PlaySound(AudioType::CLICK);
    if (!_currentSound) return;
    _isMuteOthers = !_isMuteOthers;
    IsMuteAll = _isMuteOthers;
    // A solo slot has to be heard, so its own mute is lifted first.
    if (_isMuteOthers && _isMute) {
        _isMute = false;
        SetPicture(imgMute, sprMuteOff);
        _currentSound->UnmuteSound();
    }
    if (ThemeManager* theme = Theme())
        for (auto& ref : theme->SoundSlots()) {
            SoundSlotTheme* other = ref.Get();
            if (!other || other == this) continue;
            // Starting a solo also takes the solo mark off the others, which leaves one at a time.
            // Ending it unmutes them all; mutes set before the solo are not remembered.
            if (_isMuteOthers) {
                other->Mute();
                other->SetActiveVisualMuteOther(false);
            } else {
                other->UnMute();
            }
        }
    SetPicture(imgMuteOther, _isMuteOthers ? sprMuteOtherOn : sprMuteOtherOff);
}

// Sets only this slot's flag and icon. Going through OnMuteOther instead would toggle the solo for
// the whole theme.
void SoundSlotTheme::SetActiveVisualMuteOther(bool isActive) {
    _isMuteOthers = isActive;
    SetPicture(imgMuteOther, isActive ? sprMuteOtherOn : sprMuteOtherOff);
}

void SoundSlotTheme::OnPlus() {
    homeui::PlaySound(AudioType::CLICK);
    if (ThemeManager* theme = Theme()) theme->OnPlus();
}
