// A label. By default the small colour markup (<color="red">..</color>) is
// understood; with richText off the text shows exactly as written.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Text.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextVerticalAlign { Top, Middle, Bottom };

class Text : public Graphic {
public:
    Text() : Graphic(Kind::Text) { raycastTarget = false; }  // labels rarely catch touches

    std::string text;
    float fontSize = 48;
    bool bold = true;
    TextAlign alignment = TextAlign::Center;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::Middle;
    float outlineWidth = 0;
    Color outlineColor = Color::Hex(0x2B2140);
    bool richText = true;
    bool wrap = false;  // wrap at the rectangle's width
    // One line cut to the rectangle's width with an ellipsis (for texts that
    // come from outside and may be any length); wrap is then not looked at.
    bool ellipsis = false;
    float lineSpacing = 1.15f;

    // Shrink to the rectangle's width, down to fitFloor of the size the
    // label was made with, then wrap onto a second line. A fitting label is
    // fitted again whenever SetText changes its text (counts, prices, timers).
    bool fitToWidth = false;
    float fitFloor = 0.7f;

    void SetText(std::string s);
    // Fits the text as it stands; nothing without a measurer.
    void FitToWidth();
    // What fitting measures with (the real font; the app or the scene
    // builders set it). Null: labels keep their size.
    static void SetMeasurer(std::shared_ptr<TextRasterizer> measurer);
    static TextRasterizer* measurer();
    // The style for the rasteriser, colours with group alpha applied.
    TextStyle Style();
    // The coloured runs as drawn (markup parsed unless richText is off).
    std::vector<TextRun> Runs();
    // The characters shown, without markup tags.
    std::string VisibleText();

    // What the renderer last cut an ellipsis label to, kept so the text is
    // measured again only when it, its width or its size changes.
    struct Fitted {
        std::string source, shown;
        float width = -1, fontSize = 0;
    } fitted;
    // The pixel scale the renderer last drew it at: a label whose scale keeps
    // changing is drawn from a few glyph sizes, a still one exactly.
    float drawnScale = 0;

private:
    float madeSize_ = 0;  // the size before the first fit
};

}  // namespace engine
