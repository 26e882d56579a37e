// A pop-in panel: scales its content up from 0.8 while fading in, and back
// while fading out. Every live panel is listed (weakly) so game code can
// reach one by class and hide them all.
#pragma once

#include <functional>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Pylo::Runtime {

class PyloPanel : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::RectTransform> contentTrans;  // may be empty

    // A parent for panels, kept for scene data; nothing reads it.
    static inline engine::Ref<engine::Object> parent;
    // Live panels in creation order (weak: a destroyed one is skipped).
    static inline std::vector<engine::Ref<PyloPanel>> _panelUIs;

    // Alpha exactly 1: a panel halfway through its show is not showing.
    bool IsShowing() const;

    // Alpha 1 and touch blocking at once, interactable after
    // timeWaitInteract seconds of game time.
    virtual void Show(float timeWaitInteract);
    // 0.15 s pop-in; at its end alpha 1, blocking and interactable.
    virtual void Show();
    // Blocking and interactable off at once, 0.1 s pop-out; at its end alpha
    // 0, or with isDestroy the panel leaves the list and its object is
    // destroyed. Nothing without a canvas group.
    virtual void Hide(bool isDestroy = false);

    // Hide(false) on every listed panel that IsShowing, in list order.
    static void HideAll();
    // The same, skipping panels whose runtime class is listed.
    static void HideAll(const std::vector<std::type_index>& panelExcept);
    template <class... Except>
    static void HideAllExcept() {
        HideAll(std::vector<std::type_index>{std::type_index(typeid(Except))...});
    }

    // The first live panel whose runtime class is exactly T; null if none.
    template <class T>
    static T* GetPanel() {
        for (const auto& ref : _panelUIs)
            if (PyloPanel* p = ref.Get())
                if (typeid(*p) == typeid(T)) return static_cast<T*>(p);
        return nullptr;
    }

    // Subclasses that override these call them first: they keep the list.
    void Awake() override;
    void OnDestroy() override;

protected:
    // The fade half of Show and Hide, for panels that pop their content in
    // their own way: alpha 0 -> 1 (then blocking on and, when asked,
    // interactable), or blocking and interaction off at once and alpha 1 -> 0.
    void FadeIn(float time, bool interactableAtEnd, std::function<void()> onShown = nullptr);
    void FadeOut(float time, std::function<void()> onHidden);

private:
    void KillPanelTweens();
    engine::Tween _scaleTween;
    engine::Tween _fadeTween;
};

}  // namespace Pylo::Runtime
