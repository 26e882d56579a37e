/*
 * Asks for confirmation, then hands the deletion to PopupCharacterInfo. SetDataDelete must run
 * before the answer: it stores the monster and sets pending_, which either answer clears.
 */
#include "game/home/PopupDeleteCharacter.h"

#include "game/core/UIManager.h"
#include "game/core/HomeServices.h"
#include "game/core/PanelPop.h"
#include "game/home/PopupCharacterInfo.h"

void PopupDeleteCharacter::OnShow() {
    PopupBase::OnShow();
    collection::PopIn(tfPanel ? &tfPanel->transform() : nullptr, restScale_, popTween_);
}

PopupDeleteCharacter* PopupDeleteCharacter::SetDataDelete(const CharacterSaveData& data,
                                                          engine::Ref<engine::Object> model) {
    characterCard.data = data;
    characterCard.goCharacter = model;
    pending_ = true;
    // Returns itself so that calls can be chained.
    return this;
}

void PopupDeleteCharacter::OnYesBtnClick() {
    homeui::PlaySound(AudioType::CLICK);
    OnHide();
    // A second "yes" (a double tap) must not delete again.
    if (!pending_) return;
    // Cleared before the delete call, so the question is used up even when no info popup is found.
    pending_ = false;
    UIManager* ui = UIManager::Current();
    if (PopupCharacterInfo* info = ui ? ui->GetPopup<PopupCharacterInfo>() : nullptr)
        info->DeleteCharacter(characterCard.data, characterCard.goCharacter);
}

void PopupDeleteCharacter::OnNoBtnClick() {
    homeui::PlaySound(AudioType::CLICK);
    pending_ = false;
    OnHide();
}
