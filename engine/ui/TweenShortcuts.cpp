/*
 * Builds tweens for transforms and UI components from a getter, a setter, an end value and a
 * duration. Tweens::To or Tweens::Rotate makes the tween, then Own or OwnT sets its kill target
 * and its life link. The lambdas hold raw pointers and use them unchecked, so the object must be
 * non-null, and the link is what has to end the tween before the object goes. A new shortcut must
 * therefore pass through Own or OwnT too.
 */
#include "engine/ui/TweenShortcuts.h"

#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

namespace {
// The target is only an address for DOKill to match, while life is what the tween must not
// outlast. For UI components both are the same pointer; for transforms they differ.
Tween Own(Tween tw, const void* target, const Trackable* life) { return tw.SetTarget(target).SetLink(life); }
Tween OwnT(Tween tw, Transform& t) { return Own(tw, &t, t.gameObject()); }
}  // namespace

Tween DOMove(Transform& t, Vec3 end, float d) {
    Transform* p = &t;
    return OwnT(Tweens::To([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, d), t);
}
// The setter reads the position anew at each write, so y and z keep what other tweens gave them:
// if DOMoveY has brought (1, 2, 3) to y = 4, writing x = 5 gives (5, 4, 3).
Tween DOMoveX(Transform& t, float end, float d) {
    Transform* p = &t;
    return OwnT(Tweens::To([p] { return p->position().x; },
                           [p](float x) { Vec3 w = p->position(); w.x = x; p->SetPosition(w); }, end, d), t);
}
Tween DOMoveY(Transform& t, float end, float d) {
    Transform* p = &t;
    return OwnT(Tweens::To([p] { return p->position().y; },
                           [p](float y) { Vec3 w = p->position(); w.y = y; p->SetPosition(w); }, end, d), t);
}
Tween DOLocalMove(Transform& t, Vec3 end, float d) {
    Transform* p = &t;
    return OwnT(Tweens::To([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end, d), t);
}
Tween DOLocalMoveX(Transform& t, float end, float d) {
    Transform* p = &t;
    return OwnT(Tweens::To([p] { return p->localPosition().x; },
                           [p](float x) { Vec3 l = p->localPosition(); l.x = x; p->SetLocalPosition(l); }, end, d), t);
}
Tween DOLocalMoveY(Transform& t, float end, float d) {
    Transform* p = &t;
    return OwnT(Tweens::To([p] { return p->localPosition().y; },
                           [p](float y) { Vec3 l = p->localPosition(); l.y = y; p->SetLocalPosition(l); }, end, d), t);
}
Tween DOScale(Transform& t, Vec3 end, float d) {
    Transform* p = &t;
    return OwnT(Tweens::To([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end, d), t);
}
// The end is a scale for each axis, not a factor: with end 2, a scale of (1, 2, 1) goes to (2, 2,
// 2), so only x and z change.
Tween DOScale(Transform& t, float end, float d) { return DOScale(t, Vec3{end, end, end}, d); }
// Getter and setter look up the parent at each call and must choose the same kind of angles, or
// the tween would read one space and write another.
Tween DORotate(Transform& t, Vec3 e, float d, RotateMode mode) {
    Transform* p = &t;
    // World angles are kept as written when there is no parent, so a 1080
    // turn of a root object spins three times.
    return OwnT(Tweens::Rotate([p] { return p->parent() ? p->eulerAngles() : p->localEulerAngles(); },
                               [p](Vec3 v) {
                                   if (p->parent()) p->SetEulerAngles(v);
                                   else p->SetLocalEulerAngles(v);
                               },
                               e, d, mode), t);
}
Tween DOLocalRotate(Transform& t, Vec3 e, float d, RotateMode mode) {
    Transform* p = &t;
    return OwnT(Tweens::Rotate([p] { return p->localEulerAngles(); }, [p](Vec3 v) { p->SetLocalEulerAngles(v); },
                               e, d, mode), t);
}
int DOKill(const void* target, bool complete) { return Tweens::Kill(target, complete); }

Tween DOFade(CanvasGroup* g, float end, float d) {
    return Own(Tweens::To([g] { return g->alpha; }, [g](float a) { g->alpha = a; }, end, d), g, g);
}
Tween DOFade(Graphic* g, float end, float d) {
    return Own(Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, end, d), g, g);
}
// Writes all of the colour, alpha included, so it competes with a DOFade running on the same
// graphic; DOFade alone leaves red, green and blue untouched.
Tween DOColor(Graphic* g, Color end, float d) {
    return Own(Tweens::To([g] { return g->color; }, [g](Color c) { g->color = c; }, end, d), g, g);
}
// The end is held to 0..1: 1.5 becomes 1, so the duration is spent reaching a full image and not a
// value beyond it.
Tween DOFillAmount(Image* img, float end, float d) {
    return Own(Tweens::To([img] { return img->fillAmount(); }, [img](float v) { img->SetFillAmount(v); },
                          Clamp01(end), d), img, img);
}
Tween DOAnchorPos(RectTransform* rt, Vec2 end, float d) {
    return Own(Tweens::To([rt] { return rt->anchoredPosition(); }, [rt](Vec2 v) { rt->SetAnchoredPosition(v); },
                          end, d), rt, rt);
}
Tween DOAnchorPosX(RectTransform* rt, float end, float d) {
    return Own(Tweens::To([rt] { return rt->anchoredPosition().x; },
                          [rt](float x) { Vec2 p = rt->anchoredPosition(); p.x = x; rt->SetAnchoredPosition(p); },
                          end, d), rt, rt);
}
Tween DOAnchorPosY(RectTransform* rt, float end, float d) {
    return Own(Tweens::To([rt] { return rt->anchoredPosition().y; },
                          [rt](float y) { Vec2 p = rt->anchoredPosition(); p.y = y; rt->SetAnchoredPosition(p); },
                          end, d), rt, rt);
}
Tween DOSizeDelta(RectTransform* rt, Vec2 end, float d) {
    return Own(Tweens::To([rt] { return rt->sizeDelta(); }, [rt](Vec2 v) { rt->SetSizeDelta(v); }, end, d), rt, rt);
}
// Unlike in DOFillAmount, the end goes in as given; any limit is left to SetValue.
Tween DOValue(Slider* s, float end, float d) {
    return Own(Tweens::To([s] { return s->value(); }, [s](float v) { s->SetValue(v); }, end, d), s, s);
}

}  // namespace engine
