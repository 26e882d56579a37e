#include "content/scenes/MonsterTemplates.h"

#include "content/art/ArtNames.h"
#include "content/skeletons/Skeletons.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "game/builder/Accesory.h"
#include "game/builder/Body.h"
#include "game/builder/CharacterController.h"
#include "game/builder/Dance.h"
#include "game/builder/Eye.h"
#include "game/builder/Face.h"
#include "game/builder/ModelController.h"
#include "game/builder/MoveController.h"
#include "game/builder/Mouth.h"
#include "game/builder/SpineBody.h"
#include "game/builder/SpineHead.h"
#include "game/core/SpineAnim.h"

namespace content {

namespace {

using engine::Object;
using engine::Vec3;
namespace art = content::art;

// Draw order inside one monster: torso and legs, head, face, hat, arms.
constexpr int kOrderBody = 0, kOrderHead = 1, kOrderFace = 3, kOrderAcc = 4, kOrderHands = 5;

// Where the face parts look right with no saved position (face frame units).
constexpr float FaceY(engine::Vec2 headPixel) {
    return (256.0f - headPixel.y) / 100.0f + (kHeadCentreAboveNeck - kFaceFrameAboveNeck);
}

// Keeps a rig on the animation of another (the hands on the body's), so a
// record-built monster whose body loops its idle moves its arms too.
class RigMirror : public engine::Component {
public:
    engine::Ref<engine::SkeletonPlayer> source;
    void LateUpdate() override {
        auto* me = gameObject()->GetComponent<engine::SkeletonAnimation>();
        engine::SkeletonPlayer* src = source.Get();
        if (!me || !src || !me->valid() || !src->valid()) return;
        engine::TrackEntry* from = src->state().GetCurrent(0);
        engine::TrackEntry* to = me->state().GetCurrent(0);
        if (!from) {
            if (to) me->state().ClearTracks();
        } else {
            if (!to || to->animationName() != from->animationName())
                to = me->state().SetAnimation(0, from->animationName(), from->loop);
            if (to) to->SetTrackTime(from->trackTime());
        }
        me->Refresh();
    }
};

engine::SkeletonAnimation* Rig(Object* o, std::shared_ptr<const engine::SkeletonData> data, int order) {
    auto* sk = o->AddComponent<engine::SkeletonAnimation>(std::move(data));
    sk->skeleton().scaleX = sk->skeleton().scaleY = kRigScale;
    sk->sortingOrder = order;
    sk->Refresh();
    return sk;
}

Pylo::Runtime::SpineAnim* Wrap(Object* o, engine::SkeletonAnimation* sk) {
    auto* a = o->AddComponent<Pylo::Runtime::SpineAnim>();
    a->skeletonAnimation = sk;
    return a;
}

engine::SpriteRenderer* Picture(Object* o, int order) {
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sortingOrder = order;
    return r;
}

Object* Child(const char* name, Object* parent, Vec3 pos = {}) {
    Object* o = Object::Create(name, parent);
    o->transform().SetLocalPosition(pos);
    return o;
}

template <class Part>
Part* MovablePart(Object* o, int order, engine::Vec2 boxSize, bool withBox) {
    auto* part = o->AddComponent<Part>();
    part->sr = Picture(o, order);
    part->move = o->AddComponent<MoveController>();
    if (withBox) {
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->size = boxSize;
        box->SetEnabled(false);  // nothing to drag before a choice
        if constexpr (std::is_same_v<Part, Eye>) part->box = box;
        else part->col = box;
    }
    return part;
}

Object* BuildCharacter(Object* parent) {
    Object* root = Object::Create(kCharacterTemplate, parent);
    auto* cc = root->AddComponent<CharacterController>();
    Object* visual = Child("Visual", root);
    cc->objVisual = visual;

    // Body: the rig with the head on its neck, the hands drawn over the face.
    Object* bodyObj = Child("Body", visual);
    auto* body = bodyObj->AddComponent<Body>();
    body->sr = Picture(Child("BodyPicture", bodyObj), kOrderBody);
    Object* bodyRigObj = Child("BodyRig", bodyObj);
    auto* bodyRig = Rig(bodyRigObj, Skeletons::Body(), kOrderBody);
    body->spineBody = Wrap(bodyRigObj, bodyRig);
    Object* handObj = Child("HandRig", bodyObj);
    body->spineHand = Wrap(handObj, Rig(handObj, Skeletons::Hand(), kOrderHands));

    Object* neck = Child("Head", bodyRigObj);
    auto* onNeck = neck->AddComponent<engine::BoneFollower>(bodyRig, "neck");
    Object* headRigObj = Child("HeadRig", neck);
    auto* headRig = Rig(headRigObj, Skeletons::Head(), kOrderHead);
    auto* face = headRigObj->AddComponent<Face>();
    face->renderMesh = headRig;
    face->spineHead = Wrap(headRigObj, headRig);
    // The head is drawn by its rig; this renderer only carries the picture
    // that goes into the record.
    face->sr = Picture(headRigObj, kOrderHead);
    face->sr->SetEnabled(false);
    Object* headBone = Child("HeadBone", headRigObj);
    auto* onHead = headBone->AddComponent<engine::BoneFollower>(headRig, "head");
    // The parts take their start positions when the monster is initialised,
    // right after it is made: place the head now, not at the first frame.
    onNeck->Follow();
    onHead->Follow();
    Object* frame = Child("Face", headBone, {0, kFaceFrameAboveNeck, 0});
    // The head picture's corners in the face frame: the build screen's drag
    // rectangle follows them, so a dragged part stays on the head. The top
    // reaches the crown, where hats rest.
    {
        const float centre = kHeadCentreAboveNeck - kFaceFrameAboveNeck;
        // Heads fill about three quarters of their box; a part's middle keeps
        // inside the inner part of that, so even wide eyes stay mostly on it.
        const float halfWide = art::kHeadBox.w * 0.24f / 100.0f, halfLow = art::kHeadBox.h * 0.32f / 100.0f;
        Child(kHeadMinMarker, frame, {-halfWide, centre - halfLow, 0});
        Child(kHeadMaxMarker, frame, {halfWide, FaceY(art::kAccAnchor) + 0.05f, 0});
    }

    const engine::Vec2 eyesBox{art::kEyesBox.w / 100.0f, art::kEyesBox.h / 100.0f};
    const engine::Vec2 mouthBox{art::kMouthBox.w / 100.0f, art::kMouthBox.h / 100.0f};
    auto* eye = MovablePart<Eye>(Child("Eye", frame, {0, FaceY(art::kEyesAnchor), 0}), kOrderFace, eyesBox, true);
    Object* mouthObj = Child("Mouth", frame, {0, FaceY(art::kMouthAnchor), 0});
    auto* mouth = MovablePart<Mouth>(mouthObj, kOrderFace, mouthBox, true);
    Object* mouthRigObj = Child("MouthRig", mouthObj);
    auto* mouthRig = Wrap(mouthRigObj, Rig(mouthRigObj, Skeletons::Mouth(), kOrderFace));
    mouthRigObj->SetActive(false);
    auto* acc = MovablePart<Accesory>(Child("Acc", frame, {0, FaceY(art::kAccAnchor), 0}), kOrderAcc, {}, false);

    Object* danceObj = Child("Dance", visual);
    auto* dance = danceObj->AddComponent<Dance>();
    dance->sr = Picture(danceObj, kOrderAcc);
    // The voice stays on the monster's root: the result screen hides the
    // visual while the monster's end song plays.
    dance->sound = Child("DanceVoice", root)->AddComponent<engine::AudioSource>();
    dance->spineMouth = mouthRig;
    dance->spineHand = body->spineHand;
    dance->spineBody = body->spineBody;
    dance->spineFace = face->spineHead;
    dance->srMouth = mouth->sr;
    // The end-of-game songs are not held here: the one that plays is made
    // when the result screen asks for it (three would hold 20 MB all game).

    // Random mode puffs at the head and at the body.
    Object* smokeHead = Child("SmokeHead", root, {0, 7.68f + kHeadCentreAboveNeck, 0});
    Picture(smokeHead, kOrderHands + 1)->SetSprite(art::ui::kGlow);
    smokeHead->transform().SetLocalScale({2.5f, 2.5f, 1});
    smokeHead->SetActive(false);
    Object* smokeBody = Child("SmokeBody", root, {0, 3.5f, 0});
    Picture(smokeBody, kOrderHands + 1)->SetSprite(art::ui::kGlow);
    smokeBody->transform().SetLocalScale({2.5f, 2.5f, 1});
    smokeBody->SetActive(false);
    cc->objVFXSmokeHead = smokeHead;
    cc->objVFXSmokeBody = smokeBody;

    cc->partBases = {face, eye, mouth, acc, body, dance};
    return root;
}

Object* BuildBody(Object* parent) {
    Object* root = Object::Create(kBodyTemplate, parent);
    auto* sb = root->AddComponent<SpineBody>();
    Object* bodyRigObj = Child("BodyRig", root);
    auto* bodyRig = Rig(bodyRigObj, Skeletons::Body(), kOrderBody);
    bodyRig->skeleton().SetSkin("0");
    Object* handObj = Child("HandRig", root);
    auto* hand = Rig(handObj, Skeletons::Hand(), kOrderHands);
    hand->skeleton().SetSkin("0");
    handObj->AddComponent<RigMirror>()->source = bodyRig;

    Object* neck = Child("Head", bodyRigObj);
    neck->AddComponent<engine::BoneFollower>(bodyRig, "neck")->Follow();
    Object* frame = Child("Face", neck, {0, kFaceFrameAboveNeck, 0});
    auto* head = frame->AddComponent<SpineHead>();
    head->headMesh = Picture(Child("HeadPicture", neck, {0, kHeadCentreAboveNeck, 0}), kOrderHead);
    head->srEyes = Picture(Child("Eyes", frame, {0, FaceY(art::kEyesAnchor), 0}), kOrderFace);
    head->srMouth = Picture(Child("Mouth", frame, {0, FaceY(art::kMouthAnchor), 0}), kOrderFace);
    head->srAcc = Picture(Child("Acc", frame, {0, FaceY(art::kAccAnchor), 0}), kOrderAcc);
    sb->head = head;
    return root;
}

Object* BuildModel(Object* parent) {
    Object* root = Object::Create(kModelTemplate, parent);
    // The touch area covers the body and the head.
    auto* box = root->AddComponent<engine::BoxCollider2D>();
    box->size = {art::kBodyBox.w / 100.0f, (art::kBodyBox.h + art::kHeadBox.h) / 100.0f};
    box->offset = {0, box->size.y / 2};
    Object* badge = Child("LetMeDance", root, {0, (art::kBodyBox.h + art::kHeadBox.h) / 100.0f + 0.8f, 0});
    Picture(badge, kOrderHands + 1)->SetSprite(art::ui::kIconMusic);
    badge->SetActive(false);
    auto* model = root->AddComponent<ModelController>();
    model->goLetmedance = badge;
    return root;
}

}  // namespace

engine::Prefab CharacterTemplate() { return engine::Prefabs::Find(kCharacterTemplate); }
engine::Prefab BodyTemplate() { return engine::Prefabs::Find(kBodyTemplate); }
engine::Prefab ModelTemplate() { return engine::Prefabs::Find(kModelTemplate); }

void RegisterMonsterTemplates() {
    engine::Prefabs::Register(kCharacterTemplate, BuildCharacter);
    engine::Prefabs::Register(kBodyTemplate, BuildBody);
    engine::Prefabs::Register(kModelTemplate, BuildModel);
}

}  // namespace content
