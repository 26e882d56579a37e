/*
 * Assembles the figure from the body up, storing each rig and picture in the CharacterHeadCard as
 * it is made. The order matters: the head follows a bone of the body rig and the face one of the
 * head rig, so each rig must exist before the part that follows it. The parts start with
 * placeholder looks.
 */
#include "content/scenes/HeadCardFigure.h"

#include <string>

#include "content/art/ArtNames.h"
#include "content/scenes/UiKit.h"
#include "content/skeletons/PartLayout.h"
#include "content/skeletons/Skeletons.h"
#include "engine/render/UISkeleton.h"
#include "engine/skeleton/BoneFollower.h"
#include "game/mixbeat/CharacterHeadCard.h"
#include "game/core/SpineAnim.h"

namespace content {

namespace {
namespace A = art;
using engine::Object;

// Puts a skeleton on the object and wraps it in the SpineAnim that the card's fields hold. The
// first skin is only a start: "0", or for the mouth the name of picture 1, as mouth skins go by
// picture name.
Pylo::Runtime::SpineAnim* Rig(Object* o, Skeletons::Rig rig) {
    engine::SkeletonGraphic* g = engine::AddUISkeleton(o, Skeletons::Get(rig));
    g->skeleton().SetSkin(rig == Skeletons::Rig::Mouth ? Skeletons::MouthPicture(1) : "0");
    g->Refresh();
    auto* wrap = o->AddComponent<Pylo::Runtime::SpineAnim>();
    wrap->skeletonUI = g;
    return wrap;
}

engine::Image* FacePicture(const char* name, Object* frame, A::Box box) {
    engine::Image* img = kit::Image(name, frame, "ui/item_bg_empty", kit::anchor::Centre, {}, {float(box.w), float(box.h)});
    img->raycastTarget = false;
    // Hidden from the start, so the placeholder sprite does not show until something switches the
    // picture on.
    img->gameObject()->SetActive(false);
    return img;
}
}  // namespace

CharacterHeadCard* BuildHeadCardFigure(Object* parent, float scale) {
    using R = Skeletons::Rig;
    Object* root = kit::Node("visualCharacter", parent, kit::anchor::Bottom, {}, {float(A::kBodyBox.w), kHeadCardHeight});
    // Pivot at the feet, so the scale below leaves them standing at the parent's pivot.
    kit::RectOf(root)->SetPivot({0.5f, 0});
    root->transform().SetLocalScale({scale, scale, 1});
    auto* card = root->AddComponent<CharacterHeadCard>();

    Object* body = kit::Node("spineBody", root, kit::anchor::Bottom, {}, {0, 0});
    kit::RectOf(body)->SetPivot({0.5f, 0});
    card->spineBody = Rig(body, R::Body);

    Object* head = kit::Node("spineHead", root, kit::anchor::Bottom, {}, {float(A::kHeadBox.w), float(A::kHeadBox.h)});
    card->spineHead = Rig(head, R::Head);
    head->AddComponent<engine::BoneFollower>(card->spineBody->Player(), "neck");

    // The face follows the head bone, tilt and squash included; the saved
    // part positions are offsets from the face centre.
    Object* face = kit::Node("Face", head, kit::anchor::Centre, {}, {0, 0});
    auto* follow = face->AddComponent<engine::BoneFollower>(card->spineHead->Player(), "head");
    follow->followScale = true;
    Object* frame = kit::Node("FaceFrame", face, kit::anchor::Centre,
                              {0, float(A::kHeadNeckPixelY) - 310.0f}, {0, 0});
    card->imgEye = FacePicture("imgEye", frame, A::kEyesBox);
    card->imgMouth = FacePicture("imgMouth", frame, A::kMouthBox);
    // The mouth rig is a child of imgMouth, so it stays hidden for as long as that picture is
    // switched off.
    Object* mouthRig = kit::Node("spineMouth", card->imgMouth->gameObject(), kit::anchor::Centre, {},
                                 {float(A::kMouthBox.w), float(A::kMouthBox.h)});
    card->spineMouth = Rig(mouthRig, R::Mouth);
    card->imgAcc = FacePicture("imgAcc", frame, A::kAccBox);

    // Made after the head, so that the arms come in front of it.
    Object* hand = kit::Node("spineHand", root, kit::anchor::Bottom, {}, {0, 0});
    kit::RectOf(hand)->SetPivot({0.5f, 0});
    card->spineHand = Rig(hand, R::Hand);
    return card;
}

}  // namespace content
