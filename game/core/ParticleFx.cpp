/*
 * Throws pooled image pieces outward in a ring, growing them at first and fading them in the
 * second half. Play and Stop set the running flag, and Burst does the work: it tops up the pieces,
 * resets each one and starts its tweens. A delayed call at the end either starts the next burst or
 * stops. The tweens and that call carry this component as target, so one kill cancels the whole
 * burst.
 */
#include "game/core/ParticleFx.h"

#include <cmath>

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameRandom.h"

using namespace engine;

void ParticleFx::Play() {
    gameObject()->SetActive(true);
    playing_ = true;
    Burst();
}

void ParticleFx::Stop() {
    playing_ = false;
    Tweens::KillTweensOf(this);
    for (auto& p : pieces_)
        if (p) p->gameObject()->SetActive(false);
}

void ParticleFx::OnDestroy() { Tweens::KillTweensOf(this); }

void ParticleFx::Burst() {
    // Also drops the end call of a burst still running, which would otherwise cut the new one
    // short.
    Tweens::KillTweensOf(this);
    ++bursts_;
    // The list only grows: lowering `count` later removes no piece, and a destroyed piece keeps
    // its slot and is skipped below.
    while (static_cast<int>(pieces_.size()) < count) {
        Object* o = Object::Create("piece", gameObject());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta({pieceSize, pieceSize});
        auto* img = o->AddComponent<Image>();
        img->raycastTarget = false;
        img->SetSprite(sprite);
        pieces_.push_back(img);
    }
    const float kTau = 6.2831853f;
    for (int i = 0; i < static_cast<int>(pieces_.size()); ++i) {
        Image* img = pieces_[i].Get();
        if (!img) continue;
        Object* o = img->gameObject();
        o->SetActive(true);
        Transform* t = &o->transform();
        // Each piece gets its own slice of the circle plus a random shift within it: piece 3 of 10
        // with a draw of 50 sits at 0.35 of a turn.
        const float angle = kTau * (i + GameRandom::Index(100) / 100.0f) / count;
        // A draw of 20 with radius 160 gives 160 * 0.8 = 128 units.
        const float dist = radius * (0.6f + GameRandom::Index(40) / 100.0f);
        const Color c = colors.empty() ? Color::White() : colors[i % colors.size()];
        img->color = c;
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalScale({0.2f, 0.2f, 1});
        const Vec3 end{std::cos(angle) * dist, std::sin(angle) * dist, 0};
        Tweens::To([t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, end, duration)
            .SetEase(Ease::OutCubic).SetTarget(this).SetLink(o);
        // With a duration of 0.6 s, growing takes the first 0.24 s and the fade below runs from
        // 0.3 s to 0.6 s.
        Tweens::To([t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, Vec3{1, 1, 1},
                   duration * 0.4f)
            .SetEase(Ease::OutBack).SetTarget(this).SetLink(o);
        Tweens::FromTo([img](float a) { img->color.a = a; }, c.a, 0.0f, duration * 0.5f)
            .SetDelay(duration * 0.5f).SetTarget(this).SetLink(o);
    }
    Tweens::DelayedCall(duration, [this] {
        if (!playing_) return;
        if (loop) Burst();
        else Stop();
    }).SetTarget(this).SetLink(this);
}
