/*
 * Launches the listed coins one after another and puts each back where it started. FlyCoins
 * schedules one delayed call per coin; each call advances the shared index and builds that coin's
 * sequence of scaling, an offset move, a dash to the target and a reset. The calls carry no coin
 * number, so index must be reset before they run.
 */
#include "game/rewards/CoinFly.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/AudioManager.h"

void CoinFly::FlyCoins() {
    index = -1;
    for (size_t i = 0; i < _lstCoin.size(); ++i)
        engine::Tweens::DelayedCall(static_cast<float>(i) * kLaunchGap, [this] { Launch(); }, true)
            .SetTarget(this)
            .SetLink(this);
}

void CoinFly::Launch() {
    ++index;
    // Overlapping runs share index, so it can pass the end of the list; such a call launches
    // nothing.
    if (index < 0 || static_cast<size_t>(index) >= _lstCoin.size()) return;
    engine::RectTransform* rt = _lstCoin[static_cast<size_t>(index)].Get();
    if (!rt) return;
    engine::Object* o = rt->gameObject();
    engine::Transform& t = rt->transform();
    o->SetActive(true);
    const engine::Vec3 startWorld = t.position();
    const engine::Vec3 startEuler = t.eulerAngles();
    engine::Ref<engine::RectTransform> coin(rt);
    engine::Ref<engine::RectTransform> target = targetPoint;

    engine::DOKill(t);
    auto seq = engine::Tweens::Sequence();
    seq.Append(engine::DOScale(t, 0.5f, 0.5f).SetEase(engine::Ease::OutCubic));
    seq.AppendCallback([] { AudioManager::Instance()->PlaySound(AudioType::CoinIn); });
    seq.Append(engine::DOAnchorPos(rt, {startWorld.x + 300, startWorld.y + 500}, 0.25f).SetEase(engine::Ease::Linear));
    // The last leg starts where the coin then is and ends on the target.
    const float legStart = 0.5f + 0.25f;
    seq.InsertCallback(legStart, [coin, target] {
        engine::RectTransform* c = coin.Get();
        engine::RectTransform* to = target.Get();
        if (!c || !to) return;
        engine::DOMove(c->transform(), to->transform().position(), 0.25f).SetEase(engine::Ease::Linear);
    });
    // The dash is started from a callback and is not part of the sequence, so this interval holds
    // the sequence open for its 0.25 s, until 1.0 s.
    seq.AppendInterval(0.25f);
    seq.AppendCallback([coin, startWorld, startEuler] {
        engine::RectTransform* c = coin.Get();
        if (!c) return;
        engine::DOKill(c->transform());
        c->gameObject()->SetActive(false);
        c->transform().SetEulerAngles(startEuler);
        c->transform().SetPosition(startWorld);
    });
    seq.SetTarget(&t).SetLink(rt);
}

void CoinFly::OnDestroy() { engine::Tweens::Kill(this); }
