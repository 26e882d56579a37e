// The scene-building kit: small factories that make the engine's UI and world
// objects with the house look (big rounded buttons, white bold labels with the
// dark outline, cards over a dark veil) and the house naming (an object a
// field refers to is named after the field; a screen or popup after its
// class). Every factory takes the object's name and parent first and returns
// what a scene builder wires next. The only game class it knows is the
// game's button (PyloButton with the house press); a scene adds its own
// components (a panel script, a lock) to the objects it gets back.
//
// Sections: look constants, anchoring, plain objects, canvases and panels,
// images and labels, buttons, bars and widgets, scroll grids, popups,
// motion, world objects.
#pragma once

#include <string>
#include <string_view>

#include "game/core/PyloButton.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Camera;
class CanvasGroup;
class GridLayoutGroup;
class ScrollRect;
class Slider;
class SpriteRenderer;
class Toggle;
class UICanvas;
}  // namespace engine

namespace content::kit {

// ---- look ------------------------------------------------------------------
inline constexpr float kScreenWidth = 1080, kScreenHeight = 1920;
inline constexpr float kMinTouch = 120;     // smallest button side
inline constexpr float kSafeMargin = 40;    // from the screen edges
inline constexpr float kSafeTop = 80;       // below the status bar / notch
inline constexpr float kOutlineWidth = 4;   // label stroke
inline constexpr float kWorldPixelsPerUnit = 100;
inline const engine::Color kOutline = engine::Color::Hex(0x2B2140);
inline const engine::Color kWhite = engine::Color::White();
inline const engine::Color kVeilColor{0, 0, 0, 0.6f};

// ---- anchoring ---------------------------------------------------------------
// Where a rectangle hangs in its parent: anchor box and pivot (0..1, y up).
struct Anchor {
    engine::Vec2 min, max, pivot;
};
namespace anchor {
inline constexpr Anchor TopLeft{{0, 1}, {0, 1}, {0, 1}};
inline constexpr Anchor Top{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}};
inline constexpr Anchor TopRight{{1, 1}, {1, 1}, {1, 1}};
inline constexpr Anchor Left{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}};
inline constexpr Anchor Centre{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
inline constexpr Anchor Right{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}};
inline constexpr Anchor BottomLeft{{0, 0}, {0, 0}, {0, 0}};
inline constexpr Anchor Bottom{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}};
inline constexpr Anchor BottomRight{{1, 0}, {1, 0}, {1, 0}};
// Fills the parent (size is then the growth beyond it, usually {0, 0}).
inline constexpr Anchor Fill{{0, 0}, {1, 1}, {0.5f, 0.5f}};
// Full-width bands along the top or bottom edge (size.y is the height).
inline constexpr Anchor TopBand{{0, 1}, {1, 1}, {0.5f, 1}};
inline constexpr Anchor BottomBand{{0, 0}, {1, 0}, {0.5f, 0}};
}  // namespace anchor

// The object's RectTransform, added when missing.
engine::RectTransform* RectOf(engine::Object* o);
// Anchors, pivot, position (from the anchor point) and size in one call.
engine::RectTransform* Place(engine::Object* o, const Anchor& a, engine::Vec2 pos, engine::Vec2 size);
// Fills the parent, leaving the given insets on each side.
engine::RectTransform* Stretch(engine::Object* o, float left = 0, float right = 0, float top = 0, float bottom = 0);
// Offsets that keep a top/bottom anchored object clear of the safe margins.
inline engine::Vec2 BelowSafeTop(float x = 0) { return {x, -kSafeTop}; }
inline engine::Vec2 AboveSafeBottom(float x = 0) { return {x, kSafeMargin}; }

// ---- plain objects -----------------------------------------------------------
// An empty UI object (a group, a container a script fills).
engine::Object* Node(std::string name, engine::Object* parent, const Anchor& a = anchor::Fill,
                     engine::Vec2 pos = {}, engine::Vec2 size = {});

// ---- canvases and panels -----------------------------------------------------
// A root canvas of the 1080 x 1920 reference; its object is canvas->gameObject().
engine::UICanvas* RootCanvas(std::string name, int sortingOrder = 0);
// A full-screen panel with a CanvasGroup (a screen or a tab; name it after its class).
engine::CanvasGroup* Panel(std::string name, engine::Object* parent);
// A picture stretched over the parent that lets touches through.
engine::Image* Backdrop(std::string name, engine::Object* parent, std::string_view sprite);

// ---- images and labels -------------------------------------------------------
// A simple image; size {0, 0} takes the sprite's own size.
engine::Image* Image(std::string name, engine::Object* parent, std::string_view sprite, const Anchor& a = anchor::Centre,
                     engine::Vec2 pos = {}, engine::Vec2 size = {});
// The same image catching no touches: a picture that only decorates.
engine::Image* Picture(std::string name, engine::Object* parent, std::string_view sprite, const Anchor& a = anchor::Centre,
                       engine::Vec2 pos = {}, engine::Vec2 size = {});
// A 9-slice image (buttons, cards, bars) at any size.
engine::Image* Sliced(std::string name, engine::Object* parent, std::string_view sprite, const Anchor& a,
                      engine::Vec2 pos, engine::Vec2 size);
// A filled image (progress, timers); fill starts at `amount`.
engine::Image* Filled(std::string name, engine::Object* parent, std::string_view sprite, const Anchor& a,
                      engine::Vec2 pos, engine::Vec2 size, float amount = 1,
                      engine::FillMethod method = engine::FillMethod::Horizontal);
// Makes an image keep its sprite's shape inside its rectangle (icons in cells).
engine::Image* KeepAspect(engine::Image* img);
// White bold text with the dark 4 px stroke; the label catches no touches.
engine::Text* Label(std::string name, engine::Object* parent, std::string text, float fontSize,
                    const Anchor& a = anchor::Centre, engine::Vec2 pos = {}, engine::Vec2 size = {600, 100});
// The same label filling its parent (a button's caption).
engine::Text* Caption(std::string name, engine::Object* parent, std::string text, float fontSize);
// Makes a one-line label fit its box: shrinks the font as far as
// `floorRatio` of its size, and wraps what still does not fit.
void FitText(engine::Text* t, float floorRatio = 0.7f);
// FitText on every label under the root (a scene runs it once it is built).
void FitLabels(engine::Object* root);

// ---- buttons -----------------------------------------------------------------
// What a button is made of. `object` is where the button component goes:
// the kit's factories add the game's PyloButton with the house press (a
// quick squeeze and back before the click fires); ButtonFace adds none.
struct ButtonParts {
    engine::Object* object = nullptr;
    engine::Image* image = nullptr;   // the face, the button's target graphic
    engine::Text* label = nullptr;    // "Text" child, when the button has a caption
    engine::Image* icon = nullptr;    // "Icon" child, when the button has an icon
    Pylo::Runtime::PyloButton* button = nullptr;  // null from ButtonFace
};
// Face only: a sliced (or round) picture catching touches, an optional
// caption and an optional icon, no button component. Size is raised to
// kMinTouch on each side.
ButtonParts ButtonFace(std::string name, engine::Object* parent, std::string_view sprite, const Anchor& a,
                       engine::Vec2 pos, engine::Vec2 size, std::string caption = {}, std::string_view icon = {});
// A rounded text button (a 9-slice "ui/btn_*" face with a caption).
ButtonParts TextButton(std::string name, engine::Object* parent, std::string_view sprite, std::string caption,
                       const Anchor& a, engine::Vec2 pos, engine::Vec2 size = {420, 150});
// A round 140 x 140 button whose picture carries its icon ("ui/btn_close", ...).
ButtonParts RoundButton(std::string name, engine::Object* parent, std::string_view sprite, const Anchor& a,
                        engine::Vec2 pos);
// A rectangular face with a bare icon ("ui/icon_*") in the middle.
ButtonParts IconButton(std::string name, engine::Object* parent, std::string_view sprite, std::string_view icon,
                       const Anchor& a, engine::Vec2 pos, engine::Vec2 size = {160, 160});
// Adds the game's button with the house press to a face (what TextButton
// and friends do).
Pylo::Runtime::PyloButton* AddButton(ButtonParts& parts);
// The house press on any game button: scale to 90 % and back, 0.08 s each way.
void HousePress(Pylo::Runtime::PyloButton* button);

// ---- bars and widgets --------------------------------------------------------
struct ProgressParts {
    engine::Object* object = nullptr;
    engine::Image* back = nullptr;
    engine::Image* fill = nullptr;  // "Fill": horizontal fill amount shows the value
};
ProgressParts ProgressBar(std::string name, engine::Object* parent, const Anchor& a, engine::Vec2 pos,
                          engine::Vec2 size, float value = 0, std::string_view back = "ui/progress_back",
                          std::string_view fill = "ui/progress_fill");

struct SliderParts {
    engine::Slider* slider = nullptr;
    engine::Image* back = nullptr;
    engine::Image* fill = nullptr;    // "Fill Area/Fill"
    engine::Image* handle = nullptr;  // "Handle Slide Area/Handle"
};
SliderParts Slider(std::string name, engine::Object* parent, const Anchor& a, engine::Vec2 pos, engine::Vec2 size,
                   float value = 0);

struct ToggleParts {
    engine::Toggle* toggle = nullptr;
    engine::Image* back = nullptr;
    engine::Image* check = nullptr;  // "Checkmark", shown while on
};
ToggleParts Toggle(std::string name, engine::Object* parent, const Anchor& a, engine::Vec2 pos, bool on = true,
                   std::string_view back = "ui/item_frame", std::string_view check = "ui/icon_tick");

// ---- scroll grids ------------------------------------------------------------
// A vertical scroll view: "Viewport" (masked, catching drags) holding
// "Content", a grid that grows to its cells. Put cells under `content`.
struct ScrollGridParts {
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* viewport = nullptr;
    engine::RectTransform* content = nullptr;
    engine::GridLayoutGroup* grid = nullptr;
};
ScrollGridParts ScrollGrid(std::string name, engine::Object* parent, const Anchor& a, engine::Vec2 pos,
                           engine::Vec2 size, engine::Vec2 cellSize, engine::Vec2 spacing, int columns);

// ---- popups ------------------------------------------------------------------
// A popup: the root (named after its class) fills the screen with a
// CanvasGroup; "Veil" darkens and blocks what is behind; "Card" is the
// rounded panel with its "Title" label; scenes put their content on `card`.
struct PopupParts {
    engine::Object* root = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Image* veil = nullptr;
    engine::Image* card = nullptr;
    engine::Text* title = nullptr;
};
PopupParts Popup(std::string name, engine::Object* parent, engine::Vec2 cardSize, std::string title);
// A 60 % dark veil over the whole parent that catches every touch.
engine::Image* Veil(std::string name, engine::Object* parent);

// ---- motion ------------------------------------------------------------------
// Scale 0.8 -> 1 with out-back (what appears pops).
engine::Tween PopIn(engine::Object* o, float duration = 0.3f);
// Scale to 0.8 with in-back (what leaves shrinks).
engine::Tween ShrinkOut(engine::Object* o, float duration = 0.2f);
// Idle breathing: scale 1 -> 1.03 and back, 1.2 s each way, forever.
engine::Tween Breathe(engine::Object* o);

// ---- world -------------------------------------------------------------------
// The main camera (tagged "MainCamera"). The default size makes the 1920-tall
// portrait screen 19.2 world units high: one unit is 100 reference pixels,
// the sprites' own pixels per unit.
engine::Camera* WorldCamera(std::string name = "Main Camera",
                            float orthographicSize = kScreenHeight / (2 * kWorldPixelsPerUnit),
                            engine::Color background = engine::Color::Hex(0x1E1B3A));
// A sprite in the world at `pos` (world units).
engine::SpriteRenderer* WorldSprite(std::string name, engine::Object* parent, std::string_view sprite,
                                    engine::Vec2 pos = {}, int sortingOrder = 0);

}  // namespace content::kit
