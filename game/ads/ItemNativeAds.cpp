/*
 * Puts one native ad into its widget and passes taps back to it. Fill keeps the ad, sets pictures
 * and texts and registers the views; SetActive(true) then shows the widget and lets OnViewTapped
 * through.
 */
#include "game/ads/ItemNativeAds.h"

#include "engine/core/Log.h"
#include "engine/gfx/SpriteRegistry.h"

void ItemNativeAds::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
    isShowing = isActive;
    if (!isActive) return;
    // Not cleared on hiding, so CheckActive can show an ad that was laid out before.
    hasAd = true;
    if (engine::Object* l = load.Get()) l->SetActive(false);
}

void ItemNativeAds::CheckActive() {
    if (!hasAd) return;
    gameObject()->SetActive(true);
    if (engine::Object* l = load.Get()) l->SetActive(false);
}

void ItemNativeAds::ShowPlain(engine::Text* label, const std::string& text) {
    if (!label) return;
    // Outside text: never read as markup, never past its box.
    label->richText = false;
    // One line only: wrapping is off and the ellipsis marks what was cut.
    label->wrap = false;
    label->ellipsis = true;
    label->SetText(text);
}

void ItemNativeAds::ShowPicture(engine::Image* image, const std::string& sprite, const std::string& missing) {
    if (!image) return;
    const bool known = !sprite.empty() && engine::SpriteRegistry::Global().Has(sprite);
    if (!known && !sprite.empty()) engine::Log::Info("Native ad picture " + sprite + " is not available");
    if (known) image->SetSprite(std::string_view(sprite));
    else if (!missing.empty()) image->SetSprite(std::string_view(missing));
    else image->SetSprite(static_cast<const engine::Sprite*>(nullptr));
}

void ItemNativeAds::Fill(const std::shared_ptr<platform::gma::NativeAd>& ad) {
    if (!ad) return;
    // Held for as long as the widget shows it, since later taps are reported through this same ad.
    ad_ = ad;
    ShowPicture(bigIcon.Get(), ad->GetIconTexture(), sprIconMissing);
    // The mark has no stand-in: without one the corner stays empty.
    if (engine::Image* choice = smallIconChoice.Get()) {
        const std::string mark = ad->GetAdChoicesLogoTexture();
        ShowPicture(choice, mark, "");
        choice->SetEnabled(!mark.empty() && engine::SpriteRegistry::Global().Has(mark));
    }
    ShowPlain(headline.Get(), ad->GetHeadlineText());
    ShowPlain(advertiser.Get(), ad->GetAdvertiserText());
    ShowPlain(cta.Get(), ad->GetCallToActionText());
    // Views are registered under their object's name, so OnViewTapped has to be given that same
    // name.
    if (engine::Image* i = bigIcon.Get()) ad->RegisterIconImageGameObject(i->gameObject()->name);
    if (engine::Image* i = smallIconChoice.Get()) ad->RegisterAdChoicesLogoGameObject(i->gameObject()->name);
    if (engine::Text* t = headline.Get()) ad->RegisterHeadlineTextGameObject(t->gameObject()->name);
    if (engine::Text* t = cta.Get()) ad->RegisterCallToActionGameObject(t->gameObject()->name);
    if (engine::Text* t = advertiser.Get()) ad->RegisterAdvertiserTextGameObject(t->gameObject()->name);
}

void ItemNativeAds::OnViewTapped(const std::string& view) {
    if (!ad_ || !isShowing) return;
    if (!ad_->PerformClick(view)) engine::Log::Info("Native ad view " + view + " is not a registered view");
}
