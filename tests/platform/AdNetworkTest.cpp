/*
 * Exercises the simulated ad networks and the consent form. Load outcomes are drawn from a seeded
 * generator, so a test can repeat a run or force a result through rates of 0 and 1. The ad tests
 * start the platform, initialize an SDK, load, show and then act as the player through
 * PlatformControls, running time between the steps because the callbacks come later. Callbacks are
 * noted in order of arrival together with their thread: those of MAX belong on the main thread,
 * those of the Google SDK on another. Consent answers are stored and carry over to the next start.
 */
#include <set>
#include <thread>

#include "PlatformFixture.h"
#include "platform/AnalyticsLog.h"
#include "platform/SimAdNetwork.h"
#include "platform/SimConsent.h"
#include "platform/SimMaxSdk.h"
#include "platform/SimMobileAds.h"

using namespace platform;
using platformtest::PlatformTest;

namespace {

// Each call builds its own network, screen and loop, so a result depends on nothing but the seed
// and the count. Half the loads fill, because with a rate of 0 the failures would read alike and
// two seeds could not be told apart.
std::vector<std::string> Outcomes(uint64_t seed, int n) {
    Reachability net;
    AdScreen screen;
    ServiceLoop loop;
    SimulationSettings sim;
    sim.fillRate = 0.5;
    SimAdNetwork ads(sim, loop, net, screen, seed);
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        SimLoad r = ads.DrawLoad();
        out.push_back(r.ok ? r.network + "/" + std::to_string(r.latency) : r.errorMessage);
    }
    return out;
}

}  // namespace

TEST(SimAdNetwork, SameSeedSameDrawsOtherSeedOtherDraws) {
    EXPECT_EQ(Outcomes(7, 20), Outcomes(7, 20));
    EXPECT_NE(Outcomes(7, 20), Outcomes(8, 20));
}

// Rates of 0 and 1 take chance out of the draw. The third case shows that a load failure wins over
// a full fill rate, and the last that an unreachable network stops a load that would otherwise
// succeed.
TEST(SimAdNetwork, FillAndReachabilityDecideTheOutcome) {
    struct Case {
        double fill, failure;
        bool reachable;
        int code;
    } cases[] = {{1, 0, true, 0}, {0, 0, true, 204}, {1, 1, true, -1001}, {1, 0, false, -1009}};
    for (const Case& c : cases) {
        Reachability net;
        net.SetReachable(c.reachable);
        AdScreen screen;
        ServiceLoop loop;
        SimulationSettings sim;
        sim.fillRate = c.fill;
        sim.loadFailureRate = c.failure;
        SimAdNetwork ads(sim, loop, net, screen, 1);
        SimLoad r = ads.DrawLoad();
        EXPECT_EQ(r.ok, c.code == 0);
        EXPECT_EQ(r.errorCode, c.code);
    }
}

// The journal of MAX callbacks for one unit, with the thread they came on.
struct MaxJournal {
    std::vector<std::string> lines;
    bool offMain = false;
    // Taken when the journal is created, so it must be created on the thread that counts as the
    // main one.
    std::thread::id main = std::this_thread::get_id();
    void Note(const std::string& s) {
        // Once a callback has come from another thread the flag stays set, however many correct
        // ones follow.
        offMain = offMain || std::this_thread::get_id() != main;
        lines.push_back(s);
    }
    // The handlers hold a pointer to this journal, so it must live as long as callbacks can still
    // arrive. The prefix is captured by value because it is local to one pass of the loop.
    void Listen(max::MaxSdk& sdk) {
        // Both kinds of ad share the FullScreenEvents base. The cast gives the two list entries
        // one pointer type, and comparing addresses then tells which kind is being wired.
        for (auto* ev : {&sdk.Interstitial, static_cast<max::FullScreenEvents*>(&sdk.Rewarded)}) {
            const std::string k = ev == &sdk.Interstitial ? "i." : "r.";
            ev->OnAdLoadedEvent.Add([this, k](auto&, auto&) { Note(k + "loaded"); });
            ev->OnAdLoadFailedEvent.Add([this, k](auto&, auto&) { Note(k + "loadFailed"); });
            ev->OnAdDisplayedEvent.Add([this, k](auto&, auto&) { Note(k + "displayed"); });
            ev->OnAdDisplayFailedEvent.Add([this, k](auto&, auto&, auto&) { Note(k + "displayFailed"); });
            ev->OnAdHiddenEvent.Add([this, k](auto&, auto&) { Note(k + "hidden"); });
            ev->OnAdRevenuePaidEvent.Add([this, k](auto&, const max::AdInfo& i) {
                Note(k + "revenue");
                EXPECT_GT(i.revenue, 0);
                EXPECT_FALSE(i.networkName.empty());
            });
        }
        sdk.Rewarded.OnAdReceivedRewardEvent.Add([this](auto&, auto&, auto&) { Note("r.reward"); });
    }
};

// A rewarded ad pays out when it plays to its end or is answered with a reward, and closing it
// early gives none. A failing interstitial has already reported displayed and revenue and then
// ends with displayFailed in place of hidden, so code that waits for the end must listen for both.
TEST_F(PlatformTest, FullScreenAdsEndByLengthOrByThePlayer) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        bool rewarded;
        int answer;  // 0 none (plays to its end), 1 close, 2 reward, 3 fail
        V expect;
    } cases[] = {
        {"inter plays out", false, 0, {"i.loaded", "i.displayed", "i.revenue", "i.hidden"}},
        {"inter closed", false, 1, {"i.loaded", "i.displayed", "i.revenue", "i.hidden"}},
        {"inter fails", false, 3, {"i.loaded", "i.displayed", "i.revenue", "i.displayFailed"}},
        {"rewarded plays out", true, 0, {"r.loaded", "r.displayed", "r.revenue", "r.reward", "r.hidden"}},
        {"rewarded left early", true, 1, {"r.loaded", "r.displayed", "r.revenue", "r.hidden"}},
        {"rewarded answered", true, 2, {"r.loaded", "r.displayed", "r.revenue", "r.reward", "r.hidden"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Platform& p = Start();
        std::vector<bool> pauses;
        p.SetPauseHandler([&](bool paused) { pauses.push_back(paused); });
        MaxJournal j;
        j.Listen(p.max());
        p.max().InitializeSdk();
        // The SDK must have finished starting before the load, since a load requested earlier is
        // dropped.
        Run(0.3);
        ASSERT_TRUE(p.max().IsInitialized());
        c.rewarded ? p.max().LoadRewardedAd("u") : p.max().LoadInterstitial("u");
        Run(0.6);
        // Asked for rewarded ads as well: in this simulation the question goes by unit id and not
        // by kind of ad.
        ASSERT_TRUE(p.max().IsInterstitialReady("u"));
        c.rewarded ? p.max().ShowRewardedAd("u", "pl") : p.max().ShowInterstitial("u", "pl");
        Run(0.1);
        auto shown = p.adScreen().FullScreen();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->rect.w, AdScreen::kWidth);
        EXPECT_EQ(shown->placement, "pl");
        EXPECT_EQ(shown->closeAvailable, c.rewarded);  // an interstitial offers close only after a while
        if (c.answer == 1) { EXPECT_TRUE(PlatformControls(p).AdClose()); }
        if (c.answer == 2) { EXPECT_TRUE(PlatformControls(p).AdReward()); }
        if (c.answer == 3) { EXPECT_TRUE(PlatformControls(p).AdFail()); }
        // With no answer the ad has to run out by itself, which 16 s allow for. A player's answer
        // ends it within a tenth of a second.
        Run(c.answer ? 0.1 : 16);
        EXPECT_EQ(j.lines, c.expect);
        EXPECT_FALSE(j.offMain);
        EXPECT_FALSE(p.adScreen().FullScreen());
        EXPECT_FALSE(PlatformControls(p).AdClose());
        // One pause and one resume are expected however the ad ends, failure included, so the game
        // can't stay paused.
        EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
        EXPECT_FALSE(p.max().IsInterstitialReady("u"));  // used up
    }
}

// With a rate of 0.5 some seeds deliver the reward after the close, by at most 0.5 s, so the last
// second of running catches the late ones too. Only the reward and hidden entries are kept, and
// exactly two of them are allowed per ad, so a reward that is lost or paid twice fails the test.
TEST_F(PlatformTest, WatchedRewardedAdReportsItsRewardOnceBeforeOrAfterTheClose) {
    sim.rewardAfterCloseRate = 0.5;
    sim.lateRewardMax = 0.5;
    std::set<std::vector<std::string>> orders;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        platform::StartOptions o;
        o.seed = seed;
        platform::ServiceSettings s;
        s.sim = sim;
        o.settings = s;
        Platform& p = Platform::Start(o);
        MaxJournal j;
        j.Listen(p.max());
        p.max().InitializeSdk();
        Run(0.3);
        p.max().LoadRewardedAd("u");
        Run(0.6);
        p.max().ShowRewardedAd("u", "pl");
        Run(0.1);
        ASSERT_TRUE(PlatformControls(p).AdReward());
        Run(1);
        std::vector<std::string> ends;
        for (const std::string& l : j.lines)
            if (l == "r.reward" || l == "r.hidden") ends.push_back(l);
        ASSERT_EQ(ends.size(), 2u) << "one reward and one close per watched ad";
        orders.insert(ends);
        // Ends this platform before the next seed starts its own.
        Platform::Shutdown();
    }
    EXPECT_EQ(orders.size(), 2u) << "both orders occur across seeds";
}

// A load before the start is dropped without a loadFailed, so a caller can't wait for an answer to
// it. Showing an ad that isn't there does answer, with displayFailed.
TEST_F(PlatformTest, NothingLoadsBeforeTheSdkStartsAndShowingNothingFails) {
    Platform& p = Start();
    MaxJournal j;
    j.Listen(p.max());
    p.max().LoadInterstitial("u");
    Run(1);
    EXPECT_TRUE(j.lines.empty());
    p.max().ShowInterstitial("u", "");
    Run(0.1);
    EXPECT_EQ(j.lines, std::vector<std::string>{"i.displayFailed"});
}

TEST_F(PlatformTest, BannerAndMrecTakeTheirPlacesOnTheCanvas) {
    Platform& p = Start();
    p.max().InitializeSdk();
    Run(0.3);
    p.max().CreateBanner("b", AdPosition::BottomCenter);
    p.max().CreateMRec("m", AdPosition::BottomCenter);
    p.max().ShowBanner("b");
    Run(0.6);
    auto views = p.adScreen().Views();
    ASSERT_EQ(views.size(), 1u);  // the MREC was created but not shown
    EXPECT_EQ(views[0].format, AdFormat::Banner);
    EXPECT_FLOAT_EQ(views[0].rect.y + views[0].rect.h, AdScreen::kHeight);
    p.max().HideBanner("b");
    p.max().ShowMRec("m");
    // The position is given in density-independent units, and the canvas rectangle is that number
    // times kDensity, the same scale that applies to the width of 300.
    p.max().UpdateMRecPosition("m", 10, 20);
    // The list is a snapshot, so it has to be fetched again after the banner is hidden and the
    // MREC shown.
    views = p.adScreen().Views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].format, AdFormat::MRec);
    EXPECT_FLOAT_EQ(views[0].rect.x, 10 * AdScreen::kDensity);
    EXPECT_FLOAT_EQ(views[0].rect.w, 300 * AdScreen::kDensity);
}

TEST_F(PlatformTest, GoogleCallbacksArriveOnTheirOwnThread) {
    Platform& p = Start();
    const auto main = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    // The notes are written on the callback thread, so the list needs a lock.
    std::mutex m;
    auto note = [&] {
        std::lock_guard lock(m);
        seen.push_back(std::this_thread::get_id());
    };
    std::shared_ptr<gma::AppOpenAd> ad;
    p.mobileAds().Initialize([&](const gma::InitializationStatus* s) {
        EXPECT_TRUE(s);
        note();
    });
    p.mobileAds().LoadAppOpenAd("aoa", [&](std::shared_ptr<gma::AppOpenAd> a, const gma::AdError* e) {
        EXPECT_FALSE(e);
        ad = a;
        note();
    });
    Run(0.6);
    ASSERT_TRUE(ad);
    // The handlers are attached between load and Show, because the ad object exists only once the
    // load has answered and its events begin with Show.
    ad->OnAdFullScreenContentOpened.Add(note);
    ad->OnAdPaid.Add([&](const gma::AdValue& v) {
        EXPECT_GT(v.Value, 0);
        note();
    });
    ad->OnAdFullScreenContentClosed.Add(note);
    ad->Show();
    Run(0.1);
    EXPECT_TRUE(PlatformControls(p).AdClose());
    Run(0.1);
    // Five notes are expected: initialized, loaded, opened, paid and closed. The count comes
    // first, as the loop below would pass on an empty list.
    ASSERT_EQ(seen.size(), 5u);
    for (auto id : seen) EXPECT_NE(id, main);
}

TEST_F(PlatformTest, ConsentFormAnswerIsKeptAndDecidesAdRequests) {
    {
        Platform& p = Start();
        EXPECT_FALSE(p.consent().CanRequestAds());
        // Empty means that the form has not been answered yet, which is different from an answer
        // with an error. The check while the form is showing relies on this.
        std::optional<bool> ok;
        // The form is requested from within the update's callback, since whether one is required
        // is known only after the update. A null error pointer means success.
        p.consent().Update({}, [&](const ump::FormError* e) {
            EXPECT_FALSE(e);
            p.consent().LoadAndShowConsentFormIfRequired([&](const ump::FormError* e2) { ok = !e2; });
        });
        Run(0.5);
        EXPECT_TRUE(PlatformControls(p).ConsentFormShowing());
        EXPECT_TRUE(p.adScreen().consentFormShowing());
        EXPECT_FALSE(ok);
        EXPECT_TRUE(PlatformControls(p).ConsentAnswer(true));
        Run(0.1);
        EXPECT_EQ(ok, true);
        EXPECT_TRUE(p.consent().CanRequestAds());
        EXPECT_EQ(engine::Prefs::Current().GetInt(SimConsent::kAnswerKey), 1);
    }
    // Next start: the answer stands and no form is needed.
    Platform& p = Start();
    // True before any update has run, so the stored answer alone is enough to allow ads.
    EXPECT_TRUE(p.consent().CanRequestAds());
    bool done = false;
    p.consent().Update({}, [&](const ump::FormError*) {
        p.consent().LoadAndShowConsentFormIfRequired([&](const ump::FormError*) { done = true; });
    });
    Run(0.5);
    EXPECT_TRUE(done);
    EXPECT_FALSE(PlatformControls(p).ConsentFormShowing());
}

// Offline, the update reports an error and stores no answer, so the second start still shows the
// form. ConsentAnswer returns whether a form was there to take the answer: the refusal returns
// true, and the later consent returns false because the form has gone.
TEST_F(PlatformTest, ConsentDeniedOrUnreachableMeansNoAds) {
    Platform& p = Start(/*offline=*/true);
    std::string error;
    p.consent().Update({}, [&](const ump::FormError* e) { error = e ? e->Message : ""; });
    Run(0.5);
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(p.consent().CanRequestAds());

    Platform& q = Start();
    q.consent().Update({}, [&](const ump::FormError*) { q.consent().LoadAndShowConsentFormIfRequired({}); });
    Run(0.5);
    EXPECT_TRUE(PlatformControls(q).ConsentAnswer(false));
    EXPECT_FALSE(q.consent().CanRequestAds());
    EXPECT_FALSE(PlatformControls(q).ConsentAnswer(true));  // no form any more
}
