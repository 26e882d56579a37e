/*
 * Plays ads through AdsManager on a simulated phone and checks what the player sees, which
 * callbacks run and which analytics events go out. A test sets the simulator's values, starts the
 * services, gets the manager ready, asks for an ad and then lets time pass with Run, answering the
 * ad through player(). Tests that loop over cases call SetUp and TearDown themselves for each
 * case, on top of the calls googletest makes around the body, so the fixture has to bear both
 * being called twice in a row.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/ads/ServiceFixture.h"

using gametest::ServiceTest;
using engine::PlayerPrefs;

class AdsManagerTest : public ServiceTest {};

// Each row closes exactly one gate and leaves the others open, so a failure names the gate that
// let an ad through. In all rows the continuation must run inside the call itself, before any time
// passes.
TEST_F(AdsManagerTest, InterstitialGateRunsTheContinuationAtOnceWhenNoAdMayShow) {
    struct Case {
        const char* name;
        int doneAds;
        bool debug, switchOn, insideCapping;
        // False also in the three rows where no interval is running: the call ends at another gate
        // before this event is sent.
        bool passedCapping;  // "af_inters_passed_capping_time" is sent
    } cases[] = {
        {"first start not finished", 0, false, true, false, false},
        {"debug", 1, true, true, false, false},
        {"remote switch off", 1, false, false, false, false},
        {"inside the capping interval", 1, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StartServices();
        PlayerPrefs::SetInt("done_ads", c.doneAds);
        ReadyAds();
        ads->isDebug = c.debug;
        rc->inter_ad_on_off = c.switchOn;
        if (c.insideCapping) ads->SetAdsInterval();
        int runs = 0;
        ads->ShowAdUnit([&] { ++runs; }, "exit_setting");
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(phone().adScreen().FullScreen());
        EXPECT_TRUE(Sent("af_inters_call_show"));
        EXPECT_EQ(Sent("af_inters_passed_capping_time"), c.passedCapping);
        // Time for a delayed path to run the continuation a second time, which would show as 2.
        Run(10);
        EXPECT_EQ(runs, 1);
        TearDown();
    }
}

TEST_F(AdsManagerTest, ShownInterstitialRunsItsContinuationOnceWhenItEnds) {
    for (int answer : {0, 1, 2}) {  // plays out, closed, fails to display
        SCOPED_TRACE(answer);
        SetUp();
        StartServices();
        PlayerPrefs::SetInt("done_ads", 1);
        ReadyAds();
        int runs = 0;
        ads->ShowAdUnit([&] { ++runs; }, "exit_setting");
        EXPECT_EQ(runs, 0);
        EXPECT_TRUE(AppOpenAdManager::ResumeFromAds);
        EXPECT_TRUE(Sent("af_inters_available"));
        // The ad needs a moment to reach the screen; the click and the answers below act on the ad
        // that is showing.
        Run(0.1);
        ASSERT_TRUE(phone().adScreen().FullScreen());
        player().max().ClickShowing();
        EXPECT_TRUE(Sent("ad_inter_click", {{"placement", "InterstitialAdClickEvent_exit_setting"}}));
        if (answer == 1) player().AdClose();
        if (answer == 2) player().AdFail();
        // Nobody touches the ad for answer 0, so it gets 6 s to play out; the other two answers
        // have already ended it.
        Run(answer == 0 ? 6 : 0.1);
        EXPECT_EQ(runs, 1);
        // False means that the capping interval is running; it turns true again once
        // inter_ad_capping_time has passed.
        EXPECT_FALSE(ads->doneAdsInterval);
        // The next transition inside the interval gets no ad.
        ads->ShowAdUnit([&] { ++runs; }, "exit_setting");
        EXPECT_EQ(runs, 2);
        Run(rc->inter_ad_capping_time + 1);
        EXPECT_TRUE(ads->doneAdsInterval);
        EXPECT_TRUE(phone().max().IsInterstitialReady("inter")) << "reloaded after the show";
        // The flag was set when the ad was asked for. It is cleared after an ad that was on
        // display, but is still set after one that failed to display.
        EXPECT_EQ(answer == 2, AppOpenAdManager::ResumeFromAds.load());
        TearDown();
    }
}

TEST_F(AdsManagerTest, RewardIsPaidOnlyWhenEarned) {
    StartServices();
    PlayerPrefs::SetInt("done_ads", 1);
    ReadyAds();
    int rewards = 0;
    // Watched to the end: paid once, 0.2 s after the reward callback.
    ads->ShowRewardVideo([&] { ++rewards; }, "unlock_item");
    EXPECT_TRUE(Sent("ads_reward_show", {{"placement", "RewardedVideoAdShowEvent_unlock_item"}}));
    Run(0.1);
    player().AdReward();
    // Checked 0.1 s and then 0.3 s after the reward callback, on either side of the 0.2 s delay:
    // unpaid first, paid at the second look.
    Run(0.1);
    EXPECT_EQ(rewards, 0);
    Run(0.2);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(Sent("reward_ad", {{"placement", "RewardedVideoAdRewardedEvent_unlock_item"}}));
    EXPECT_FALSE(ads->doneAdsInterval) << "a reward starts the interstitial interval";
    // The interval started by the reward blocks this interstitial, so its continuation runs at
    // once and nothing covers the screen.
    int conts = 0;
    ads->ShowAdUnit([&] { ++conts; }, "claim_battle");
    EXPECT_EQ(conts, 1);
    EXPECT_FALSE(phone().adScreen().FullScreen());

    // Left early: no reward now, and none later when an interstitial closes.
    Run(rc->inter_ad_capping_time + 1);
    ads->ShowRewardVideo([&] { ++rewards; }, "unlock_mode");
    Run(0.1);
    player().AdClose();
    Run(1);
    EXPECT_EQ(rewards, 1);
    // This interstitial does show, so a rewarded ad left early has not started the interval.
    // Closing it must run its own continuation and leave the abandoned reward unpaid.
    ads->ShowAdUnit([&] { ++conts; }, "claim_battle");
    Run(0.1);
    ASSERT_TRUE(phone().adScreen().FullScreen());
    player().AdClose();
    Run(1);
    EXPECT_EQ(conts, 2);
    EXPECT_EQ(rewards, 1);

    // Fails to display: the reward is dropped.
    ads->ShowRewardVideo([&] { ++rewards; }, "unlock_mode");
    Run(0.1);
    player().AdFail();
    Run(1);
    EXPECT_EQ(rewards, 1);
    // The pending reward is kept in a static, so one left behind here could be paid by a later ad.
    EXPECT_FALSE(AdsManager::actionRewarded);
}

TEST_F(AdsManagerTest, WatchedRewardPaysOnceWhicheverCallbackComesFirst) {
    struct Case {
        const char* name;
        bool watched;         // played to its end (the network reports a reward)
        double lateReward;    // the network's reward report, seconds after the close; < 0: before it
        double extraReportAt; // a second report by hand, seconds after the close; < 0: none
        int paid;
    } cases[] = {
        {"reward, then close", true, -1, -1, 1},
        {"close, then reward", true, 0.8, -1, 1},
        {"reward reported twice", true, -1, 0.5, 1},
        {"late report after close, then again", true, 0.3, 2, 1},
        {"left early", false, -1, -1, 0},
        {"left early, a stray report past the grace period", false, -1, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A rate of 1 makes the network report the reward after the close, and 0 keeps it before.
        // Both values are set before the services start.
        sim.rewardAfterCloseRate = c.lateReward >= 0 ? 1 : 0;
        sim.lateRewardMax = c.lateReward >= 0 ? c.lateReward : 0;
        StartServices();
        ReadyAds();
        int rewards = 0;
        ads->ShowRewardVideo([&] { ++rewards; }, "unlock_item");
        Run(0.1);
        ASSERT_TRUE(c.watched ? player().AdReward() : player().AdClose());
        double t = 0;
        // Turns times counted from the close into steps for Run: with an extra report at 2 s,
        // runTo(2) runs 2 s and runTo(8) the remaining 6. The times have to be given in rising
        // order.
        auto runTo = [&](double at) {
            Run(at - t);
            t = at;
        };
        // Raises the SDK's event directly, so a report can arrive with no ad on the screen.
        if (c.extraReportAt >= 0) {
            runTo(c.extraReportAt);
            phone().max().Rewarded.OnAdReceivedRewardEvent.Invoke("rewarded", {"reward", 1}, {});
        }
        // Later than the last report in the table, at 6 s, and past the grace period, so nothing
        // can still be on its way when the count is read.
        runTo(8);
        EXPECT_EQ(rewards, c.paid);
        EXPECT_FALSE(AdsManager::actionRewarded) << "nothing waits once the grace period is over";
        TearDown();
    }
}

TEST_F(AdsManagerTest, RewardedWithNoAdShowsToastsAndPaysNothing) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online);
        SetUp();
        // No ad is filled in either case, so being offline changes just the second toast and the
        // placement that is reported.
        sim.fillRate = 0;
        StartServices(!online);
        ReadyAds();
        int rewards = 0;
        ads->ShowRewardVideo([&] { ++rewards; }, "unlock_item");
        Run(1);
        EXPECT_EQ(rewards, 0);
        std::vector<std::string> toasts = {"Ads not ready yet!"};
        if (!online) toasts.push_back("No internet connection!");
        EXPECT_EQ(phone().toasts().History(), toasts);
        EXPECT_TRUE(Sent("reward_ad", {{"placement", online ? "RewardedVideoAdNotReady_InternetReady"
                                                            : "RewardedVideoAdNotReady_InternetNotReady"}}));
        TearDown();
    }
}

TEST_F(AdsManagerTest, DebugModeGrantsAtOnceAndShowsNothing) {
    StartServices();
    PlayerPrefs::SetInt("done_ads", 1);
    // The debug flag is given when the manager is made, before InitAds, so that no banner is
    // created during start-up either.
    AddAds(/*debug=*/true);
    ads->InitAds();
    Run(3);
    int runs = 0;
    ads->ShowAdUnit([&] { ++runs; }, "loop_game");
    ads->ShowRewardVideo([&] { ++runs; }, "unlock_item");
    ads->ShowBanner();
    ads->ShowMrecCollap(true);
    ads->ShowMRECsBottom(true);
    Run(1);
    // Both callbacks share this counter: one run for the interstitial's continuation and one for
    // the reward.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(phone().adScreen().Views().empty());
    EXPECT_FALSE(player().max().BannerState("banner")) << "no banner is created";
    EXPECT_TRUE(phone().max().IsInterstitialReady("inter")) << "the SDK still loads";
}

TEST_F(AdsManagerTest, RetryCallsMakeAndRequestNothingBeforeConsent) {
    using platform::ConsentRequirement;
    struct Case {
        const char* name;
        ConsentRequirement consent;
        // Separates the two conditions: in the second row consent is not needed, yet the retry
        // calls must still make nothing, because the SDK has not been started.
        bool sdkStarted;  // the consent step started the SDK
        bool adsMade;
    } cases[] = {
        {"consent not given", ConsentRequirement::Always, false, false},
        {"consent not needed, SDK not started by it", ConsentRequirement::Never, false, false},
        {"consent allows, SDK started", ConsentRequirement::Never, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        sim.consentRequired = c.consent;
        StartServices();
        AddAds();
        if (c.sdkStarted) {
            ads->InitAds();
            Run(2.5);
        }
        // Counted before the retry calls, so that the comparison below measures their requests
        // alone.
        const int before = player().max().loadRequests("inter") + player().max().loadRequests("rewarded");
        ads->CheckBanner();
        ads->TryInitAndRequestAd();
        Run(1);
        EXPECT_EQ(player().max().BannerState("banner").has_value(), c.adsMade);
        if (!c.adsMade) {
            EXPECT_EQ(player().max().loadRequests("inter") + player().max().loadRequests("rewarded"), before);
            EXPECT_FALSE(phone().max().IsInitialized());
        }
        TearDown();
    }
}

TEST_F(AdsManagerTest, InterstitialLoadBacksOffUpTo64Seconds) {
    StartServices();
    AddAds();
    std::vector<float> at;
    // Each attempt writes this log line, so the gaps between the recorded times are the waits
    // between attempts.
    int sink = engine::Log::AddSink([&](engine::LogLevel, std::string_view m) {
        if (m == "Load Full Ads") at.push_back(engine::Time::time());
    });
    ads->LoadInterstitial();  // the SDK was never started
    // In steps of 0.25 s an attempt can come up to one step late, hence the tolerance of 0.26.
    Run(300, 0.25f);
    // The sink writes to a local vector, so it has to go before the function ends. Removing it
    // ahead of the ASSERT covers the early return too.
    engine::Log::RemoveSink(sink);
    ASSERT_GE(at.size(), 8u);
    // The wait doubles up to 64 s. These seven gaps add up to 190 s, well inside the 300 s run,
    // and need eight attempts.
    const float expect[] = {2, 4, 8, 16, 32, 64, 64};
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(at[i + 1] - at[i], expect[i], 0.26f) << i;
}

TEST_F(AdsManagerTest, LoadFailuresBackOffAndAreReported) {
    sim.fillRate = 0;
    StartServices();
    ReadyAds();
    // The first failure waits 2 s and the second 4 s, so the third comes after about 6 s; the
    // extra second leaves room for it.
    Run(2 + 4 + 1);
    EXPECT_GE(ads->interstitialRetryAttempt, 3);
    EXPECT_TRUE(Sent("ad_inter_fail", {{"placement", "InterstitialAdLoadFailedEvent"}, {"error", "No Fill"}}));
    EXPECT_TRUE(Sent("af_inters_load_fail  "));
    EXPECT_TRUE(Sent("af_rewarded_load_fail"));
}

TEST_F(AdsManagerTest, CollapsibleMrecLivesItsTimeThenYieldsToTheBanner) {
    StartServices();
    AddAds();
    ads->ShowMrecCollap(true);  // no MREC loaded yet: the banner instead
    EXPECT_TRUE(ads->isBannerShowing);
    ads->HideBanner();
    ads->InitAds();
    Run(3.5);
    // Stops the test here if nothing loaded, since the MREC's state is dereferenced below.
    ASSERT_TRUE(ads->_isMrecLoaded);
    ads->ShowBanner();
    ads->ShowMrecCollap(true);
    // Overlay and MREC go up together and the banner gives way; when the life time ends all three
    // swap back.
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(player().max().MRecState("mrec")->visible);
    EXPECT_FALSE(ads->isBannerShowing);
    Run(rc->mrec_collap_life_time + 0.1);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(player().max().MRecState("mrec")->visible);
    EXPECT_TRUE(ads->isBannerShowing);
    EXPECT_FALSE(ads->isDoneIntervalMrec);
    // Inside the interval, with the banner up, a plain request changes nothing.
    ads->ShowMrecCollap(false);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(ads->isBannerShowing);
    // The interval ends while the screen still wants it: it comes back.
    Run(rc->mrec_ad_capping_time + 0.5);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(player().max().MRecState("mrec")->visible);
    // The close button collapses it at once; ignoring the capping brings it back.
    ads->OnCloseMrecCollap();
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(ads->isBannerShowing);
    ads->ShowMrecCollap(true);
    EXPECT_TRUE(overlay->activeSelf());
    ads->HideMrecCollap(true, true);
    EXPECT_FALSE(ads->IsShowingMrec());
    EXPECT_FALSE(player().max().MRecState("mrec")->visible);
    EXPECT_TRUE(ads->isBannerShowing);
}

TEST_F(AdsManagerTest, MrecFollowsAChangedUnitIdAndItsOverlayOnlyStandsOverIt) {
    // A short refresh, so that one falls within the 2.5 s after the network is cut.
    sim.bannerRefresh = 2;
    StartServices();
    AddAds();
    ads->InitAds();
    Run(3.5);
    ASSERT_TRUE(ads->_isMrecLoaded);
    // Looks at what the screen holds instead of the manager's flags, which could claim an MREC
    // that is not there.
    auto mrecOnScreen = [&] {
        for (const platform::AdView& v : phone().adScreen().Views())
            if (v.format == platform::AdFormat::MRec) return true;
        return false;
    };
    rc->mrec_ad_id = "feedfacefeedface";
    // Long enough that the overlay cannot close because its time is up; when it goes at the end,
    // the lost MREC is the reason.
    rc->mrec_collap_life_time = 100;
    // The MREC made with the old id is replaced; until the new one loads the
    // screen gets the banner, not an overlay over nothing.
    ads->ShowMrecCollap(true);
    EXPECT_FALSE(player().max().MRecState("mrec")) << "the old MREC is destroyed";
    ASSERT_TRUE(player().max().MRecState("feedfacefeedface"));
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(ads->isBannerShowing);
    EXPECT_FALSE(mrecOnScreen());
    Run(1);
    ads->ShowMrecCollap(true);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_TRUE(mrecOnScreen());
    EXPECT_EQ(ads->MrecAdUnitId, "feedfacefeedface");
    // The MREC drops off screen (its refresh fails): the overlay goes with it.
    player().SetNetwork(false);
    Run(2.5);
    EXPECT_FALSE(mrecOnScreen());
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(ads->isBannerShowing);
}

TEST_F(AdsManagerTest, MrecPlacementAndRevenueReports) {
    StartServices();
    ReadyAds();
    // Worked out in pixels and then divided by the density: half the width less 150 units centres
    // the MREC, and its bottom edge lies at 86% of the height, 1651.2 pixels, which is checked
    // again on the screen below.
    EXPECT_FLOAT_EQ(ads->mrecBottomX, (1080 * 0.5f - platform::AdScreen::kDensity * 150) / platform::AdScreen::kDensity);
    EXPECT_FLOAT_EQ(ads->mrecBottomY, (1920 * 0.86f - platform::AdScreen::kDensity * 250) / platform::AdScreen::kDensity);
    Run(1.5);  // the MREC is created 2 s after the SDK starts
    ads->ShowMRECsCustom();
    Run(0.1);
    auto views = phone().adScreen().Views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_NEAR(views[0].rect.y + views[0].rect.h, 1920 * 0.86f, 0.5f);
    EXPECT_EQ(Count("ad_impression"), 1);
    EXPECT_EQ(Count("ad_revenue"), 1);
    // Relies on the order of the log: the AppsFlyer line is written last and the impression just
    // before it.
    auto line = player().analyticsLog().Lines().back();
    EXPECT_EQ(line.service, "appsflyer");
    EXPECT_EQ(line.params["ad_type"], "MREC");
    EXPECT_EQ(line.params["country"], "US");
    auto imp = player().analyticsLog().Lines()[player().analyticsLog().Lines().size() - 2];
    std::vector<std::string> keys;
    for (auto it = imp.params.begin(); it != imp.params.end(); ++it) keys.push_back(it.key());
    // Compared as a list, so the order of the parameters counts as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
}

TEST_F(AdsManagerTest, OnlyTheFirstManagerSurvivesAndDoneIsCountedAndSaved) {
    StartServices();
    AdsManager* first = AddAds();
    // The second manager is made while the first lives; after a few frames instance() must still
    // give the first.
    AddAds();
    Run(0.1);
    EXPECT_EQ(AdsManager::instance(), first);
    EXPECT_FALSE(first->IsDone());
    first->SetDone();
    EXPECT_EQ(PlayerPrefs::GetInt("done_ads"), 1);
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(first->IsNoAds());
    // A value other than 1 on purpose: 3 must also count as having no ads, while the missing key
    // above does not.
    PlayerPrefs::SetInt("NoAds", 3);
    EXPECT_TRUE(first->IsNoAds());
}
