// One sound slot of the stage: a drop target for a monster card, with the
// slot's mute, solo and delete buttons under it while it holds a monster,
// and the empty-slot outline with its plus button while it does not.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/PyloButton.h"
#include "game/data/CharacterData.h"

class SoundBase;
class SoundButtonUI;

class SoundSlotTheme : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectSlot;           // the drop area
    engine::Ref<SoundBase> soundBase;                      // reused for every monster put here
    engine::Ref<engine::Object> transSpawn;                // kept for scene data
    engine::Ref<engine::RectTransform> rectVisualDefault;  // the empty-slot picture
    engine::Ref<engine::Object> objButtonParent;
    engine::Ref<Pylo::Runtime::PyloButton> btnMute, btnMuteOther, btnDelete, btnPlus;
    engine::Ref<engine::Image> imgMute, imgMuteOther;
    std::string sprMuteOn, sprMuteOff, sprMuteOtherOn, sprMuteOtherOff;
    std::function<void()> EventStartLoop;

    // A solo is on somewhere in the theme.
    static inline bool IsMuteAll = false;

    SoundBase* CurrentSound() const { return _currentSound.Get(); }
    engine::RectTransform* RectTranform() const { return rectSlot.Get(); }
    engine::RectTransform* RectVisual() const { return rectVisualDefault.Get(); }
    SoundButtonUI* CurrentSoundButtonUI() const { return _currentSoundButtonUI.Get(); }
    bool isMute() const { return _isMute; }
    bool isMuteOthers() const { return _isMuteOthers; }

    void SetSound(int id, SoundButtonUI* buttonUI, const CharacterData& characterData);
    void OnDelete(bool immediate);
    void OnMute();
    void Mute();
    void UnMute();
    void OnMuteOther();
    void SetActiveVisualMuteOther(bool isActive);
    void OnPlus();

    void Start() override;
    void OnDestroy() override;

private:
    void Release();

    engine::Ref<SoundBase> _currentSound;
    engine::Ref<SoundButtonUI> _currentSoundButtonUI;
    bool _isMute = false;
    bool _isMuteOthers = false;
    engine::TweenHandle _deleteTween;
    bool _wired = false;
};
