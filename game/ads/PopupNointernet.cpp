/*
 * Switches its content object only when isShow really changes; both buttons, close included, open
 * the Wi-Fi settings.
 */
#include "game/ads/PopupNointernet.h"

void PopupNointernet::Awake() { OpenSettingsOn({btnOk.Get(), btnClose.Get()}); }

void PopupNointernet::OnShow() {
    if (isShow) return;
    isShow = true;
    if (engine::Object* c = content.Get()) c->SetActive(true);
}

void PopupNointernet::OnHide() {
    if (!isShow) return;
    isShow = false;
    if (engine::Object* c = content.Get()) c->SetActive(false);
}
