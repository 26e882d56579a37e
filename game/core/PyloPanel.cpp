/*
 * Runs the pop-in and pop-out of panels on two tween handles, one for the content's scale and one
 * for the canvas group's alpha, and maintains the shared list of panels. Awake adds a panel to
 * that list and OnDestroy takes it out. The animated Show and Hide cancel both tweens, start the
 * scale pop and leave the alpha to FadeIn or FadeOut, whose completion callbacks write the final
 * state. HideAll picks its panels by alpha, so those final values decide what it reaches.
 */
#include "game/core/PyloPanel.h"

#include <algorithm>

#include "engine/tween/Tweens.h"
#include "engine/ui/TweenShortcuts.h"
#include "game/core/ActorExtensions.h"

namespace Pylo::Runtime {

namespace {
constexpr float kShowTime = 0.15f;
constexpr float kHideTime = 0.1f;
constexpr float kContentFrom = 0.8f;

// Entries whose panel is already gone are dropped along the way, so the list is tidied whenever a
// panel leaves it.
void Unlist(const PyloPanel* p) {
    std::erase_if(PyloPanel::_panelUIs, [p](const engine::Ref<PyloPanel>& r) {
        PyloPanel* live = r.Get();
        return !live || live == p;
    });
}
}  // namespace

void PyloPanel::Awake() { _panelUIs.push_back(engine::Ref<PyloPanel>(this)); }

void PyloPanel::OnDestroy() {
    KillPanelTweens();
    Unlist(this);
}

bool PyloPanel::IsShowing() const {
    const engine::CanvasGroup* g = canvasGroup.Get();
    // The exact comparison holds because the timed Show and the end of FadeIn both assign a
    // literal 1 instead of relying on the tween's last step.
    return g && g->alpha == 1.0f;
}

// A show after a hide (or the other way round) takes over: the earlier
// pop must not land afterwards and undo it.
void PyloPanel::KillPanelTweens() {
    _scaleTween.Kill();
    _fadeTween.Kill();
}

void PyloPanel::Show(float timeWaitInteract) {
    engine::CanvasGroup* g = canvasGroup.Get();
    if (!g) return;
    KillPanelTweens();
    g->alpha = 1;
    g->blocksRaycasts = true;
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    // The callback holds a weak handle, since the canvas group may be destroyed before the wait is
    // over.
    ActorExtensions::ActionWaitTime(this, timeWaitInteract, [group] {
        if (engine::CanvasGroup* cg = group.Get()) cg->interactable = true;
    });
}

void PyloPanel::Show() {
    KillPanelTweens();
    if (engine::RectTransform* c = contentTrans.Get()) {
        // Starting from a fixed 0.8 gives each pop the same travel, wherever an interrupted tween
        // left the scale.
        c->transform().SetLocalScale(engine::Vec3{kContentFrom, kContentFrom, kContentFrom});
        _scaleTween = engine::DOScale(c->transform(), 1.0f, kShowTime);
    }
    FadeIn(kShowTime, true);
}

void PyloPanel::FadeIn(float time, bool interactableAtEnd, std::function<void()> onShown) {
    // Subclasses can call this without going through Show, so it cancels the earlier fade itself.
    _fadeTween.Kill();
    engine::CanvasGroup* g = canvasGroup.Get();
    if (!g) return;
    g->alpha = 0;
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    _fadeTween = engine::Tweens::FromTo([group](float a) {
                                            if (auto* cg = group.Get()) cg->alpha = a;
                                        },
                                        0.0f, 1.0f, time)
                     .SetTarget(g)
                     .SetLink(g)
                     .OnComplete([group, interactableAtEnd, onShown = std::move(onShown)] {
                         if (auto* cg = group.Get()) {
                             cg->alpha = 1;
                             cg->blocksRaycasts = true;
                             if (interactableAtEnd) cg->interactable = true;
                         }
                         if (onShown) onShown();
                     });
}

void PyloPanel::Hide(bool isDestroy) {
    if (!canvasGroup.Get()) return;
    KillPanelTweens();
    if (engine::RectTransform* c = contentTrans.Get())
        _scaleTween = engine::DOScale(c->transform(), kContentFrom, kHideTime);
    engine::Ref<PyloPanel> self(this);
    FadeOut(kHideTime, [self, isDestroy] {
        if (!isDestroy) return;
        if (PyloPanel* me = self.Get()) {
            // Leaving the list before Destroy means GetPanel and HideAll stop finding the panel
            // whenever the destruction itself takes effect; the Unlist in OnDestroy then has
            // nothing left to remove for it.
            Unlist(me);
            engine::Destroy(me->gameObject());
        }
    });
}

void PyloPanel::FadeOut(float time, std::function<void()> onHidden) {
    _fadeTween.Kill();
    engine::CanvasGroup* g = canvasGroup.Get();
    if (!g) return;
    // Input goes off before the fade starts, so a panel on its way out takes no more presses.
    g->blocksRaycasts = false;
    g->interactable = false;
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    _fadeTween = engine::Tweens::FromTo([group](float a) {
                                            if (auto* cg = group.Get()) cg->alpha = a;
                                        },
                                        1.0f, 0.0f, time)
                     .SetTarget(g)
                     .SetLink(this)
                     .OnComplete([group, onHidden = std::move(onHidden)] {
                         if (auto* cg = group.Get()) cg->alpha = 0;
                         if (onHidden) onHidden();
                     });
}

void PyloPanel::HideAll() { HideAll({}); }

void PyloPanel::HideAll(const std::vector<std::type_index>& panelExcept) {
    // Hiding may unlist panels: walk a copy.
    const std::vector<engine::Ref<PyloPanel>> panels = _panelUIs;
    for (const auto& ref : panels) {
        PyloPanel* p = ref.Get();
        if (!p || !p->IsShowing()) continue;
        // The comparison uses the exact runtime class: naming a base class does not spare panels
        // derived from it.
        if (std::find(panelExcept.begin(), panelExcept.end(), std::type_index(typeid(*p))) != panelExcept.end())
            continue;
        p->Hide(false);
    }
}

}  // namespace Pylo::Runtime
