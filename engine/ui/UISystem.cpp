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

struct Group {
    UICanvas* canvas;
    int order;
    std::vector<UIDrawItem> items;
};

Rect Intersect(const Rect& a, const Rect& b) {
    Vec2 mn{std::max(a.xMin(), b.xMin()), std::max(a.yMin(), b.yMin())};
    Vec2 mx{std::min(a.xMax(), b.xMax()), std::min(a.yMax(), b.yMax())};
    if (mx.x < mn.x) mx.x = mn.x;
    if (mx.y < mn.y) mx.y = mn.y;
    return Rect::MinMax(mn, mx);
}

void LayoutTree(Object* o) {
    if (!o->activeInHierarchy()) return;
    if (auto* rt = o->GetComponent<RectTransform>()) rt->Apply();
    o->ForEachComponent<GridLayoutGroup>([](GridLayoutGroup* g) {
        if (g->isActiveAndEnabled()) g->LayoutNow();
    });
    for (auto& ch : o->children()) LayoutTree(ch.get());
}

void Walk(Object* o, Group& g, std::vector<Group>& groups, bool clipped, Rect clip, bool isGroupRoot);

void StartGroup(UICanvas* c, std::vector<Group>& groups) {
    groups.push_back({c, c->sortingOrder, {}});
    size_t idx = groups.size() - 1;
    Group local{c, c->sortingOrder, {}};
    Walk(c->gameObject(), local, groups, false, {}, true);
    groups[idx].items = std::move(local.items);
}

void Walk(Object* o, Group& g, std::vector<Group>& groups, bool clipped, Rect clip, bool isGroupRoot) {
    if (!o->activeInHierarchy()) return;
    if (!isGroupRoot)
        if (auto* c = o->GetComponent<UICanvas>()) {
            if (!c->enabled()) return;  // a switched-off canvas hides its subtree
            if (c->overrideSorting) {
                StartGroup(c, groups);
                return;
            }
        }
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
        it.color = gr->finalColor();
        it.corners = gr->rectTransform()->GetWorldCorners();
        for (int i = 0; i < 4; ++i) it.screenCorners[i] = g.canvas->CanvasToScreen(it.corners[i].xy());
        it.clipped = clipped && gr->maskable;
        it.clipRect = clip;
        it.blocksRaycasts = CanvasGroup::For(o).blocksRaycasts;
        g.items.push_back(it);
    });
    for (auto& ch : o->children()) Walk(ch.get(), g, groups, clipped, clip, false);
}

std::vector<UICanvas*> RootCanvases() {
    std::vector<UICanvas*> out;
    for (UICanvas* c : FindObjectsOfType<UICanvas>())
        if (c->enabled() && c->isRootCanvas()) out.push_back(c);
    return out;
}

std::vector<UIDrawItem> Collect(bool visibleOnly) {
    UISystem::UpdateCanvases();
    std::vector<Group> groups;
    for (UICanvas* c : RootCanvases()) StartGroup(c, groups);
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.order < b.order; });
    std::vector<UIDrawItem> out;
    for (auto& g : groups)
        for (auto& it : g.items)
            if (!visibleOnly || it.color.a > 0) out.push_back(it);
    return out;
}

}  // namespace

void UISystem::UpdateCanvases() {
    for (UICanvas* c : RootCanvases()) {
        c->FitRoot();
        LayoutTree(c->gameObject());
    }
}

std::vector<UIDrawItem> UISystem::CollectDrawList() { return Collect(true); }
std::vector<UIDrawItem> UISystem::CollectAll() { return Collect(false); }

}  // namespace engine
