/*
 * Shows and hides its content object without checking isShow; its one button opens the Wi-Fi
 * settings through the base class.
 */
#include "game/ads/PopupInternetConnection.h"

void PopupInternetConnection::Awake() { OpenSettingsOn({btnOk.Get()}); }

void PopupInternetConnection::OnShow() {
    isShow = true;
    if (engine::Object* c = contentGO.Get()) c->SetActive(true);
}

void PopupInternetConnection::OnHide() {
    isShow = false;
    if (engine::Object* c = contentGO.Get()) c->SetActive(false);
}
