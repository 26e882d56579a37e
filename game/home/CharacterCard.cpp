/*
 * Draws a monster record as a stack of UI images measured from the neck, which is the origin of
 * both the head group and the body group. SetData clears the old picture, looks up a sprite for
 * each recorded part, places it in art pixels and finally calls CountBox. CountBox reads which
 * pieces are showing and scales and shifts their common parent to fit the card. The pieces must
 * therefore exist before SetData runs, and Awake builds them when the scene has not.
 */
#include "game/home/CharacterCard.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "game/core/Find.h"
#include "game/data/BodyAsset.h"
#include "game/data/DataManager.h"
#include "game/data/HeadAsset.h"

namespace {
// The picture layout the generated parts are drawn to (pixels, y up, origin
// at the neck): a 512 x 512 head whose point (256, 460) from its top-left is
// the neck, the face centre 310 px from the head's top, and a 512 x 768 body
// box hanging from the neck.
constexpr float kHead = 512;
constexpr float kNeckInHead = 460;
constexpr float kFaceCentreInHead = 310;
constexpr float kBodyBoxW = 512, kBodyBoxH = 768;
struct Piece {
    const char* suffix;
    float jointX, jointY;  // body box, y down
    float pivotX, pivotY;  // picture, from the top-left
};
// The order must match the imgs array in SetData, which pairs image and entry by index. Joint and
// pivot are the same point seen twice: where the piece hangs in the body box, and where that spot
// lies in its own picture.
constexpr Piece kPieces[] = {{"leg_l", 176, 400, 0.5f, 0.1f},  {"leg_r", 336, 400, 0.5f, 0.1f},
                             {"torso", 256, 0, 0.5f, 0.0f},    {"arm_l", 96, 90, 0.62f, 0.12f},
                             {"arm_r", 416, 90, 0.38f, 0.12f}};

engine::RectTransform* Rect(engine::Object* o) {
    if (auto* r = o->GetComponent<engine::RectTransform>()) return r;
    return o->AddComponent<engine::RectTransform>();
}

engine::Image* MakeImage(const char* name, engine::Object* parent) {
    engine::Object* o = engine::Object::Create(name, parent);
    Rect(o);
    auto* img = o->AddComponent<engine::Image>();
    img->raycastTarget = false;
    o->SetActive(false);
    return img;
}

// Shows `sprite` at its own size, or hides the image when there is none.
bool Put(engine::Image* img, const std::string& sprite) {
    if (!img) return false;
    img->SetSprite(sprite);
    // The result tells the caller whether there is a picture to place. A missing sprite hides the
    // image instead of leaving an empty box.
    const bool ok = !sprite.empty() && img->sprite() != nullptr;
    if (ok) img->SetNativeSize();
    img->gameObject()->SetActive(ok);
    return ok;
}

// A missing asset or an index outside its contents gives an empty name, which Put turns into a
// hidden image.
template <class Asset>
std::string ItemSprite(const Asset* a, int index) {
    if (!a || index < 0 || index >= static_cast<int>(a->contents.size())) return {};
    return a->contents[static_cast<size_t>(index)].spriteItem.name;
}
}  // namespace

void CharacterCard::Awake() {
    // imgHead stands for the whole set: when it is assigned, none of the other parts are built.
    if (!imgHead) BuildParts();
}

// Builds card > parent > ParentBody and ParentHead, with the images below those two. CountBox
// scales only "parent", so the positions that SetData gives the pieces can stay in art pixels
// whatever the card's size.
void CharacterCard::BuildParts() {
    engine::Object* root = gameObject();
    Rect(root);
    engine::Object* parent = engine::Object::Create("parent", root);
    Rect(parent);
    _currentParent = parent;
    engine::Object* body = engine::Object::Create("ParentBody", parent);
    ParentBody = Rect(body);
    engine::Object* head = engine::Object::Create("ParentHead", parent);
    ParentHead = Rect(head);
    imgLegL = MakeImage("imgLegL", body);
    imgLegR = MakeImage("imgLegR", body);
    imgBody = MakeImage("imgBody", body);
    imgArmL = MakeImage("imgArmL", body);
    imgArmR = MakeImage("imgArmR", body);
    imgHead = MakeImage("imgHead", head);
    imgMouth = MakeImage("imgMouth", head);
    imgEye = MakeImage("imgEye", head);
    imgAcc = MakeImage("imgAcc", head);
}

void CharacterCard::ResetData() {
    for (auto* r : {&imgBody, &imgHead, &imgMouth, &imgEye, &imgAcc, &imgArmL, &imgArmR, &imgLegL, &imgLegR})
        if (engine::Image* img = r->Get()) {
            // The cast selects the overload that takes a sprite pointer; Put uses the one that
            // takes a name.
            img->SetSprite(static_cast<const engine::Sprite*>(nullptr));
            img->gameObject()->SetActive(false);
        }
}

void CharacterCard::SetData(const CharacterData* characterData) {
    if (!characterData) {
        ResetData();
        return;
    }
    // A record need not hold every part, so pieces of the previous monster would stay visible
    // without this.
    ResetData();
    DataManager* dm = Find<DataManager>();
    const HeadAsset* heads = dm ? dm->GetAsset<HeadAsset>() : nullptr;
    const BodyAsset* bodies = dm ? dm->GetAsset<BodyAsset>() : nullptr;
    for (const PartData& p : characterData->datas) {
        if (p.index == PartData::kNone) continue;
        switch (p.part) {
            case step::head:
                if (Put(imgHead.Get(), ItemSprite(heads, p.index))) {
                    auto* r = Rect(imgHead->gameObject());
                    // Pivots count from the bottom while the layout counts from the top, hence the
                    // 1 minus. The neck ends up at 1 - 460 / 512, about 0.10 of the picture's
                    // height, and position (0, 0) then puts it on the origin.
                    r->SetPivot({0.5f, 1.0f - kNeckInHead / kHead});
                    r->SetAnchoredPosition({0, 0});
                }
                break;
            case step::eyes:
            case step::mouth:
            case step::acc: {
                engine::Image* img = p.part == step::eyes ? imgEye.Get() : p.part == step::mouth ? imgMouth.Get()
                                                                                                  : imgAcc.Get();
                ItemAsset* items = dm ? dm->GetItemAsset(p.part) : nullptr;
                // The face centre lies 460 - 310 = 150 pixels above the neck. An offset of (0.5,
                // 0.5) in the record puts the part at about (48.2, 198.2).
                if (Put(img, ItemSprite(items, p.index)))
                    Rect(img->gameObject())
                        ->SetAnchoredPosition({p.localPos.x * alphaDistance,
                                               kNeckInHead - kFaceCentreInHead + p.localPos.y * alphaDistance});
                break;
            }
            case step::body: {
                // The index can be checked only when the body asset was found. Without it the
                // sprite names are tried as they are, and Put hides those that do not load.
                if (bodies && (p.index < 0 || p.index >= static_cast<int>(bodies->contents.size()))) break;
                const std::string base = "body/" + std::to_string(p.index) + "/";
                engine::Image* imgs[] = {imgLegL.Get(), imgLegR.Get(), imgBody.Get(), imgArmL.Get(), imgArmR.Get()};
                for (size_t i = 0; i < 5; ++i) {
                    if (!Put(imgs[i], base + kPieces[i].suffix)) continue;
                    auto* r = Rect(imgs[i]->gameObject());
                    r->SetPivot({kPieces[i].pivotX, 1.0f - kPieces[i].pivotY});
                    // Moves the joint from the box's top-left corner to its top centre, which is
                    // the neck, and flips y. The left arm's (96, 90) becomes (-160, -90), the
                    // torso's (256, 0) becomes (0, 0).
                    r->SetAnchoredPosition({kPieces[i].jointX - kBodyBoxW / 2, -kPieces[i].jointY});
                }
                break;
            }
            default: break;  // the dance has no picture
        }
    }
    // Has to come last: it measures the pieces that are active now and the place the accessory was
    // given.
    CountBox();
}

void CharacterCard::ResetPartPosition() {
    if (auto* h = ParentHead.Get()) h->SetAnchoredPosition({0, 0});
    if (auto* b = ParentBody.Get()) b->SetAnchoredPosition({0, 0});
}

// Measures from neck to feet and to head top, then fits that span. Head and body give 460 and
// -768, a height of 1228. On a 400 x 614 card the factors are 0.78 and 0.5; the smaller, times the
// 0.92 margin, gives a scale of 0.46. The middle of the monster lies at -154, so the parent moves
// up by 154 * 0.46, about 71.
void CharacterCard::CountBox() {
    if (!_currentParent) {
        engine::Object* p = engine::Object::Create("parent", gameObject());
        Rect(p);
        _currentParent = p;
    }
    ResetPartPosition();
    const bool hasBody = imgBody && imgBody->gameObject()->activeSelf();
    const bool hasHead = imgHead && imgHead->gameObject()->activeSelf();
    bottom_ = hasBody ? -kBodyBoxH : 0;
    top_ = hasHead ? kNeckInHead : 0;
    if (hasHead && imgAcc && imgAcc->gameObject()->activeSelf()) {
        // A tall hat raises the top.
        auto* r = Rect(imgAcc->gameObject());
        // Takes the accessory as centred on its position, so half its height is added; one below
        // the head's top changes nothing.
        top_ = std::max(top_, r->anchoredPosition().y + r->sizeDelta().y * 0.5f);
    }
    // With neither head nor body the span is 0, and the floor of 1 keeps the division below valid.
    const float h = std::max(1.0f, top_ - bottom_);
    engine::RectTransform* card = Rect(gameObject());
    const engine::Vec2 size = card->rect().size();
    // A card side that has no size yet counts as a factor of 1 instead of shrinking the monster to
    // nothing.
    const float scale = std::min(size.x > 0 ? size.x / kBodyBoxW : 1.0f, size.y > 0 ? size.y / h : 1.0f) * 0.92f;
    engine::Transform& t = _currentParent->transform();
    t.SetLocalScale({scale, scale, 1});
    Rect(_currentParent.Get())->SetAnchoredPosition({0, -(top_ + bottom_) * 0.5f * scale});
}

void CharacterCard::SetMaskable(bool isMaskable) {
    for (auto* r : {&imgBody, &imgHead, &imgMouth, &imgEye, &imgAcc, &imgArmL, &imgArmR, &imgLegL, &imgLegR})
        if (engine::Image* img = r->Get()) img->maskable = isMaskable;
}
