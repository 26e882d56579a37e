// A panel of the build screen for one step: it lists the step's catalogue as
// picker items, shows and hides itself when the screen starts and ends the
// step, and offers a random unlocked index to the random mode. Choices are
// not applied here: the picker items do that through the step's event.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/EventID.h"
#include "game/core/ScreenBase.h"
#include "game/data/BaseCharacterContent.h"
#include "game/data/step.h"

class ScreenInGame;
class ItemIcon;

class StepBase : public engine::Component {
public:
    std::string nameStep;                 // the step's title
    std::vector<std::string> sprIcons;    // every entry's picker icon, catalogue order
    int ItemCount = 0;
    ::step step = ::step::head;
    engine::Ref<engine::Object> screen;   // the object carrying the build screen
    engine::Ref<ScreenInGame> screenMixMonster;
    engine::Ref<ScreenBase> screenMixMonsterRandom;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::ScrollRect> scrollRect;  // may be empty
    engine::Ref<engine::Object> container;       // parent of the picker items
    std::vector<engine::Ref<ItemIcon>> itemIcons;

    virtual void Init();
    // The class name; the build screen keys its steps by it.
    virtual std::string GetName() const;
    virtual void ShowStep(bool isActive) {}
    virtual void EndStep();
    virtual void StartStep();
    virtual void ResetStep();

    // The picker item template of the running scene's build screen.
    engine::Prefab GetTfItem(bool isModeBattle) const;
    // A random unlocked index from the step's start index; 1 when none is.
    int GetIndexUnlocked() const;
    // The entries the player may roll: unlocked, from the step's first real
    // entry (eyes, mouth and acc start at 1), in catalogue order.
    std::vector<int> UnlockedIndices() const;

    // The step's catalogue entries in order (empty without a save store).
    static std::vector<const BaseCharacterContent*> Entries(::step s);
    // The selection event of a step.
    static EventID SelectEvent(::step s);

protected:
    // Shared pieces of the concrete steps.
    void FillIcons();                     // ItemCount and sprIcons from the catalogue
    void BuildPicker();                   // spawn or re-initialise the items
    void FadePanel(bool isActive, float duration);
    void ShowItems(bool isActive);
    void ResetItems();
    void HideHint();                      // the build screen's drag hint
    // Panel seen but not touchable while the items pop in (body and dance).
    void ShowFrozen();
    void Unfreeze();
};
