/*
 * Drives the coin label in two separate ways. One reads the user's balance into coin, counts the
 * change up frame by frame in a routine and hands the amount to the user data at once, so the
 * balance runs ahead of the label. The other is display only: a delayed call starts a tween
 * between two given numbers and leaves coin alone.
 */
#include "game/rewards/BannerCoin.h"

#include <charconv>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/Find.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"

namespace {

// The plain text of a number: whole values without a point, others in the
// shortest form that reads back the same.
std::string DefaultNumber(float v) {
    // The 1e9 bound keeps the cast in range. 250.0 gives "250", while 2.5 falls through to
    // to_chars.
    if (std::isfinite(v) && std::fabs(v) < 1e9f && v == std::round(v))
        return std::to_string(static_cast<long long>(v));
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

}  // namespace

// Infinity and NaN show as 0, as they have no integer value to cast to. Halves round away from
// zero: 2.5 shows 3.
std::string BannerCoin::FormatCoin(float value) {
    if (!std::isfinite(value)) return "0";
    const double r = std::round(static_cast<double>(value));
    if (r == 0) return "0";
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, static_cast<long long>(r));
    return std::string(buf, res.ptr);
}

void BannerCoin::ForceUpdate() {
    DataUser* u = FindUser();
    coin = u ? u->GetCoin() : 0;
    if (auto* t = tmpCoin.Get()) t->SetText(FormatCoin(coin));
}

void BannerCoin::UpdateCoin(float value) {
    DataUser* u = FindUser();
    coin = u ? u->GetCoin() : 0;
    if (auto* t = tmpCoin.Get()) {
        engine::Transform& tr = t->transform();
        engine::DOKill(tr);
        // A pulse cut short by the kill leaves the label part-scaled, so the next one has to start
        // from 1 again.
        tr.SetLocalScale({1, 1, 1});
        auto up = engine::DOScale(tr, 1.2f, 0.5f);
        if (curve) up.SetEase(curve);
        engine::Tweens::Sequence().Append(up).Append(engine::DOScale(tr, 1.0f, 0.5f)).SetTarget(&tr).SetLink(t);
    }
    // A newer change replaces a count still running; both end on the balance.
    StopCoroutine(count_);
    count_ = StartCoroutine(CountRoutine(value, 1.0f));
    // Comes after coin was read, so the count starts from the balance before the change.
    if (u) u->UpdateCoin(value);
}

engine::Routine BannerCoin::CountRoutine(float value, float duration) {
    const float step = engine::Time::deltaTime() * value / duration;
    const float start = coin;
    float shown = start, elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        shown += step;
        if (auto* t = tmpCoin.Get()) t->SetText(FormatCoin(shown));
        co_await engine::Wait::NextFrame();
    }
    // Sets the exact total, because a step fixed at the first frame's length need not add up to it
    // over uneven frames.
    if (auto* t = tmpCoin.Get()) t->SetText(DefaultNumber(start + value));
}

void BannerCoin::UpdateCoinH(int valueFirst) {
    if (auto* t = tmpCoin.Get()) t->SetText(std::to_string(valueFirst));
}

void BannerCoin::UpdateCoinH(int valueFirst, int valueLast) {
    UpdateCoinH(valueFirst);
    engine::Ref<BannerCoin> self(this);
    engine::Tweens::DelayedCall(
        1.0f,
        [self, valueFirst, valueLast] {
            BannerCoin* b = self.Get();
            if (!b) return;
            engine::Transform& tr = b->transform();
            // An even number of Yoyo legs ends where it began: six legs of 0.1 s take 0.6 s.
            engine::DOScale(tr, 1.1f, 0.1f).SetLoops(6, engine::LoopType::Yoyo).SetEase(engine::Ease::Linear);
            engine::Tweens::Virtual(static_cast<float>(valueFirst), static_cast<float>(valueLast), 0.7f,
                                    [self](float v) {
                                        if (BannerCoin* bb = self.Get())
                                            bb->UpdateCoinH(static_cast<int>(std::lround(v)));
                                    })
                .SetEase(engine::Ease::InOutBounce)
                .SetTarget(b)
                .SetLink(b);
        },
        true)
        .SetTarget(this)
        .SetLink(this);
}

void BannerCoin::OnDestroy() {
    // Ends the waiting call and the number tween, which target this. The pulse targets the label's
    // transform and needs its own kill.
    engine::Tweens::Kill(this);
    if (auto* t = tmpCoin.Get()) engine::DOKill(t->transform());
}
