// The parts of the build-time monster, the drag, and the controller that
// routes choices to them.
#include "engine/physics/Collider2D.h"
#include "game/builder/Accesory.h"
#include "game/builder/Body.h"
#include "game/builder/CharacterController.h"
#include "game/builder/Eye.h"
#include "game/builder/Face.h"
#include "game/builder/MoveController.h"
#include "game/builder/Mouth.h"
#include "tests/game/builder/BuilderFixture.h"

namespace buildertest {
namespace {

using engine::Vec3;

// Builds one part on its own object and points its sr and move fields at fresh components. The
// position is set before the part is added and before the caller runs Init, so the part cannot
// take the origin for the home it returns to on an empty choice. An Eye's box is left out: the
// first test adds it by hand, the Controller fixture leaves it unset.
template <class Part>
Part* Movable(const char* name, Vec3 at) {
    engine::Object* o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    auto* p = o->AddComponent<Part>();
    p->sr = o->AddComponent<engine::SpriteRenderer>();
    p->move = o->AddComponent<MoveController>();
    return p;
}

using Parts = BuilderTest;

TEST_F(Parts, EmptyEyesChoiceClearsPictureReturnsHomeAndStaysDraggable) {
    auto* eye = Movable<Eye>("Eye", {1, 2, 0});
    eye->box = eye->gameObject()->AddComponent<engine::BoxCollider2D>();
    eye->Init();
    EXPECT_EQ(eye->itemAsset, items[0].get());
    eye->GenItem(2);
    // The new picture grows in over time, so the scale is read only after ten frames; read at
    // once, the height could still be short of 1.
    Frames(10);
    ASSERT_NE(eye->sr->sprite(), nullptr);
    EXPECT_EQ(eye->sr->sprite()->name, Pic("eyes", 2));
    EXPECT_EQ(eye->sr->transform().localScale().y, 1.0f);  // grew back to full height
    eye->transform().SetPosition({4, -3, 0});  // dragged away

    eye->GenItem(PartData::kNone);
    EXPECT_EQ(eye->sr->sprite(), nullptr);
    // No frame has run since the choice, so the way back from (4, -3, 0) to (1, 2, 0) is a jump
    // inside GenItem, not a glide.
    EXPECT_EQ(eye->transform().position(), (Vec3{1, 2, 0}));
    EXPECT_TRUE(eye->move->allowMove);
    EXPECT_TRUE(eye->box->enabled());
    EXPECT_EQ(eye->GetIndex(), PartData::kNone);
    // This is the whole hint history from Init through both choices: one "on" and one "off", in
    // that order.
    EXPECT_EQ(hints, (std::vector<std::string>{"on", "off"}));

    // Finishing the step locks the eye in two ways, through the drag flag and through its
    // collider, where the empty choice left both on.
    eye->OnDonePart();
    EXPECT_FALSE(eye->move->allowMove);
    EXPECT_FALSE(eye->box->enabled());
    // Random mode asks its own hint, with the part.
    UserData::IsMixRandomMode = true;
    eye->GenItem(1);
    EXPECT_EQ(hints.back(), "on/1");
}

TEST_F(Parts, NewAccessoryReplacesItsColliderAndDoneRemovesIt) {
    auto* acc = Movable<Accesory>("Acc", {0, 1, 0});
    acc->part = step::eyes;  // the accessory always reads its own catalogue
    acc->Init();
    EXPECT_EQ(acc->itemAsset, items[2].get());
    acc->GenItem(1);
    engine::BoxCollider2D* first = acc->col.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->size.x, 2.0f);  // 200 px at 100 per unit
    // The entry brings its own place: picture 1 moves the accessory from its start at (0, 1, 0) to
    // (0.5, 3, 0), and picture 2 below moves it to (1, 4, 0).
    EXPECT_EQ(acc->transform().localPosition(), (Vec3{0.5f, 3, 0}));
    acc->GenItem(2);
    // The frame lets the replaced collider go before the components are counted. Just one may be
    // left, or the old box of 2 units would stay beside the new one of 3.
    Frames(1);
    engine::BoxCollider2D* second = acc->col.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(second->size.x, 3.0f);
    EXPECT_EQ(acc->gameObject()->GetComponents<engine::BoxCollider2D>().size(), 1u);
    EXPECT_EQ(acc->transform().localPosition(), (Vec3{1, 4, 0}));

    // The empty choice goes home and keeps the collider it has.
    acc->GenItem(PartData::kNone);
    EXPECT_EQ(acc->col.Get(), second);
    EXPECT_EQ(acc->transform().position(), (Vec3{0, 1, 0}));

    acc->OnDonePart();
    Frames(1);
    EXPECT_FALSE(acc->col);
    EXPECT_TRUE(acc->gameObject()->GetComponents<engine::BoxCollider2D>().empty());
    EXPECT_FALSE(acc->move->allowMove);
}

// The skin name belongs to the chosen entry and is not the index itself: entry 0 gives the head
// skin "2", while entry 1 gives body and hand skin "1".
TEST_F(Parts, HeadAndBodyTakeTheSkinOfTheirEntryAndKeepItOutOfRange) {
    engine::Object* o = engine::Object::Create("Face");
    auto* face = o->AddComponent<Face>();
    face->sr = o->AddComponent<engine::SpriteRenderer>();
    auto* headRig = Wrapped("HeadRig", o);
    face->spineHead = headRig;
    face->renderMesh = headRig->skeletonAnimation;
    face->Init();
    // The head mesh stays hidden from Init until a choice is made, which GenItem(0) then does.
    EXPECT_FALSE(face->renderMesh->enabled());
    face->GenItem(0);
    EXPECT_TRUE(face->renderMesh->enabled());
    EXPECT_EQ(headRig->GetSkeleton()->skinName(), "2");
    // Index 7 is past the catalogue. The sprite ends up null, but the rig keeps skin "2" from the
    // last valid choice instead of being reset.
    face->GenItem(7);
    EXPECT_EQ(face->sr->sprite(), nullptr);
    EXPECT_EQ(headRig->GetSkeleton()->skinName(), "2");

    engine::Object* b = engine::Object::Create("Body");
    auto* body = b->AddComponent<Body>();
    body->spineBody = Wrapped("BodyRig", b);
    body->spineHand = Wrapped("HandRig", b);
    body->Init();
    // The hand follows the same rule as the head mesh, but here the whole object is switched off,
    // not just its renderer.
    EXPECT_FALSE(body->spineHand->gameObject()->activeSelf());
    body->GenItem(1);
    EXPECT_TRUE(body->spineHand->gameObject()->activeSelf());
    EXPECT_EQ(body->spineBody->GetSkeleton()->skinName(), "1");
    EXPECT_EQ(body->spineHand->GetSkeleton()->skinName(), "1");
}

TEST_F(Parts, DragFollowsTheFingerAndStopsOnTheRectangleEdges) {
    engine::Object* lo = engine::Object::Create("Min");
    lo->transform().SetPosition({-1, -2, 0});
    engine::Object* hi = engine::Object::Create("Max");
    hi->transform().SetPosition({3, 4, 0});
    auto* m = engine::Object::Create("Part")->AddComponent<MoveController>();
    // Without corners nothing is clamped.
    EXPECT_EQ(m->GetPosition({9, 9, 1}), (Vec3{9, 9, 1}));
    m->SetMinMaxPos(&lo->transform(), &hi->transform());
    struct Case { Vec3 in, want; };
    // The corners span x from -1 to 3 and y from -2 to 4. Each axis is clamped separately and z
    // passes through: (-5, 10, 0) becomes (-1, 4, 0), and (2, -9, 7) keeps its 7. A point on the
    // corner itself stays where it is.
    const Case cases[] = {
        {{5, 0, 0}, {3, 0, 0}},     {{-5, 10, 0}, {-1, 4, 0}}, {{2, -9, 7}, {2, -2, 7}},
        {{0.5f, 1, 0}, {0.5f, 1, 0}}, {{3, 4, 0}, {3, 4, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(m->GetPosition(c.in), c.want) << c.in.x << "," << c.in.y;

    // A pressed part chases the finger (5 per second) and ends on the edge.
    m->SetAllowMove(true);
    engine::Camera* cam = engine::Camera::main();
    // Touches are fed in screen coordinates, so the world points of the test go through the main
    // camera first.
    auto screen = [&](Vec3 w) { Vec3 s = cam->WorldToScreenPoint(w); return engine::Vec2{s.x, s.y}; };
    engine::InputFeed::PushTouch(0, engine::TouchPhase::Began, screen({0, 0, 0}));
    Frames(1);
    m->OnMouseDown();
    EXPECT_TRUE(m->isSelected);
    engine::InputFeed::PushTouch(0, engine::TouchPhase::Moved, screen({8, 1, 0}));
    Frames(1);
    const float x1 = m->transform().position().x;
    // The finger is at x 8, but the target is clamped to 3 before the step is taken: one frame
    // covers 5 / 60 of the distance from 0, so 0.25. Chasing the raw finger would give about 0.67.
    EXPECT_NEAR(x1, 3 * (5.0f / 60), 1e-3f);  // a twelfth of the way to the edge
    // Each frame leaves 11/12 of the distance, so the part nears the edge without a fixed arrival;
    // after 240 frames the rest is far below the tolerance.
    Frames(240);
    EXPECT_NEAR(m->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(m->transform().position().y, 1, 1e-3f);
    // Released while frozen, the press is kept (the part no longer moves anyway).
    m->SetAllowMove(false);
    m->OnMouseUp();
    EXPECT_TRUE(m->isSelected);
    m->SetAllowMove(true);
    m->OnMouseUp();
    EXPECT_FALSE(m->isSelected);
    // A corner whose screen is gone counts as missing.
    engine::DestroyImmediate(hi);
    EXPECT_EQ(m->GetPosition({9, 9, 0}), (Vec3{9, 9, 0}));
}

// A controller wired by hand, with eyes, mouth, accessory and dance but no head or body, so tests
// can also ask for steps that have no part. The parts hang under the visual, which stays at the
// origin, so their local and world places agree. The visual starts switched off to show that Init
// turns it on.
class Controller : public BuilderTest {
protected:
    void SetUp() override {
        BuilderTest::SetUp();
        engine::Object* root = engine::Object::Create("Character");
        cc = root->AddComponent<CharacterController>();
        visual = engine::Object::Create("Visual", root);
        visual->SetActive(false);
        cc->objVisual = visual;
        smokeHead = engine::Object::Create("SmokeHead", root);
        smokeBody = engine::Object::Create("SmokeBody", root);
        cc->objVFXSmokeHead = smokeHead;
        cc->objVFXSmokeBody = smokeBody;
        eye = Movable<Eye>("Eye", {0, 1, 0});
        mouth = Movable<Mouth>("Mouth", {0, -0.2f, 0});
        acc = Movable<Accesory>("Acc", {0, 2, 0});
        for (PartBase* p : std::initializer_list<PartBase*>{eye, mouth, acc})
            p->transform().SetParent(&visual->transform());
        dance = engine::Object::Create("Dance", visual)->AddComponent<Dance>();
        // The order of this list is the order of the entries in GetData, and the record test reads
        // them by position. Init runs last, once the objects and parts are in place.
        cc->partBases = {eye, mouth, acc, dance};
        cc->Init();
    }
    CharacterController* cc = nullptr;
    engine::Object *visual = nullptr, *smokeHead = nullptr, *smokeBody = nullptr;
    Eye* eye = nullptr;
    Mouth* mouth = nullptr;
    Accesory* acc = nullptr;
    Dance* dance = nullptr;
};

TEST_F(Controller, RandomModePuffsAtTheHeadOrTheBody) {
    EXPECT_TRUE(visual->activeSelf());
    cc->GenItem(step::acc, 1);
    EXPECT_FALSE(smokeHead->activeSelf());
    EXPECT_FALSE(smokeBody->activeSelf());
    UserData::IsMixRandomMode = true;
    // The same choice that raised no smoke a moment ago does so now, since only the mode has
    // changed. An accessory puffs at the body, eyes puff at the head, and a new choice also hides
    // the puff of the one before.
    cc->GenItem(step::acc, 1);
    EXPECT_TRUE(smokeBody->activeSelf());
    EXPECT_FALSE(smokeHead->activeSelf());
    cc->GenItem(step::eyes, 1);
    EXPECT_TRUE(smokeHead->activeSelf());
    EXPECT_FALSE(smokeBody->activeSelf());
    cc->GenItem(step::dance, 0);
    EXPECT_FALSE(smokeHead->activeSelf());
    EXPECT_FALSE(smokeBody->activeSelf());
    // No part for the step: nothing happens, nothing breaks.
    cc->GenItem(step::head, 1);
    cc->DoneStep(step::body);
}

TEST_F(Controller, RecordListsPartsInTemplateOrderWithTheirFinalPlaces) {
    cc->GenItem(step::eyes, 2);
    cc->GenItem(step::mouth, 1);
    cc->GenItem(step::acc, 2);
    // The places are set after the choices because a choice can move a part itself; the record has
    // to show where the part was left, not where its entry put it.
    eye->transform().SetLocalPosition({0.25f, 1.5f, 0});  // dragged
    mouth->transform().SetLocalPosition({-0.1f, -0.4f, 0});
    cc->DoneStep(step::eyes);
    EXPECT_FALSE(eye->move->allowMove);
    EXPECT_TRUE(mouth->move->allowMove);
    CharacterData d = cc->GetData();
    ASSERT_EQ(d.datas.size(), 4u);
    EXPECT_EQ(d.datas[0].part, step::eyes);
    EXPECT_EQ(d.datas[0].index, 2);
    EXPECT_EQ(d.datas[0].localPos, (Vec3{0.25f, 1.5f, 0}));
    EXPECT_EQ(d.datas[0].sprite, engine::SpriteRef::Named(Pic("eyes", 2)));
    EXPECT_EQ(d.datas[1].localPos, (Vec3{-0.1f, -0.4f, 0}));
    // The accessory was not dragged, so its recorded place is the one its entry 2 gave it.
    EXPECT_EQ(d.datas[2].localPos, (Vec3{1, 4, 0}));
    EXPECT_EQ(d.datas[3].part, step::dance);
    EXPECT_EQ(d.datas[3].index, 0);  // never chosen
    EXPECT_TRUE(d.datas[3].sprite.empty());

    EXPECT_EQ(cc->GetPart<Eye>(), eye);
    EXPECT_EQ(cc->GetPart<Face>(), nullptr);
    engine::Object* lo = engine::Object::Create("Min");
    engine::Object* hi = engine::Object::Create("Max");
    cc->SetMinMaxPos(&lo->transform(), &hi->transform());
    EXPECT_EQ(acc->move->tfMaxPos, &hi->transform());
    EXPECT_EQ(mouth->move->tfMinPos, &lo->transform());

    // A reset clears the picture but does not touch the drag flags: the eyes stay frozen by their
    // DoneStep and the mouth, which never had one, stays draggable.
    cc->ResetCharacter();
    EXPECT_EQ(eye->sr->sprite(), nullptr);
    EXPECT_FALSE(eye->move->allowMove);
    EXPECT_TRUE(mouth->move->allowMove);
}

}  // namespace
}  // namespace buildertest
