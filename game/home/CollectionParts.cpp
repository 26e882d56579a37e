/*
 * Builds a collection card in code: a root, a sliced frame inside it, and on the frame the monster
 * picture and the money pill with its label. Sizes follow from the card size passed in, except the
 * pill's height and coin space, which are fixed in pixels. The returned pointers let the caller
 * fill in the monster, the money and the frame for its rarity; until then the card shows the frame
 * of rarity 1.
 */
#include "game/home/CollectionParts.h"

#include <algorithm>

#include "engine/ui/Image.h"

namespace collection {

namespace {
engine::RectTransform* Rect(engine::Object* o) {
    if (auto* r = o->GetComponent<engine::RectTransform>()) return r;
    return o->AddComponent<engine::RectTransform>();
}
}  // namespace

// Out-of-range rarities take the nearest frame: 0 gives frame 1 and 9 gives frame 5.
std::string FrameSprite(int rarity) { return "ui/card_frame_" + std::to_string(std::clamp(rarity, 1, 5)); }

engine::Text* MakeLabel(const std::string& name, engine::Object* parent, const std::string& text, float size,
                        engine::Vec2 pos, engine::Vec2 box) {
    engine::Object* o = engine::Object::Create(name, parent);
    auto* r = Rect(o);
    r->SetAnchoredPosition(pos);
    r->SetSizeDelta(box);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->bold = true;
    t->outlineWidth = 4;
    // Labels take no raycasts, so a tap on the text can reach what lies under it.
    t->raycastTarget = false;
    return t;
}

// For a 300 x 400 card the picture is 252 x 280 and sits 32 above the middle. The pill is 258
// wide, centred at -152, which leaves 8 pixels below it.
CardParts BuildCard(const std::string& name, engine::Object* parent, engine::Vec2 size) {
    CardParts c;
    c.root = engine::Object::Create(name, parent);
    Rect(c.root)->SetSizeDelta(size);
    engine::Object* frame = engine::Object::Create("tfCard", c.root);
    c.tfCard = Rect(frame);
    c.tfCard->SetSizeDelta(size);
    auto* img = frame->AddComponent<engine::Image>();
    img->SetSprite(FrameSprite(1));
    img->type = engine::Image::Type::Sliced;
    engine::Object* pic = engine::Object::Create("characterCard", frame);
    auto* pr = Rect(pic);
    pr->SetAnchoredPosition({0, size.y * 0.08f});
    pr->SetSizeDelta({size.x * 0.84f, size.y * 0.70f});
    c.card = pic->AddComponent<CharacterCard>();
    engine::Object* pill = engine::Object::Create("moneyBack", frame);
    auto* pillRect = Rect(pill);
    // Nearly the sprite's own height, so the coin it draws stays round.
    pillRect->SetAnchoredPosition({0, -size.y * 0.5f + 48});
    pillRect->SetSizeDelta({size.x * 0.86f, 80});
    auto* pillImg = pill->AddComponent<engine::Image>();
    pillImg->SetSprite("ui/coin_banner");
    pillImg->type = engine::Image::Type::Sliced;
    pillImg->raycastTarget = false;
    // The pill draws its coin in its left 96 pixels; the value takes the rest.
    const float coin = 96, rim = 12;
    // Centres the label in the space between coin and rim. On a 258 wide pill it is 258 - 96 - 12
    // = 150 wide and shifted right by 42, so it starts right after the coin and ends 12 pixels
    // before the edge.
    c.money = MakeLabel("tmpMoney", pill, "$ 00.000", 34, {(coin - rim) * 0.5f, 0}, {size.x * 0.86f - coin - rim, 80});
    // A duel monster's worth runs to thirteen characters: it shrinks to stay on one line.
    c.money->fitToWidth = true;
    c.money->fitFloor = 0.5f;
    c.money->FitToWidth();
    return c;
}

}  // namespace collection
