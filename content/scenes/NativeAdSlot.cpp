#include "content/scenes/NativeAdSlot.h"

#include "content/art/ArtNames.h"
#include "content/scenes/UiKit.h"
#include "engine/core/Ref.h"
#include "game/ads/ItemNativeAds.h"
#include "game/ads/NativeAdsLoadOnce.h"
#include "game/core/PyloButton.h"

namespace content {

using namespace engine;
namespace k = content::kit;
namespace A = art::ui;

namespace {

const Color kInk = Color::Hex(0x2B2140);
const Color kSoftInk = Color::Hex(0x6B6880);

Text* AdLabel(const char* name, Object* parent, float size, Color color, const k::Anchor& a, Vec2 pos, Vec2 box) {
    Text* t = k::Label(name, parent, "", size, a, pos, box);
    t->color = color;
    t->outlineWidth = 0;
    t->alignment = TextAlign::Left;
    // The label is made empty and filled later with ad text, so markup characters in it are shown
    // as they are and an overlong line ends in an ellipsis.
    t->richText = false;
    t->ellipsis = true;
    return t;
}

}  // namespace

NativeAdsLoadOnce* BuildNativeAdSlot(Object* slot, CanvasGroup* host) {
    // The stand-in: the same card, saying only what is coming.
    Image* wait = k::Sliced("load", slot, A::kCard, k::anchor::Fill, {}, {});
    k::Stretch(wait->gameObject());  // the card's own size would grow it past the slot
    wait->raycastTarget = false;
    Image* waitBadge = k::Image("Ad", wait->gameObject(), A::kBadgeAd, k::anchor::Left, {40, 0}, {112, 60});
    waitBadge->raycastTarget = false;
    Text* waitText = k::Label("Text", wait->gameObject(), "Sponsored", 44, k::anchor::Left, {180, 0}, {500, 80});
    waitText->color = kSoftInk;
    waitText->outlineWidth = 0;
    waitText->alignment = TextAlign::Left;

    Image* card = k::Sliced("ItemNativeAds", slot, A::kCard, k::anchor::Fill, {}, {});
    k::Stretch(card->gameObject());
    card->raycastTarget = false;
    Object* c = card->gameObject();
    auto* item = c->AddComponent<ItemNativeAds>();
    item->sprIconMissing = A::kNativePlaceholder;
    item->load = wait->gameObject();

    k::ButtonParts icon = k::ButtonFace("bigIcon", c, A::kNativePlaceholder, k::anchor::Left, {24, 0}, {150, 150});
    k::AddButton(icon);
    item->bigIcon = icon.image;
    item->headline = AdLabel("headline", c, 42, kInk, k::anchor::Left, {196, 34}, {440, 60});
    Image* badge = k::Image("Ad", c, A::kBadgeAd, k::anchor::Left, {196, -38}, {84, 46});
    badge->raycastTarget = false;
    // Ends level with the headline: 292 + 344 and 196 + 440 are both 636, which leaves 20 before
    // the action button at 900 - 24 - 220 = 656.
    item->advertiser = AdLabel("advertiser", c, 34, kSoftInk, k::anchor::Left, {292, -38}, {344, 50});
    k::ButtonParts act = k::ButtonFace("btnCallToAction", c, A::kBtnGreen, k::anchor::Right, {-24, -12}, {220, 120});
    k::AddButton(act);
    Text* cta = k::Label("cta", act.object, "", 36, k::anchor::Fill, {0, 4}, {-24, 0});
    cta->richText = false;
    cta->ellipsis = true;
    item->cta = cta;
    Image* choice = k::Image("smallIconChoice", c, A::kNativeAdChoices, k::anchor::TopRight, {-4, -4}, {40, 40});
    choice->raycastTarget = false;
    item->smallIconChoice = choice;

    // The listeners hold a Ref and not the raw pointer, so a tap after the item is destroyed does
    // nothing.
    Ref<ItemNativeAds> self(item);
    icon.button->onClick.AddListener([self] {
        if (ItemNativeAds* it = self.Get()) it->OnViewTapped("bigIcon");
    });
    act.button->onClick.AddListener([self] {
        if (ItemNativeAds* it = self.Get()) it->OnViewTapped("cta");
    });
    c->SetActive(false);

    auto* loader = slot->AddComponent<NativeAdsLoadOnce>();
    loader->itemNativeAds = item;
    loader->canvasGroup = host;
    return loader;
}

}  // namespace content
