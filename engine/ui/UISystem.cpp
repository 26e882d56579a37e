// The canvas pass. Sections:
//   root canvases  - found again only when the tree changed
//   the walk's plan - the objects that matter for drawing, once per change
//   the walk        - sorting canvases, groups, masks and graphics per frame
//   layout steps    - fitting root canvases, placing rectangles, grids; collecting
//   UISystem        - the public calls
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

// ---- root canvases ----------------------------------------------------------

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

// ---- the walk's plan ---------------------------------------------------------

// One sorting canvas being walked, and the list its graphics go to.
struct Group {
    UICanvas* canvas;
    int order;
    uint32_t id;
    UICanvas::ScreenMap toScreen;
};

// One object of the canvases' walk that can change what is drawn: a root
// canvas, a sub-canvas (which may sort on its own), canvas groups, a mask or
// graphics. The others pass on what they get unchanged, so they are left
// out. In walk order (pre-order, canvases in root order).
struct WalkNode {
    Object* object;
    uint32_t parent;          // the nearest kept node above; kNoParent on a root canvas's node
    UICanvas* root;           // the root canvas this node starts, or null
    UICanvas* subCanvas;      // a sub-canvas on the object (sorts on its own with overrideSorting)
    bool groups;              // the object carries canvas groups
    RectTransform* mask;      // the rectangle of an enabled RectMask2D on it, or null
    uint32_t firstGraphic, graphics;  // its enabled graphics, in component order
};
constexpr uint32_t kNoParent = UINT32_MAX;

struct PlannedGraphic {
    Graphic* graphic;
    RectTransform* rect;
};

struct WalkPlan {
    std::vector<WalkNode> nodes;
    std::vector<PlannedGraphic> graphics;
    // Every object under the canvases, shown or hidden, and their
    // components: room is kept for as many nodes and graphics, so a frame
    // that shows or hides a pooled object or a popup allocates nothing.
    size_t objects = 0, components = 0;
};

void CountHidden(const Object* o, WalkPlan& plan) {
    ++plan.objects;
    plan.components += o->components().size();
    for (auto& ch : o->children()) CountHidden(ch.get(), plan);
}

void AddWalkNodes(Object* o, uint32_t parent, UICanvas* root, WalkPlan& plan) {
    if (!o->activeInHierarchy()) return CountHidden(o, plan);
    ++plan.objects;
    plan.components += o->components().size();
    WalkNode n{o, parent, root, nullptr, false, nullptr, uint32_t(plan.graphics.size()), 0};
    if (!root)
        if (auto* c = o->GetComponent<UICanvas>()) {
            if (!c->enabled()) {  // a switched-off canvas hides its subtree
                for (auto& ch : o->children()) CountHidden(ch.get(), plan);
                return;
            }
            n.subCanvas = c;
        }
    n.groups = o->GetComponent<CanvasGroup>() != nullptr;
    if (auto* m = o->GetComponent<RectMask2D>(); m && m->enabled()) n.mask = o->GetComponent<RectTransform>();
    o->ForEachComponent<Graphic>([&](Graphic* gr) {
        if (gr->enabled()) plan.graphics.push_back({gr, nullptr});
    });
    n.graphics = uint32_t(plan.graphics.size()) - n.firstGraphic;
    // Once the components are walked: a graphic without a rectangle gets one here.
    for (uint32_t k = n.firstGraphic; k < plan.graphics.size(); ++k)
        plan.graphics[k].rect = plan.graphics[k].graphic->rectTransform();
    uint32_t below = parent;
    if (n.root || n.subCanvas || n.groups || n.mask || n.graphics) {
        below = uint32_t(plan.nodes.size());
        plan.nodes.push_back(n);
    }
    for (auto& ch : o->children()) AddWalkNodes(ch.get(), below, nullptr, plan);
}

// The walk's plan, made again only when the tree changed: finding it asks
// every object for five kinds of component, and most objects have none.
// What the plan leaves to the frame (alphas, sorting, colours, rectangles)
// is read fresh every time.
const WalkPlan& Plan() {
    static WalkPlan plan;
    static uint64_t stamp = 0;
    if (const uint64_t now = Object::TreeStamp(); now != stamp) {
        plan.nodes.clear();
        plan.graphics.clear();
        plan.objects = plan.components = 0;
        for (UICanvas* c : RootCanvases()) AddWalkNodes(c->gameObject(), kNoParent, c, plan);
        plan.nodes.reserve(plan.objects);
        plan.graphics.reserve(plan.components);
        stamp = now;
    }
    return plan;
}

// ---- the walk -----------------------------------------------------------------

// What a node hands down to what is below it.
struct WalkState {
    UICanvas* root;
    Group group;
    bool clipped;
    Rect clip;
    CanvasGroup::Effect effect;
};

// Goes through the plan as a walk down the tree would: sorting canvases,
// canvas groups and masks met on the way down, then each graphic.
void Walk(std::vector<UIDrawItem>& out, bool visibleOnly) {
    const WalkPlan& plan = Plan();
    static std::vector<WalkState> states;
    states.reserve(plan.nodes.capacity());
    states.resize(plan.nodes.size());
    uint32_t groups = 0;
    for (size_t i = 0; i < plan.nodes.size(); ++i) {
        const WalkNode& n = plan.nodes[i];
        WalkState& s = states[i];
        CanvasGroup::Effect above;
        if (n.root) {
            const Object* parent = n.object->parent();
            above = parent ? CanvasGroup::For(parent) : CanvasGroup::Effect{};
            s.root = n.root;
            s.group = {n.root, n.root->sortingOrder, groups++, n.root->screenMap()};
            s.clipped = false;
            s.clip = {};
        } else {
            const WalkState& p = states[n.parent];
            above = p.effect;
            s.root = p.root;
            if (n.subCanvas && n.subCanvas->overrideSorting) {
                s.group = {n.subCanvas, n.subCanvas->sortingOrder, groups++, n.subCanvas->screenMap()};
                s.clipped = false;
                s.clip = {};
            } else {
                s.group = p.group;
                s.clipped = p.clipped;
                s.clip = p.clip;
            }
        }
        s.effect = n.groups ? CanvasGroup::Under(above, n.object) : above;
        if (n.mask) {
            Rect r = n.mask->worldRect();
            s.clip = s.clipped ? Intersect(s.clip, r) : r;
            s.clipped = true;
        }
        for (uint32_t k = 0; k < n.graphics; ++k) {
            const PlannedGraphic& pg = plan.graphics[n.firstGraphic + k];
            Graphic* gr = pg.graphic;
            UIDrawItem& it = out.emplace_back();
            it.graphic = gr;
            it.canvas = s.group.canvas;
            it.root = s.root;
            it.sortingOrder = s.group.order;
            it.color = gr->color;  // its finalColor(), with the groups met on the way down
            it.color.a *= s.effect.alpha;
            if (visibleOnly && !(it.color.a > 0)) {
                out.pop_back();
                continue;
            }
            it.rect = pg.rect->GetWorldCorners(it.corners, it.plane);
            for (int c = 0; c < 4; ++c) it.screenCorners[c] = s.group.toScreen(it.corners[c].xy());
            it.clipped = s.clipped && gr->maskable;
            it.clipRect = s.clip;
            it.blocksRaycasts = s.effect.blocksRaycasts;
            it.group = s.group.id;
            it.walkIndex = static_cast<uint32_t>(out.size() - 1);
        }
    }
}

// ---- layout steps -------------------------------------------------------------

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
    Walk(out, visibleOnly);
    // Canvases by sorting order, ties in the order the walk met them; inside
    // a canvas, walk order. A total order, so the sort needs no stable buffer.
    std::sort(out.begin(), out.end(), [](const UIDrawItem& a, const UIDrawItem& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.group != b.group) return a.group < b.group;
        return a.walkIndex < b.walkIndex;
    });
}

}  // namespace

// ---- UISystem -----------------------------------------------------------------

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
