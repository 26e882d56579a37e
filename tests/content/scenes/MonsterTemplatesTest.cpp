// The monster templates put together with the real rigs, pictures and
// catalogues: a monster built part by part, and a saved monster rebuilt.
// WOBBLE_MONSTER_PNG=dir writes what the camera sees, for a look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "content/scenes/MonsterTemplates.h"
#include "engine/gfx/Canvas.h"
#include "engine/gfx/Png.h"
#include "engine/physics/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "game/builder/CharacterController.h"
#include "game/builder/Eye.h"
#include "game/builder/Face.h"
#include "game/builder/SpineController.h"
#include "game/data/DataCurrency.h"
#include "game/data/DataLevel.h"
#include "game/data/DataManager.h"
#include "game/data/DataUser.h"
#include "tests/content/SceneFixture.h"

namespace {

class MonsterTemplates : public contenttest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        content::RegisterMonsterTemplates();
        auto& w = engine::World::Get();
        w.BeginBatch();
        engine::Object* o = engine::Object::Create("DataManager");
        dm = o->AddComponent<DataManager>();
        auto* user = o->AddComponent<DataUser>();
        auto* cur = o->AddComponent<DataCurrency>();
        auto* lvl = o->AddComponent<DataLevel>();
        dm->gameDatasList = {user, cur, lvl};
        CatalogueLoader::Loaded()->FillDataManager(*dm);
        engine::Object* cam = engine::Object::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform().SetLocalPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->orthographicSize = 7;
        w.EndBatch();
    }
    void Snapshot(const char* name) {
        const char* dir = std::getenv("WOBBLE_MONSTER_PNG");
        if (!dir) return;
        engine::FrameRenderer r(nullptr);
        engine::Canvas c(540, 960);
        r.Render(c);
        engine::WritePng(std::string(dir) + "/" + name, c.Target());
    }
    DataManager* dm = nullptr;
};

TEST_F(MonsterTemplates, BuildTimeMonsterTakesEveryStepAndReadsBack) {
    auto* cc = engine::Instantiate<CharacterController>(content::CharacterTemplate());
    ASSERT_NE(cc, nullptr);
    cc->transform().SetLocalScale({0.7f, 0.7f, 1});
    cc->transform().SetLocalPosition({0, -5.5f, 0});
    cc->Init();
    const int choice[] = {3, 5, 4, 2, 6, 1};
    for (int s = 0; s < 6; ++s) {
        cc->GenItem(static_cast<step>(s), choice[s]);
        Frames(10);
        cc->DoneStep(static_cast<step>(s));
    }
    Frames(60);
    Snapshot("monster_build.png");
    CharacterData d = cc->GetData();
    ASSERT_EQ(d.datas.size(), 6u);
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(d.datas[size_t(s)].part, static_cast<step>(s));
        EXPECT_EQ(d.datas[size_t(s)].index, choice[s]);
    }
    EXPECT_EQ(d.datas[0].sprite.name, "head/3");
    EXPECT_EQ(d.datas[1].sprite.name, "eyes/5");
    // The face rides the body's neck: the head rig moved while dancing.
    auto* face = cc->GetPart<Face>();
    const float neckY = face->transform().position().y;
    EXPECT_GT(neckY, cc->transform().position().y + 3);
    // The eyes went back to where they started, on the face, not the feet.
    EXPECT_NEAR(cc->GetPart<Eye>()->transform().localPosition().y, 1.0f, 0.01f);
    EXPECT_GT(cc->GetPart<Eye>()->transform().position().y, neckY);
    EXPECT_EQ(face->renderMesh->skeleton().skinName(), "3");
}

TEST_F(MonsterTemplates, SavedMonsterStandsOnItsBody) {
    auto record = dm->LoadDataFromJson<CharacterData>(DataUser::defaultCharacter_2);
    ASSERT_TRUE(record);
    engine::Object* holder = engine::Object::Create("Holder");
    holder->transform().SetLocalPosition({0, -6, 0});
    holder->transform().SetLocalScale({0.9f, 0.9f, 1});
    auto* sc = holder->AddComponent<SpineController>();
    bool ok = false;
    EXPECT_TRUE(sc->SetData(*record, [&](bool r) { ok = r; }));
    EXPECT_TRUE(ok);
    Frames(30);
    Snapshot("monster_record.png");
    ASSERT_TRUE(sc->head);
    // Read back from the store, pictures come from the catalogue by index.
    ASSERT_NE(sc->head->headMesh->sprite(), nullptr);
    EXPECT_EQ(sc->head->headMesh->sprite()->name, "head/13");
    EXPECT_EQ(sc->head->srAcc->sprite(), nullptr);  // 999: nothing
    auto rigs = sc->tfCurrentBody->GetComponentsInChildren<engine::SkeletonAnimation>();
    ASSERT_EQ(rigs.size(), 2u);
    EXPECT_EQ(rigs[0]->skeleton().skinName(), "7");
    EXPECT_EQ(rigs[1]->skeleton().skinName(), "7");
    // The hands follow the body's idle.
    ASSERT_NE(rigs[1]->state().GetCurrent(0), nullptr);
    EXPECT_EQ(rigs[1]->state().GetCurrent(0)->animationName(), "1");
}

}  // namespace

namespace {

TEST_F(MonsterTemplates, HeadCornersHoldTheFacePartsOnTheHeadPicture) {
    auto* cc = engine::Instantiate<CharacterController>(content::CharacterTemplate());
    ASSERT_NE(cc, nullptr);
    cc->Init();
    auto find = [&](const char* path) {
        auto v = engine::World::Get().FindObjectsByPath(path, true);
        return v.size() == 1 ? v[0] : nullptr;
    };
    engine::Object *lo = find(content::kHeadMinMarker), *hi = find(content::kHeadMaxMarker);
    ASSERT_TRUE(lo && hi);
    EXPECT_EQ(lo->parent(), hi->parent());
    EXPECT_EQ(lo->parent()->name, "Face");  // it rides on the head
    const engine::Vec3 a = lo->transform().localPosition(), b = hi->transform().localPosition();
    // Inside the head's 512 px box around its centre (frame units: 100 px each)...
    const float centre = content::kHeadCentreAboveNeck - content::kFaceFrameAboveNeck;
    EXPECT_GT(a.x, -2.56f);
    EXPECT_LT(b.x, 2.56f);
    EXPECT_GT(a.y, centre - 2.56f);
    EXPECT_LT(b.y, centre + 2.56f);
    // ...and every part's resting place is a place it may be dragged to.
    for (const char* part : {"Face/Eye", "Face/Mouth", "Face/Acc"}) {
        engine::Object* o = find(part);
        ASSERT_NE(o, nullptr) << part;
        const engine::Vec3 p = o->transform().localPosition();
        EXPECT_TRUE(p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y) << part;
    }
}

}  // namespace
