#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/UICanvas.h"

namespace engine {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
    Vec2 mn{std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin())};
    Vec2 mx{std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax())};
    if (mx.x < mn.x) mx.x = mn.x;
    if (mx.y < mn.y) mx.y = mn.y;
    return Rect::MinMax(mn, mx);
}

// One sorting canvas being walked, and the list its graphics go to.
struct Group {
    UICanvas* canvas;
    int order;
    uint32_t id;
};
struct Walker {
    std::vector<UIDrawItem>& out;
    bool visibleOnly;
    uint32_t groups = 0;

    // above: what the canvas groups over the canvas's object add up to.
    void StartGroup(UICanvas* c, const CanvasGroup::Effect& above) {
        Group g{c, c->sortingOrder, groups++};
        Walk(c->gameObject(), g, false, {}, true, above);
    }
    void Walk(Object* o, const Group& g, bool clipped, Rect clip, bool isGroupRoot, const CanvasGroup::Effect& above) {
        if (!o->activeInHierarchy()) return;
        if (!isGroupRoot)
            if (auto* c = o->GetComponent<UICanvas>()) {
                if (!c->enabled()) return;  // a switched-off canvas hides its subtree
                if (c->overrideSorting) {
                    StartGroup(c, above);
                    return;
                }
            }
        const CanvasGroup::Effect groupEffect = CanvasGroup::Under(above, o);
        if (auto* m = o->GetComponent<RectMask2D>(); m && m->enabled()) {
            if (auto* rt = o->GetComponent<RectTransform>()) {
                Rect r = rt->worldRect();
                clip = clipped ? Intersect(clip, r) : r;
                clipped = true;
            }
        }
        o->ForEachComponent<Graphic>([&](Graphic* gr) {
            if (!gr->enabled()) return;
            UIDrawItem it;
            it.graphic = gr;
            it.canvas = g.canvas;
            it.sortingOrder = g.order;
            it.color = gr->color;  // its finalColor(), with the groups met on the way down
            it.color.a *= groupEffect.alpha;
            if (visibleOnly && !(it.color.a > 0)) return;
            it.corners = gr->rectTransform()->GetWorldCorners();
            for (int i = 0; i < 4; ++i) it.screenCorners[i] = g.canvas->CanvasToScreen(it.corners[i].xy());
            it.clipped = clipped && gr->maskable;
            it.clipRect = clip;
            it.blocksRaycasts = groupEffect.blocksRaycasts;
            it.group = g.id;
            it.walkIndex = static_cast<uint32_t>(out.size());
            out.push_back(it);
        });
        for (auto& ch : o->children()) Walk(ch.get(), g, clipped, clip, false, groupEffect);
    }
};

// The root canvases, found again only when the tree changed: finding them
// walks every object of every scene, and a frame asks twice. Only the frame
// loop's thread lays out and draws.
const std::vector<UICanvas*>& RootCanvases() {
    static std::vector<UICanvas*> roots;
    static uint64_t stamp = 0;
    if (const uint64_t now = Object::TreeStamp(); now != stamp) {
        roots.clear();
        World::Get().ForEachObjectOfType<UICanvas>([](UICanvas* c) {
            if (c->enabled() && c->isRootCanvas()) roots.push_back(c);
        });
        stamp = now;
    }
    return roots;
}

template <class F>
void ForEachRootCanvas(F&& f) {
    const std::vector<UICanvas*>& roots = RootCanvases();
    // By index: should f change the tree, a nested call finds the list again.
    for (size_t i = 0; i < roots.size(); ++i) f(roots[i]);
}

// One step of the layout pass: fit a root canvas, place a rectangle, or lay
// out an object's grids. Every root canvas is fitted, then its active
// objects in hierarchy order (parents first) place their rectangle and
// then their grids.
struct LayoutStep {
    UICanvas* fit = nullptr;
    RectTransform* rect = nullptr;
    Object* grids = nullptr;
};

void AddLayoutSteps(Object* o, std::vector<LayoutStep>& steps) {
    if (!o->activeInHierarchy()) return;
    if (auto* rt = o->GetComponent<RectTransform>()) steps.push_back({nullptr, rt, nullptr});
    if (o->GetComponent<GridLayoutGroup>()) steps.push_back({nullptr, nullptr, o});
    for (auto& ch : o->children()) AddLayoutSteps(ch.get(), steps);
}

// The steps, found again only when the tree changed: the walk and its
// lookups cost more than placing rectangles that are already in place.
const std::vector<LayoutStep>& LayoutSteps() {
    static std::vector<LayoutStep> steps;
    static uint64_t stamp = 0;
    if (const uint64_t now = Object::TreeStamp(); now != stamp) {
        steps.clear();
        ForEachRootCanvas([](UICanvas* c) {
            steps.push_back({c, nullptr, nullptr});
            AddLayoutSteps(c->gameObject(), steps);
        });
        stamp = now;
    }
    return steps;
}

void Collect(std::vector<UIDrawItem>& out, bool visibleOnly) {
    UISystem::UpdateCanvases();
    out.clear();
    Walker walker{out, visibleOnly};
    ForEachRootCanvas([&](UICanvas* c) {
        const Object* parent = c->gameObject()->parent();
        walker.StartGroup(c, parent ? CanvasGroup::For(parent) : CanvasGroup::Effect{});
    });
    // Canvases by sorting order, ties in the order the walk met them; inside
    // a canvas, walk order. A total order, so the sort needs no stable buffer.
    std::sort(out.begin(), out.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.group != b.group) return a.group < b.group;
        return a.walkIndex < b.walkIndex;
    });
}

}  // namespace

void UISystem::UpdateCanvases() {
    const std::vector<LayoutStep>& steps = LayoutSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        const LayoutStep& s = steps[i];
        if (s.fit) {
            s.fit->FitRoot();
        } else if (s.rect) {
            s.rect->Apply();
        } else {
            s.grids->ForEachComponent<GridLayoutGroup>([](GridLayoutGroup* g) {
                if (g->isActiveAndEnabled()) g->LayoutNow();
            });
        }
    }
}

std::vector<UIDrawItem> UISystem::CollectDrawList() {
    std::vector<UIDrawItem> out;
    Collect(out, true);
    return out;
}
void UISystem::CollectDrawList(std::vector<UIDrawItem>& out) { Collect(out, true); }

std::vector<UIDrawItem> UISystem::CollectAll() {
    std::vector<UIDrawItem> out;
    Collect(out, false);
    return out;
}
void UISystem::CollectAll(std::vector<UIDrawItem>& out) { Collect(out, false); }

}  // namespace engine
