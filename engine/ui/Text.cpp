#include "engine/ui/Text.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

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
