// The widget a native ad is laid out in: the advertiser's icon, the
// ad-choices mark, headline, advertiser and call-to-action labels. Its object
// stays hidden (and the `load` stand-in beside it shown) until an ad is put
// in. The ad's texts come from outside: they are shown as plain text, one
// line each, cut with an ellipsis; an ad without an icon gets the stand-in.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/MobileAds.h"

class ItemNativeAds : public engine::Component {
public:
    engine::Ref<engine::Image> bigIcon, smallIconChoice;
    engine::Ref<engine::Text> headline, advertiser, cta;
    engine::Ref<engine::Object> load;  // shown until the ad is laid out
    std::string sprIconMissing;        // the icon's stand-in
    bool isShowing = false;
    bool hasAd = false;

    void SetActive(bool isActive);
    void CheckActive();

    // Pictures and texts of the ad into the widget, and its views registered
    // with it (so taps on them are clicks).
    void Fill(const std::shared_ptr<platform::gma::NativeAd>& ad);
    // A tap on one of the widget's views (the call to action, the headline,
    // ...): handed to the ad, which reports the click.
    void OnViewTapped(const std::string& view);

    const std::shared_ptr<platform::gma::NativeAd>& ad() const { return ad_; }

private:
    static void ShowPlain(engine::Text* label, const std::string& text);
    static void ShowPicture(engine::Image* image, const std::string& sprite, const std::string& missing);
    std::shared_ptr<platform::gma::NativeAd> ad_;
};
