#include <string>

#include "engine/gfx/SpriteRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/ItemNativeAds.h"
#include "game/ads/NativeAdsLoadOnce.h"
#include "game/mixbeat/UnlockBattlePanel.h"
#include "game/rewards/DailyRewardPanel.h"
#include "tests/game/ads/ServiceFixture.h"

using gametest::ServiceTest;

namespace {

// An ad as some network may send it: any texts, any picture names.
class OddAd final : public platform::gma::NativeAd {
public:
    // The strings start empty and a test sets just what it needs. No test sets choices, so the
    // widget sees an ad without an AdChoices picture.
    std::string icon, choices, headline, cta, advertiser;
    std::string GetIconTexture() const override { return icon; }
    std::string GetAdChoicesLogoTexture() const override { return choices; }
    std::string GetHeadlineText() const override { return headline; }
    std::string GetCallToActionText() const override { return cta; }
    std::string GetAdvertiserText() const override { return advertiser; }
    // The five Register calls share Reg, so one counter shows how many views the widget
    // registered, whichever objects it passed.
    bool RegisterIconImageGameObject(const std::string& v) override { return Reg(v); }
    bool RegisterAdChoicesLogoGameObject(const std::string& v) override { return Reg(v); }
    bool RegisterHeadlineTextGameObject(const std::string& v) override { return Reg(v); }
    bool RegisterCallToActionGameObject(const std::string& v) override { return Reg(v); }
    bool RegisterAdvertiserTextGameObject(const std::string& v) override { return Reg(v); }
    bool PerformClick(const std::string&) override { return false; }
    // Starts at 0 for each new ad, so the count covers a single Fill.
    int registered = 0;

private:
    bool Reg(const std::string&) {
        ++registered;
        return true;
    }
};

// Adds a hand-built ad slot to the service world. Each test gets a fresh fixture object, so the
// pointers below are null until Slot has run.
class NativeAdsTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The widget finds pictures by name, so these three must be registered before an ad is
        // laid out. A name missing here, such as the unknown icon in the odd-ad cases, leads to
        // the placeholder.
        for (const char* name : {"native/icon", "native/adchoices", "test/placeholder"})
            engine::SpriteRegistry::Global().Add(engine::Sprite::FromBitmap(name, engine::Bitmap(4, 4)));
    }

    // A host panel with its slot: the stand-in and the (hidden) widget.
    NativeAdsLoadOnce* Slot(float alpha = 1) {
        engine::Object* host = engine::Object::Create("Host");
        host->AddComponent<engine::RectTransform>();
        group = host->AddComponent<engine::CanvasGroup>();
        group->alpha = alpha;
        engine::Object* slot = engine::Object::Create("objNative", host);
        slot->AddComponent<engine::RectTransform>();
        // The slot stays inactive while it is being built. A test activates it afterwards, when
        // the loader already has its widget and group.
        slot->SetActive(false);
        engine::Object* load = engine::Object::Create("load", slot);
        engine::Object* w = engine::Object::Create("ItemNativeAds", slot);
        w->AddComponent<engine::RectTransform>();
        item = w->AddComponent<ItemNativeAds>();
        item->load = load;
        item->sprIconMissing = "test/placeholder";
        auto image = [w](const char* name) {
            engine::Object* o = engine::Object::Create(name, w);
            o->AddComponent<engine::RectTransform>();
            return o->AddComponent<engine::Image>();
        };
        auto label = [w](const char* name) {
            engine::Object* o = engine::Object::Create(name, w);
            // The 300 wide box is the reference for the layout check, where even a text of 10,000
            // characters must leave the width at 300.
            o->AddComponent<engine::RectTransform>()->SetSizeDelta({300, 60});
            return o->AddComponent<engine::Text>();
        };
        item->bigIcon = image("bigIcon");
        item->smallIconChoice = image("smallIconChoice");
        item->headline = label("headline");
        item->advertiser = label("advertiser");
        item->cta = label("cta");
        // Hidden from the start, so a test that finds the widget active knows that the loader, or
        // the test itself, switched it on.
        w->SetActive(false);
        loader = slot->AddComponent<NativeAdsLoadOnce>();
        loader->itemNativeAds = item;
        loader->canvasGroup = group;
        return loader;
    }
    // An image without a sprite, or a null image, gives an empty name, so a failed comparison
    // reports a mismatch instead of crashing.
    static std::string SpriteOf(engine::Image* i) { return i && i->sprite() ? i->sprite()->name : ""; }

    engine::CanvasGroup* group = nullptr;
    ItemNativeAds* item = nullptr;
    NativeAdsLoadOnce* loader = nullptr;
};

// RetryDelay doubles from 2 s and stops growing at 8 s. The first failure in a row already waits 4
// s and later ones wait 8 s.
TEST_F(NativeAdsTest, FailedLoadsAskAgainAfterFourThenEightSeconds) {
    EXPECT_EQ(NativeAdsLoadOnce::RetryDelay(2), 4);
    EXPECT_EQ(NativeAdsLoadOnce::RetryDelay(3), 8);
    EXPECT_EQ(NativeAdsLoadOnce::RetryDelay(9), 8);
    EXPECT_EQ(NativeAdsLoadOnce::RetryDelay(1), 2) << "after a success the pause starts at 2 s";

    // Has to be set before StartServices, which copies sim into the settings the platform starts
    // with.
    sim.fillRate = 0;
    StartServices();
    Slot()->gameObject()->SetActive(true);
    // Loads fail 0.5 s after they are asked; each failure waits its pause.
    const struct {
        // With 0.5 s latency the first request fails at 0.5 and the second leaves at 4.5. That one
        // fails at 5.0, so the third leaves at 13.0, fails at 13.5, and the fourth leaves at 21.5.
        // Each pair of rows brackets one of these moments with at least 0.1 s to spare, which
        // absorbs the rounding to whole frames.
        double at;
        int requests;
    } timeline[] = {{0.3, 1}, {4.4, 1}, {4.7, 2}, {12.9, 2}, {13.2, 3}, {21.4, 3}, {21.7, 4}};
    double now = 0;
    for (const auto& t : timeline) {
        // Run takes a duration, not a point in time, so only the gap since the previous row is
        // stepped.
        Run(t.at - now);
        now = t.at;
        EXPECT_EQ(loader->requests(), t.requests) << "at " << t.at << " s";
    }
    // The loader's own count must agree with what reached the ad service.
    EXPECT_EQ(player().mobileAds().nativeLoads(), 4);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_TRUE(item->load->activeSelf()) << "the stand-in stays while nothing came";
}

TEST_F(NativeAdsTest, TheAdIsLaidOutOnceThePanelIsFullyShownAndNeverReplaced) {
    StartServices();
    // Half transparent on purpose: the ad arrives after 0.5 s, well within the second that
    // follows, yet must wait for the panel.
    Slot(0.5f)->gameObject()->SetActive(true);
    Run(1);
    EXPECT_TRUE(loader->_hasAd);
    EXPECT_FALSE(item->gameObject()->activeSelf()) << "a panel still fading in shows the stand-in";
    EXPECT_TRUE(item->load->activeSelf());
    group->alpha = 1;
    // A single frame is enough, so the loader has to check the alpha on every frame while an ad is
    // waiting.
    Run(1.0 / 60);
    ASSERT_TRUE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->load->activeSelf());
    EXPECT_TRUE(item->isShowing && item->hasAd);
    EXPECT_EQ(SpriteOf(item->bigIcon.Get()), "native/icon");
    EXPECT_EQ(SpriteOf(item->smallIconChoice.Get()), "native/adchoices");
    EXPECT_EQ(item->cta->text, "INSTALL");
    EXPECT_FALSE(item->headline->text.empty());
    // Shown again later: the same ad, no new request.
    loader->gameObject()->SetActive(false);
    // Far longer than the longest retry pause of 8 s, so a forgotten retry or refresh would show
    // up in the request counts.
    Run(30);
    loader->gameObject()->SetActive(true);
    Run(1);
    EXPECT_EQ(loader->requests(), 1);
    EXPECT_EQ(player().mobileAds().nativeLoads(), 1);
}

TEST_F(NativeAdsTest, OutsideTextsShowAsPlainTextAndOddAdsKeepTheLayout) {
    StartServices();
    // The slot is never activated here, so the loader makes no request and the widget holds
    // nothing but what Fill gives it.
    Slot();
    struct Case {
        const char* name;
        std::string icon, headline;
        std::string wantIcon;
    } cases[] = {
        {"empty texts, no icon", "", "", "test/placeholder"},
        {"unknown icon", "cdn/icon-that-never-came", "Hello", "test/placeholder"},
        {"markup", "native/icon", "<color=red>FREE</color> <b>now</b>", "native/icon"},
        {"10,000 characters", "native/icon", std::string(10000, 'W'), "native/icon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ad = std::make_shared<OddAd>();
        ad->icon = c.icon;
        ad->headline = c.headline;
        ad->advertiser = c.headline;
        ad->cta = c.headline;
        // The same widget is filled for each case in turn, so every Fill must also replace what
        // the previous ad left behind.
        item->Fill(ad);
        item->SetActive(true);
        EXPECT_EQ(SpriteOf(item->bigIcon.Get()), c.wantIcon);
        EXPECT_FALSE(item->smallIconChoice->enabled()) << "no mark: the corner stays empty";
        for (engine::Text* t : {item->headline.Get(), item->advertiser.Get(), item->cta.Get()}) {
            // The stored text and the visible text are compared separately: if markup were
            // interpreted, text would still hold the tags while VisibleText would have lost them.
            EXPECT_EQ(t->text, c.headline);
            EXPECT_EQ(t->VisibleText(), c.headline) << "shown exactly as sent";
            EXPECT_TRUE(t->ellipsis && !t->wrap) << "one line, cut to its box";
            EXPECT_EQ(t->rectTransform()->sizeDelta().x, 300) << "the box keeps its size";
        }
        // All five views are registered even when the ad has no icon, no AdChoices picture or
        // empty texts.
        EXPECT_EQ(ad->registered, 5);
    }
}

TEST_F(NativeAdsTest, AClickIsHandledOnTheMainThreadAndTheReturnClearsIt) {
    StartServices();
    Slot()->gameObject()->SetActive(true);
    Run(1.2);
    ASSERT_TRUE(item->gameObject()->activeSelf());
    // This flag is static and outlives a single fixture, so it is cleared before the taps to keep
    // an earlier value out of the result.
    AppOpenAdManager::ResumeFromAds = false;
    item->OnViewTapped("not-a-view");
    Run(0.2);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds) << "a tap outside the ad's views is no click";
    // The loop below steps at most 30 frames, half a second, and stops at the first frame that
    // shows the flag. A fixed longer wait could run past the return from the advertiser, which
    // clears it again.
    item->OnViewTapped("cta");
    // The SDK's notification is queued; it lands on the main thread.
    for (int i = 0; i < 30 && !AppOpenAdManager::ResumeFromAds; ++i) Run(1.0 / 60);
    EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
    Run(1.5);
    EXPECT_FALSE(AppOpenAdManager::ResumeFromAds) << "back from the advertiser";
}

TEST_F(NativeAdsTest, TheDebugSwitchAsksForNothing) {
    StartServices();
    // The debug flag is in place before the slot becomes active, since the loader may ask as soon
    // as it starts.
    AddAds(true);
    Slot()->gameObject()->SetActive(true);
    Run(3);
    EXPECT_EQ(loader->requests(), 0);
    EXPECT_EQ(player().mobileAds().nativeLoads(), 0);
}

TEST_F(NativeAdsTest, TheRemoteSwitchHidesTheHomeSlotsButNotTheBattleMessage) {
    StartServices();
    // rc exists only after StartServices. The switch stays off for both panels, so their different
    // results come from the panels themselves.
    rc->native_ad_on_off = false;
    engine::Object* daily = engine::Object::Create("DailyRewardPanel");
    auto* panel = daily->AddComponent<DailyRewardPanel>();
    panel->canvasGroup = daily->AddComponent<engine::CanvasGroup>();
    engine::Object* dailySlot = engine::Object::Create("objNative", daily);
    dailySlot->SetActive(false);
    panel->objNative = dailySlot;
    panel->Show();
    Run(0.5);
    EXPECT_FALSE(dailySlot->activeSelf());

    engine::Object* battle = engine::Object::Create("UnlockBattlePanel");
    auto* message = battle->AddComponent<UnlockBattlePanel>();
    message->canvasGroup = battle->AddComponent<engine::CanvasGroup>();
    engine::Object* battleSlot = engine::Object::Create("objNative", battle);
    battleSlot->SetActive(false);
    message->objNative = battleSlot;
    message->Show();
    Run(0.5);
    // The slot was switched off by hand above, so Show must have activated it, and Hide has to
    // take it away again.
    EXPECT_TRUE(battleSlot->activeSelf());
    message->Hide();
    Run(0.5);
    EXPECT_FALSE(battleSlot->activeSelf());
}

}  // namespace
