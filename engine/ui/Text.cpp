/*
 * Turns a label's text and settings into a style and coloured runs, and shrinks the font until the
 * text fits the rectangle's width. Fitting measures the same Style and Runs that it hands out,
 * through one measurer shared by all labels.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
std::shared_ptr<TextRasterizer>& Measurer() {
    static std::shared_ptr<TextRasterizer> m;
    return m;
}
}  // namespace

void Text::SetMeasurer(std::shared_ptr<TextRasterizer> measurer) { Measurer() = std::move(measurer); }
TextRasterizer* Text::measurer() { return Measurer().get(); }

void Text::SetText(std::string s) {
    // Setting the same text again costs no measuring. Assigning text directly bypasses the fit.
    if (s == text) return;
    text = std::move(s);
    if (fitToWidth) FitToWidth();
}

void Text::FitToWidth() {
    TextRasterizer* m = measurer();
    if (!m) return;
    // Taken once, at the first fit; a fontSize assigned later is overwritten by the next one.
    if (madeSize_ <= 0) madeSize_ = fontSize;
    // Every fit starts again from the made size, so a shorter text grows back.
    fontSize = madeSize_;
    wrap = false;
    if (text.empty() || ellipsis) return;
    const float width = rectTransform()->rect().width;
    if (width <= 0) return;
    auto inkWidth = [&] {
        TextStyle style = Style();
        style.maxWidth = 0;
        return m->Measure(Runs(), style).width;
    };
    float w = inkWidth();
    if (w <= width) return;
    const float floor = std::max(12.0f, madeSize_ * fitFloor);
    // Made at 48, with 400 units of text in a width of 300, the first try is 36, above the floor
    // of 33.6. Width need not scale exactly with size, so the loop measures again and steps down
    // by 2.
    float size = std::max(floor, std::floor(madeSize_ * width / w));
    for (;;) {
        fontSize = size;
        w = inkWidth();
        if (w <= width || size <= floor) break;
        size = std::max(floor, size - 2);
    }
    if (w > width) wrap = true;  // at the floor and still too long: a second line
}

TextStyle Text::Style() {
    TextStyle s;
    s.fontSize = fontSize;
    s.bold = bold;
    Color fc = finalColor();
    s.color = fc;
    s.outlineColor = outlineColor;
    s.outlineColor.a *= fc.a;  // the outline fades with the text
    s.outlineWidth = outlineWidth;
    s.align = alignment;
    s.maxWidth = wrap ? rectTransform()->rect().width : 0;
    s.lineSpacing = lineSpacing;
    s.markup = richText;
    return s;
}

std::vector<TextRun> Text::Runs() {
    Color fc = finalColor();
    if (!richText) return text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text, fc}};
    auto runs = ParseMarkup(text, fc);
    // Markup colours keep their own alpha, times the groups' alpha.
    float groupAlpha = CanvasGroup::For(gameObject()).alpha;
    // Runs in the label's own colour already carry the group alpha from finalColor; multiplying
    // again would fade them twice.
    for (auto& r : runs)
        if (!(r.color == fc)) r.color.a *= groupAlpha;
    return runs;
}

std::string Text::VisibleText() {
    std::string out;
    for (auto& r : Runs()) out += r.text;
    return out;
}

}  // namespace engine
