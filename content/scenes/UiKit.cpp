/*
 * Makes the UI and world objects that scene builders assemble. Small factories feed larger ones:
 * RectOf, Place and Stretch set rectangles, Image underlies the picture, bar and button faces, and
 * ButtonFace plus AddButton make a working button. Composite factories return a struct of pointers
 * to the parts they made, and the caller adds listeners and content. Text fitting is a separate
 * pass, run once a scene's labels exist. The one piece of shared state touched here is the text
 * measurer, which FitText installs when there is none.
 */
#include "content/scenes/UiKit.h"

#include <algorithm>
#include <cmath>

#include "content/art/CairoText.h"
#include "engine/gfx/SpriteRegistry.h"
#include "engine/physics/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TweenShortcuts.h"
#include "engine/ui/UICanvas.h"
#include "game/core/PyloButton.h"

namespace content::kit {

using engine::Object;
using engine::Vec2;

// ---- anchoring ---------------------------------------------------------------

engine::RectTransform* RectOf(Object* o) {
    auto* rt = o->GetComponent<engine::RectTransform>();
    return rt ? rt : o->AddComponent<engine::RectTransform>();
}

// Size is a size delta. When the anchors meet in a point it is the plain size; across a stretched
// axis it is added to the parent's span, so TopBand with {-80, 110} is 80 narrower than the parent
// and 110 high.
engine::RectTransform* Place(Object* o, const Anchor& a, Vec2 pos, Vec2 size) {
    auto* rt = RectOf(o);
    rt->SetAnchors(a.min, a.max);
    rt->SetPivot(a.pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::RectTransform* Stretch(Object* o, float left, float right, float top, float bottom) {
    auto* rt = RectOf(o);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    // Opposite insets add up to the shrinkage, and half their difference moves the centre.
    // Caption's 16, 16, 8, 12 gives a delta of {-32, -20} and a shift of {0, 2}, so a 420 x 150
    // button gets a 388 x 130 label lifted by 2.
    rt->SetSizeDelta({-(left + right), -(top + bottom)});
    rt->SetAnchoredPosition({(left - right) / 2, (bottom - top) / 2});
    return rt;
}

// ---- plain objects -----------------------------------------------------------

Object* Node(std::string name, Object* parent, const Anchor& a, Vec2 pos, Vec2 size) {
    Object* o = Object::Create(std::move(name), parent);
    Place(o, a, pos, size);
    return o;
}

// ---- canvases and panels -----------------------------------------------------

engine::UICanvas* RootCanvas(std::string name, int sortingOrder) {
    Object* o = Object::Create(std::move(name));
    RectOf(o);
    auto* canvas = o->AddComponent<engine::UICanvas>();
    canvas->sortingOrder = sortingOrder;
    canvas->FitRoot();
    return canvas;
}

engine::CanvasGroup* Panel(std::string name, Object* parent) {
    Object* o = Object::Create(std::move(name), parent);
    Stretch(o);
    return o->AddComponent<engine::CanvasGroup>();
}

engine::Image* Backdrop(std::string name, Object* parent, std::string_view sprite) {
    Object* o = Object::Create(std::move(name), parent);
    Stretch(o);
    auto* img = o->AddComponent<engine::Image>();
    // Full-screen pictures are the biggest there are: made when first drawn,
    // so backdrops of screens not shown yet cost nothing.
    img->SetSpriteWhenShown(std::string(sprite));
    img->raycastTarget = false;
    return img;
}

// ---- images and labels -------------------------------------------------------

engine::Image* Image(std::string name, Object* parent, std::string_view sprite, const Anchor& a, Vec2 pos, Vec2 size) {
    Object* o = Object::Create(std::move(name), parent);
    auto* rt = Place(o, a, pos, size);
    auto* img = o->AddComponent<engine::Image>();
    if (!sprite.empty()) img->SetSprite(sprite);
    // Needs both sides zero and a sprite that was found. A size such as {0, 64} is kept as given,
    // which full-width bars rely on. Under stretched anchors the sprite's size becomes growth
    // beyond the parent, so call Stretch afterwards when an exact fit is wanted.
    if (size.x == 0 && size.y == 0 && img->sprite()) rt->SetSizeDelta(img->sprite()->Size());
    return img;
}

engine::Image* Picture(std::string name, Object* parent, std::string_view sprite, const Anchor& a, Vec2 pos, Vec2 size) {
    engine::Image* img = Image(std::move(name), parent, sprite, a, pos, size);
    img->raycastTarget = false;
    return img;
}

// Still catches touches as Image does; a card that only decorates needs raycastTarget turned off
// by its caller.
engine::Image* Sliced(std::string name, Object* parent, std::string_view sprite, const Anchor& a, Vec2 pos, Vec2 size) {
    engine::Image* img = Image(std::move(name), parent, sprite, a, pos, size);
    img->type = engine::Image::Type::Sliced;
    return img;
}

engine::Image* Filled(std::string name, Object* parent, std::string_view sprite, const Anchor& a, Vec2 pos, Vec2 size,
                      float amount, engine::FillMethod method) {
    engine::Image* img = Image(std::move(name), parent, sprite, a, pos, size);
    img->type = engine::Image::Type::Filled;
    img->fillMethod = method;
    img->SetFillAmount(amount);
    return img;
}

engine::Image* KeepAspect(engine::Image* img) {
    img->preserveAspect = true;
    return img;
}

engine::Text* Label(std::string name, Object* parent, std::string text, float fontSize, const Anchor& a, Vec2 pos,
                    Vec2 size) {
    Object* o = Object::Create(std::move(name), parent);
    Place(o, a, pos, size);
    auto* t = o->AddComponent<engine::Text>();
    t->text = std::move(text);
    t->fontSize = fontSize;
    t->bold = true;
    t->color = kWhite;
    t->outlineWidth = kOutlineWidth;
    t->outlineColor = kOutline;
    return t;
}

engine::Text* Caption(std::string name, Object* parent, std::string text, float fontSize) {
    // The placement given here is only a start; Stretch replaces all of it.
    engine::Text* t = Label(std::move(name), parent, std::move(text), fontSize, anchor::Fill, {}, {});
    Stretch(t->gameObject(), 16, 16, 8, 12);  // a little lift: the bevel sits at the bottom
    return t;
}

void FitText(engine::Text* t, float floorRatio) {
    // A label that already wraps was laid out for several lines.
    if (!t || t->wrap || t->ellipsis) return;
    // The measurer is shared by all Text and has to exist before the width can be measured. One
    // that is already set is left in place.
    if (!engine::Text::measurer()) engine::Text::SetMeasurer(std::make_shared<content::art::CairoTextRasterizer>());
    // With the default ratio of 0.7, a label of size 52 may shrink to about 36.
    t->fitFloor = floorRatio;
    t->fitToWidth = true;
    t->FitToWidth();
}

// Scene registration runs this on each root right after the builder returns, so a label that a
// script creates later needs its own FitText call. A null root is ignored.
void FitLabels(Object* root) {
    if (!root) return;
    for (engine::Text* t : root->GetComponentsInChildren<engine::Text>(true)) FitText(t);
}

// ---- buttons -----------------------------------------------------------------

ButtonParts ButtonFace(std::string name, Object* parent, std::string_view sprite, const Anchor& a, Vec2 pos, Vec2 size,
                       std::string caption, std::string_view icon) {
    // Raised before anything is derived from it, so the icon and caption scale with the real face:
    // {100, 80} becomes {120, 120}, while {420, 150} stays.
    size = {std::max(size.x, kMinTouch), std::max(size.y, kMinTouch)};
    ButtonParts b;
    b.image = Image(std::move(name), parent, sprite, a, pos, size);
    const engine::Sprite* s = b.image->sprite();
    // Only sprites with a border are sliced; round faces have none and are drawn whole. The sprite
    // is tested first because it may be null.
    if (s && s->border.Any()) b.image->type = engine::Image::Type::Sliced;
    b.object = b.image->gameObject();
    if (!icon.empty()) {
        // The icon takes 60 % of the shorter side, so a 160 x 160 face gets a 96 x 96 icon, lifted
        // by 4. It lets touches through, so they land on the face.
        float side = std::min(size.x, size.y) * 0.6f;
        b.icon = KeepAspect(Image("Icon", b.object, icon, anchor::Centre, {0, 4}, {side, side}));
        b.icon->raycastTarget = false;
    }
    // Caption size follows the height up to a cap of 64: a height of 130 gives 54.6, 150 gives 63,
    // and 160 would give 67.2 and is held at 64.
    if (!caption.empty()) b.label = Caption("Text", b.object, std::move(caption), std::min(64.f, size.y * 0.42f));
    return b;
}

// Expects a face from ButtonFace, with object and image set, and writes the new button back into
// parts. Call it once per face, since each call adds another component.
Pylo::Runtime::PyloButton* AddButton(ButtonParts& parts) {
    parts.button = parts.object->AddComponent<Pylo::Runtime::PyloButton>();
    parts.button->targetGraphic = parts.image;
    HousePress(parts.button);
    return parts.button;
}

void HousePress(Pylo::Runtime::PyloButton* button) { button->UseScalePress(); }

ButtonParts TextButton(std::string name, Object* parent, std::string_view sprite, std::string caption, const Anchor& a,
                       Vec2 pos, Vec2 size) {
    // The caption is passed through to ButtonFace, which creates the label before the button
    // component is added.
    ButtonParts b = ButtonFace(std::move(name), parent, sprite, a, pos, size, std::move(caption));
    AddButton(b);
    return b;
}

ButtonParts RoundButton(std::string name, Object* parent, std::string_view sprite, const Anchor& a, Vec2 pos) {
    ButtonParts b = ButtonFace(std::move(name), parent, sprite, a, pos, {140, 140});
    AddButton(b);
    return b;
}

ButtonParts IconButton(std::string name, Object* parent, std::string_view sprite, std::string_view icon,
                       const Anchor& a, Vec2 pos, Vec2 size) {
    ButtonParts b = ButtonFace(std::move(name), parent, sprite, a, pos, size, {}, icon);
    AddButton(b);
    return b;
}

// ---- bars and widgets --------------------------------------------------------

ProgressParts ProgressBar(std::string name, Object* parent, const Anchor& a, Vec2 pos, Vec2 size, float value,
                          std::string_view back, std::string_view fill) {
    ProgressParts p;
    p.back = Sliced(std::move(name), parent, back, a, pos, size);
    // A progress bar only shows a value, so neither of its images takes touches.
    p.back->raycastTarget = false;
    p.object = p.back->gameObject();
    p.fill = Filled("Fill", p.object, fill, anchor::Fill, {}, {}, value);
    p.fill->raycastTarget = false;
    return p;
}

SliderParts Slider(std::string name, Object* parent, const Anchor& a, Vec2 pos, Vec2 size, float value) {
    SliderParts s;
    // Taken before the height is raised: a slider asked for at height 40 draws a 40 bar inside a
    // 120 touch area, and one asked for at 80 draws a 64 bar.
    const float barHeight = std::min(size.y, 64.0f);
    size.y = std::max(size.y, kMinTouch);  // the whole height is the touch target, not just the bar
    Object* root = Node(std::move(name), parent, a, pos, size);
    // The invisible image on the root catches touches for the whole slider, which is why the
    // track, fill and handle all turn theirs off.
    auto* catcher = root->AddComponent<engine::Image>();
    catcher->color = {1, 1, 1, 0};
    // Spans the parent's width at mid-height, so a size of {0, barHeight} means full width and
    // exactly that height.
    const Anchor bar{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}};
    s.back = Sliced("Background", root, "ui/progress_back", bar, {}, {0, barHeight});
    s.back->raycastTarget = false;
    // The fill covers the track exactly and shows the value by its fill amount.
    Object* fillArea = Node("Fill Area", root, bar, {}, {0, barHeight});
    s.fill = Image("Fill", fillArea, "ui/progress_fill", anchor::Fill, {}, {});
    // Image gave the fill its sprite's own size because it was passed none; this resets it to
    // match the track.
    Stretch(s.fill->gameObject());
    s.fill->raycastTarget = false;
    Object* handleArea = Node("Handle Slide Area", root, anchor::Fill, {}, {});
    s.handle = Image("Handle", handleArea, "ui/step_dot", anchor::Centre, {}, {96, 96});
    s.handle->raycastTarget = false;
    s.slider = root->AddComponent<engine::Slider>();
    // Wire the fill and handle before setting the value, so that UpdateVisuals has both to move.
    // The value is set without notifying, so building a slider does not count as the player
    // changing it.
    s.slider->targetGraphic = catcher;
    s.slider->fillImage = s.fill;
    s.slider->handleRect = RectOf(s.handle->gameObject());
    s.slider->SetValueWithoutNotify(value);
    s.slider->UpdateVisuals();
    return s;
}

ToggleParts Toggle(std::string name, Object* parent, const Anchor& a, Vec2 pos, bool on, std::string_view back,
                   std::string_view check) {
    ToggleParts t;
    // The box has the smallest touch size, 120 x 120, and the 88 x 88 tick sits inside it with 16
    // to spare on each side.
    t.back = Sliced(std::move(name), parent, back, a, pos, {kMinTouch, kMinTouch});
    t.check = KeepAspect(Image("Checkmark", t.back->gameObject(), check, anchor::Centre, {}, {88, 88}));
    t.check->raycastTarget = false;
    t.toggle = t.back->gameObject()->AddComponent<engine::Toggle>();
    t.toggle->targetGraphic = t.back;
    t.toggle->graphic = t.check;
    // Set after graphic is wired, so the tick can match the starting state, and without notifying,
    // so no change is reported while building.
    t.toggle->SetIsOnWithoutNotify(on);
    return t;
}

// ---- scroll grids ------------------------------------------------------------

ScrollGridParts ScrollGrid(std::string name, Object* parent, const Anchor& a, Vec2 pos, Vec2 size, Vec2 cellSize,
                           Vec2 spacing, int columns) {
    ScrollGridParts g;
    // Three nested objects: the root carries the scroll rect, the viewport clips and catches
    // drags, and the content holds the cells and is what moves.
    Object* root = Node(std::move(name), parent, a, pos, size);
    Object* viewport = Node("Viewport", root, anchor::Fill, {}, {});
    viewport->AddComponent<engine::RectMask2D>();
    // An invisible picture so drags anywhere in the view reach the scroll rect.
    auto* catcher = viewport->AddComponent<engine::Image>();
    catcher->color = {1, 1, 1, 0};
    // Hangs from the viewport's top edge at full width and starts as tall as the view; fitHeight
    // then lets the grid set the height from its cells.
    Object* content = Node("Content", viewport, anchor::TopBand, {}, {0, size.y});
    g.grid = content->AddComponent<engine::GridLayoutGroup>();
    g.grid->cellSize = cellSize;
    g.grid->spacing = spacing;
    g.grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    g.grid->constraintCount = columns;
    // Centres the columns when they are narrower than the view: three 300 wide cells with a
    // spacing of 20 need 940, so a 1000 wide view leaves 30 on each side.
    g.grid->childAlignment = engine::TextAnchor::UpperCenter;
    // Keeps one row gap above the first row and below the last, and nothing at the sides.
    g.grid->padding = {0, 0, spacing.y, spacing.y};
    g.grid->fitHeight = true;
    g.scroll = root->AddComponent<engine::ScrollRect>();
    g.viewport = RectOf(viewport);
    g.content = RectOf(content);
    g.scroll->viewport = g.viewport;
    g.scroll->content = g.content;
    g.scroll->horizontal = false;
    g.scroll->vertical = true;
    return g;
}

// ---- popups ------------------------------------------------------------------

engine::Image* Veil(std::string name, Object* parent) {
    Object* o = Object::Create(std::move(name), parent);
    Stretch(o);
    auto* img = o->AddComponent<engine::Image>();
    // With the sprite present the image keeps its own colour; otherwise kVeilColor supplies the
    // darkness. Touch catching stays on in both cases, which is what blocks the screen behind.
    if (engine::SpriteRegistry::Global().Has("ui/veil"))
        img->SetSprite("ui/veil");
    else
        img->color = kVeilColor;  // a flat veil does the same job
    return img;
}

PopupParts Popup(std::string name, Object* parent, Vec2 cardSize, std::string title) {
    PopupParts p;
    p.group = Panel(std::move(name), parent);
    p.root = p.group->gameObject();
    // The veil is added before the card, so the card lies over it and content placed on the card
    // stays reachable.
    p.veil = Veil("Veil", p.root);
    p.card = Sliced("Card", p.root, "ui/panel", anchor::Centre, {}, cardSize);
    // Centred in the card's header band (the sprite's top 110 pixels).
    p.title = Label("Title", p.card->gameObject(), std::move(title), 72, anchor::TopBand, {0, -3}, {-80, 110});
    return p;
}

// ---- motion ------------------------------------------------------------------

engine::Tween PopIn(Object* o, float duration) {
    engine::Transform& t = o->transform();
    // Set at once, so the object is already small before the tween's first step, whatever scale an
    // earlier ShrinkOut left. OutBack overshoots 1 slightly before it settles.
    t.SetLocalScale({0.8f, 0.8f, 1});
    return engine::DOScale(t, 1.0f, duration).SetEase(engine::Ease::OutBack);
}

engine::Tween ShrinkOut(Object* o, float duration) {
    // Starts from the current scale and leaves the object at 0.8, still active. Hiding it
    // afterwards is up to the caller, through the returned tween.
    return engine::DOScale(o->transform(), 0.8f, duration).SetEase(engine::Ease::InBack);
}

engine::Tween Breathe(Object* o) {
    engine::Transform& t = o->transform();
    // Resets the scale first so the swing runs between 1 and 1.03 and not from wherever another
    // tween stopped. It loops forever, so the caller should link or kill the returned tween.
    t.SetLocalScale({1, 1, 1});
    return engine::DOScale(t, 1.03f, 1.2f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

// ---- world -------------------------------------------------------------------

engine::Camera* WorldCamera(std::string name, float orthographicSize, engine::Color background) {
    Object* o = Object::Create(std::move(name));
    o->tag = "MainCamera";
    // Stands back at z -10, while WorldSprite puts its sprites at a local z of 0, in front of it.
    o->transform().SetPosition({0, 0, -10});
    auto* cam = o->AddComponent<engine::Camera>();
    // This is half the visible height: the default 1920 / (2 * 100) = 9.6 shows 19.2 units from
    // top to bottom.
    cam->orthographicSize = orthographicSize;
    cam->backgroundColor = background;
    return cam;
}

engine::SpriteRenderer* WorldSprite(std::string name, Object* parent, std::string_view sprite, Vec2 pos,
                                    int sortingOrder) {
    Object* o = Object::Create(std::move(name), parent);
    // The position is relative to the parent, so a sprite under a moved object moves with it.
    o->transform().SetLocalPosition({pos.x, pos.y, 0});
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingOrder = sortingOrder;
    // At 100 pixels per unit, a 250 pixel wide sprite is 2.5 units wide, the same scale the
    // default camera size is worked out from.
    r->pixelsPerUnit = kWorldPixelsPerUnit;
    return r;
}

}  // namespace content::kit
