/*
 * Plays app open and native ads on SimAdNetwork, posting results and ad events to the Sdk lane
 * rather than invoking them inside the call that caused them. SimMobileAds draws the load result
 * at the request and delivers it after the drawn latency, as an app open ad object or through a
 * native loader's events. Ads and loaders are held by shared_ptr and captured by their own jobs,
 * so they stay alive until those have run. They refer to the network or to SimMobileAds by plain
 * reference, so those must outlive them.
 */
#include "platform/SimMobileAds.h"

#include <set>

namespace platform {

namespace {

// One loaded app open ad, good for one successful show. It must be owned by a shared_ptr, because
// Show calls shared_from_this.
class SimAppOpenAd final : public gma::AppOpenAd, public std::enable_shared_from_this<SimAppOpenAd> {
public:
    SimAppOpenAd(SimAdNetwork& net, std::string unit, SimLoad load) : net_(net), unit_(std::move(unit)), load_(load) {}

    void Show() override {
        auto self = shared_from_this();
        // The failure draw happens only for an ad that is neither shown nor destroyed. Failing
        // here leaves shown_ false, so Show can be tried again.
        if (shown_ || destroyed_ || net_.DrawShowFailure()) {
            net_.loop().Schedule(0, Lane::Sdk, [self] {
                self->OnAdFullScreenContentFailed.Invoke(gma::AdError{1, "The ad can not be shown"});
            });
            return;
        }
        AdView view;
        view.format = AdFormat::AppOpen;
        view.network = load_.network;
        view.length = net_.sim().appOpenLength;
        // The end of the ad is posted on to the Sdk lane, so listeners hear of it there whichever
        // thread runs this callback.
        bool started = net_.StartFullScreen(view, [self](AdEnd how) {
            if (how == AdEnd::Failed)
                self->net_.loop().Schedule(0, Lane::Sdk, [self] {
                    self->OnAdFullScreenContentFailed.Invoke(gma::AdError{2, "The ad failed to show"});
                });
            else
                self->net_.loop().Schedule(0, Lane::Sdk, [self] { self->OnAdFullScreenContentClosed.Invoke(); });
        });
        if (!started) {
            net_.loop().Schedule(0, Lane::Sdk, [self] {
                self->OnAdFullScreenContentFailed.Invoke(gma::AdError{3, "Another ad is showing"});
            });
            return;
        }
        // Set only once the network accepts the ad; being refused because another ad is up does
        // not use this one up.
        shown_ = true;
        // Revenue in whole millionths: 0.0125 becomes 12500. The cast drops any fraction that
        // remains.
        const int64_t micros = static_cast<int64_t>(load_.revenue * 1e6);
        // One job keeps the order fixed: opened, impression, paid.
        net_.loop().Schedule(0, Lane::Sdk, [self, micros] {
            self->OnAdFullScreenContentOpened.Invoke();
            self->OnAdImpressionRecorded.Invoke();
            self->OnAdPaid.Invoke(gma::AdValue{micros, "USD"});
        });
    }
    std::string GetAdUnitID() const override { return unit_; }
    // Only blocks later Show calls; an ad already on screen is not closed.
    void Destroy() override { destroyed_ = true; }

private:
    SimAdNetwork& net_;
    std::string unit_;
    SimLoad load_;
    std::atomic<bool> shown_{false}, destroyed_{false};
};

// The parts of a native ad, and the clicks on its registered views: the
// player leaves for the advertiser's page and comes back a moment later.
class SimNativeAd final : public gma::NativeAd {
public:
    static constexpr double kAwayOnClick = 1.0;

    SimNativeAd(std::string network, std::weak_ptr<gma::AdLoader> loader, ServiceLoop& loop)
        : network_(std::move(network)), loader_(std::move(loader)), loop_(loop) {}
    std::string GetIconTexture() const override { return "native/icon"; }
    std::string GetAdChoicesLogoTexture() const override { return "native/adchoices"; }
    std::string GetHeadlineText() const override { return "Try " + network_ + " Puzzle"; }
    std::string GetCallToActionText() const override { return "INSTALL"; }
    std::string GetAdvertiserText() const override { return network_; }
    bool RegisterIconImageGameObject(const std::string& v) override { return Reg(v); }
    bool RegisterAdChoicesLogoGameObject(const std::string& v) override { return Reg(v); }
    bool RegisterHeadlineTextGameObject(const std::string& v) override { return Reg(v); }
    bool RegisterCallToActionGameObject(const std::string& v) override { return Reg(v); }
    bool RegisterAdvertiserTextGameObject(const std::string& v) override { return Reg(v); }
    bool PerformClick(const std::string& view) override {
        {
            std::lock_guard lock(mutex_);
            // Clicks count only on a view name registered before through one of the Register
            // calls.
            if (!views_.count(view)) return false;
        }
        // The ad holds its loader weakly, so once the loader is gone there is nobody to tell and
        // the click returns false. When it is alive, the two jobs below hold it until both events
        // have fired.
        std::shared_ptr<gma::AdLoader> l = loader_.lock();
        if (!l) return false;
        loop_.Schedule(0, Lane::Sdk, [l] { l->OnNativeAdClicked.Invoke(); });
        loop_.Schedule(kAwayOnClick, Lane::Sdk, [l] { l->OnNativeAdClosed.Invoke(); });
        return true;
    }

private:
    // Shared by all the Register calls. An empty name is refused; registering the same name twice
    // still returns true, as the set keeps one entry.
    bool Reg(const std::string& v) {
        if (v.empty()) return false;
        std::lock_guard lock(mutex_);
        views_.insert(v);
        return true;
    }
    std::string network_;
    std::weak_ptr<gma::AdLoader> loader_;
    ServiceLoop& loop_;
    std::mutex mutex_;
    std::set<std::string> views_;
};

// Each LoadAd call is counted, draws its own result and ends in one loaded or failed event. Like
// the app open ad, it must be owned by a shared_ptr.
class SimAdLoader final : public gma::AdLoader, public std::enable_shared_from_this<SimAdLoader> {
public:
    SimAdLoader(SimMobileAds& owner, std::string unit) : owner_(owner), unit_(std::move(unit)) {}
    void LoadAd() override {
        owner_.CountNativeLoad();
        owner_.SetLastNativeLoader(weak_from_this());
        SimLoad r = owner_.network().DrawLoad();
        // Keeps the loader alive until the result arrives, even if the caller has let go of it.
        auto self = shared_from_this();
        owner_.network().loop().Schedule(r.latency, Lane::Sdk, [self, r] {
            if (r.ok)
                self->OnNativeAdLoaded.Invoke(std::make_shared<SimNativeAd>(r.network, self, self->owner_.network().loop()));
            else
                self->OnAdFailedToLoad.Invoke(gma::AdError{r.errorCode, r.errorMessage});
        });
    }

private:
    SimMobileAds& owner_;
    std::string unit_;
};

}  // namespace

SimMobileAds::SimMobileAds(SimAdNetwork& net) : net_(net) {}

void SimMobileAds::Initialize(std::function<void(const gma::InitializationStatus*)> done) {
    net_.loop().Schedule(0.3, Lane::Sdk, [done = std::move(done)] {
        // Lives only for this job, so done must copy what it needs and not keep the pointer.
        gma::InitializationStatus status;
        status.adapters["com.google.android.gms.ads.MobileAds"] = {gma::AdapterState::Ready, "Ready"};
        if (done) done(&status);
    });
}

void SimMobileAds::SetRequestConfiguration(const gma::RequestConfiguration& config) {
    std::lock_guard lock(mutex_);
    config_ = config;
}

gma::RequestConfiguration SimMobileAds::requestConfiguration() const {
    std::lock_guard lock(mutex_);
    return config_;
}

void SimMobileAds::LoadAppOpenAd(const std::string& adUnit, gma::AppOpenLoadCallback done) {
    ++appOpenLoads_;
    SimLoad r = net_.DrawLoad();
    net_.loop().Schedule(r.latency, Lane::Sdk, [this, adUnit, r, done = std::move(done)] {
        // Without a callback no ad object is made, though the request was counted and a load
        // result drawn.
        if (!done) return;
        if (!r.ok) {
            gma::AdError e{r.errorCode, r.errorMessage};
            // Exactly one argument is set: an error here, an ad below. The error is a local, valid
            // only during the call.
            done(nullptr, &e);
            return;
        }
        done(std::make_shared<SimAppOpenAd>(net_, adUnit, r), nullptr);
    });
}

std::shared_ptr<gma::AdLoader> SimMobileAds::CreateNativeAdLoader(const std::string& adUnit) {
    return std::make_shared<SimAdLoader>(*this, adUnit);
}

void SimMobileAds::SetLastNativeLoader(std::weak_ptr<gma::AdLoader> l) {
    std::lock_guard lock(mutex_);
    // Held weakly, so remembering the loader does not keep it alive.
    lastNative_ = std::move(l);
}

void SimMobileAds::ClickNative() {
    std::shared_ptr<gma::AdLoader> l;
    {
        std::lock_guard lock(mutex_);
        l = lastNative_.lock();
    }
    // Runs after the lock is released. With no loader recorded, or one already gone, the tap does
    // nothing.
    if (l) net_.loop().Schedule(0, Lane::Sdk, [l] { l->OnNativeAdClicked.Invoke(); });
}

}  // namespace platform
