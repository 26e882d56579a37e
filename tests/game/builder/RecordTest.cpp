// Monsters built from their records, the money text, and the placed
// model's touch handling.
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/builder/BuildCharacter.h"
#include "game/builder/ModelController.h"
#include "game/builder/SelectInfo.h"
#include "game/builder/SpineController.h"
#include "game/core/EventDispatcher.h"
#include "game/data/MoneyText.h"
#include "platform/Platform.h"
#include "tests/game/StandIns.h"
#include "tests/game/builder/BuilderFixture.h"

namespace buildertest {
namespace {

using engine::Vec3;

TEST(MoneyTextTable, GroupsWithDotsAndKeepsTwoDigits) {
    struct Case { double money; const char* want; };
    // The amount counts thousands: it is rounded to a whole number, padded to two digits, grouped
    // by dots and given a final ".000". Thus 12.5 becomes 13 and 999.5 becomes 1000, which gains a
    // group. The minus sign does not count toward the padding, NaN reads as zero, and 1e30 is held
    // at 9.2e18, just under the largest signed 64-bit integer.
    const Case cases[] = {
        {1234, "$ 1.234.000"}, {7, "$ 07.000"},        {0, "$ 00.000"},
        {1000000, "$ 1.000.000.000"}, {123, "$ 123.000"}, {12.5, "$ 13.000"},
        {999.5, "$ 1.000.000"}, {-7, "$ -07.000"},       {1234567890123.0, "$ 1.234.567.890.123.000"},
        {std::numeric_limits<double>::quiet_NaN(), "$ 00.000"}, {1e30, "$ 9.200.000.000.000.000.000.000"},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyText(c.money), c.want) << c.money;
}

// A full record in which only the body entry varies. Tests reach into the list by position, 2 for
// the mouth and 4 for the body, so the order must stay. The accessory is the empty choice but
// still has a place, and body and dance carry no picture.
CharacterData Record(int bodyIndex) {
    CharacterData d;
    d.datas.emplace_back(step::head, Vec3{}, engine::SpriteRef::Named(Pic("head", 1)), 1);
    d.datas.emplace_back(step::eyes, Vec3{0.1f, 1.2f, 0}, engine::SpriteRef::Named(Pic("eyes", 2)), 2);
    d.datas.emplace_back(step::mouth, Vec3{-0.1f, -0.3f, 0}, engine::SpriteRef::Named(Pic("mouth", 1)), 1);
    d.datas.emplace_back(step::acc, Vec3{0, 2.3f, 0}, engine::SpriteRef{}, PartData::kNone);
    d.datas.emplace_back(step::body, Vec3{0, 0.94f, 0}, engine::SpriteRef{}, bodyIndex);
    d.datas.emplace_back(step::dance, Vec3{}, engine::SpriteRef{}, 0);
    return d;
}

using Records = BuilderTest;

TEST_F(Records, BareRecordPutsEachPartOnTheHeadAndLoopsTheIdle) {
    auto* sc = engine::Object::Create("Holder")->AddComponent<SpineController>();
    std::vector<bool> results;
    auto note = [&](bool r) { results.push_back(r); };
    CharacterData d = Record(0);
    // A record read back from the store keeps only the picture numbers.
    d.datas[2].sprite.name.clear();
    ASSERT_TRUE(sc->SetData(d, note));
    SpineHead* head = sc->head.Get();
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->headMesh->sprite()->name, Pic("head", 1));
    EXPECT_EQ(head->srEyes->sprite()->name, Pic("eyes", 2));
    EXPECT_EQ(head->tfLocalEyes()->localPosition(), (Vec3{0.1f, 1.2f, 0}));
    EXPECT_EQ(head->srMouth->sprite()->name, Pic("mouth", 1));  // found through the catalogue
    EXPECT_EQ(head->tfLocalMouth()->localPosition(), (Vec3{-0.1f, -0.3f, 0}));
    EXPECT_EQ(head->srAcc->sprite(), nullptr);
    // An empty accessory shows no picture, yet its holder is still moved to the recorded place.
    EXPECT_EQ(head->tfLocalAcc()->localPosition(), (Vec3{0, 2.3f, 0}));
    // The body template holds two rigs, and both must take the skin of the chosen entry.
    auto rigs = sc->tfCurrentBody->GetComponentsInChildren<engine::SkeletonAnimation>();
    ASSERT_EQ(rigs.size(), 2u);
    EXPECT_EQ(rigs[0]->skeleton().skinName(), "2");  // entry 0's idBody
    EXPECT_EQ(rigs[1]->skeleton().skinName(), "2");
    ASSERT_NE(rigs[0]->state().GetCurrent(0), nullptr);
    EXPECT_EQ(rigs[0]->state().GetCurrent(0)->animationName(), "1");
    EXPECT_TRUE(rigs[0]->state().GetCurrent(0)->loop);

    // A second record replaces the body.
    engine::Ref<engine::Object> first(sc->tfCurrentBody.Get());
    // No frame runs between this call and the checks, so SetData has to remove the old body
    // itself; the single child shows that nothing of it is left under the holder.
    ASSERT_TRUE(sc->SetData(Record(2), note));
    // The old body is gone (its address may be reused, so compare handles).
    EXPECT_FALSE(first);
    EXPECT_TRUE(sc->tfCurrentBody);
    EXPECT_EQ(sc->gameObject()->children().size(), 1u);
    EXPECT_EQ(results, (std::vector<bool>{true, true}));
}

TEST_F(Records, RecordWithoutAUsableBodyLogsAndReportsFalse) {
    auto* sc = engine::Object::Create("Holder")->AddComponent<SpineController>();
    CharacterData noBody = Record(0);
    // Entry 4 is the body. This record has none at all, Record(7) points past the catalogue, and
    // Record(3) finds a template that lacks the needed component. The three cases must fail alike.
    noBody.datas.erase(noBody.datas.begin() + 4);
    engine::Prefabs::Register("Hollow", [](engine::Object* p) { return engine::Object::Create("Hollow", p); });
    BobyContent hollow;
    hollow.go = "Hollow";
    bodies->contents.push_back(hollow);  // index 3: a template without SpineBody
    for (const CharacterData& d : {noBody, Record(7), Record(3)}) {
        engine::LogCapture log;
        // Starts as true so that the check also fails if the callback is not run.
        bool reported = true;
        EXPECT_FALSE(sc->SetData(d, [&](bool r) { reported = r; }));
        EXPECT_FALSE(reported);
        EXPECT_TRUE(log.Contains("Null data body , we need body first : "));
    }
}

class Model : public BuilderTest {
protected:
    void SetUp() override {
        BuilderTest::SetUp();
        platform::StartOptions o;
        o.offline = true;
        o.settings = platform::ServiceSettings{};
        platform::Platform::Start(o);
        engine::Prefabs::Register("TestModel", [](engine::Object* parent) {
            engine::Object* root = engine::Object::Create("TestModel", parent);
            engine::Object* badge = engine::Object::Create("LetMeDance", root);
            badge->SetActive(false);
            engine::Object* label = engine::Object::Create("Money", root);
            auto* m = root->AddComponent<ModelController>();
            m->goLetmedance = badge;
            m->tmpMoney = label->AddComponent<engine::Text>();
            return root;
        });
        map = gametest::MakeStandIns<gametest::MapStandIns>("MapStandIns");
        // Only x is limited, to the range -2 to 2, so a test can tell a bounded move from an
        // untouched y.
        map->bound = [](Vec3 p) { return Vec3{std::clamp(p.x, -2.f, 2.f), p.y, p.z}; };
        builder = engine::Object::Create("Builder")->AddComponent<BuildCharacter>();
        builder->transform().SetPosition({1, 1, 0});
        builder->model = engine::Prefabs::Find("TestModel");
        user->AddCharacterSaveData(saved);
        // The entry is read back after being added so that the copy matches what the store holds;
        // a model built from it can then save its new place to that same entry.
        saved = user->GetCharacterSaveData().back();
        saved.money = 1234;
        *saved.characterData = Record(1);
    }
    void TearDown() override {
        BuilderTest::TearDown();
    }
    ModelController* Place() {
        engine::Object* o = builder->Build(saved);
        return o ? o->GetComponent<ModelController>() : nullptr;
    }
    BuildCharacter* builder = nullptr;
    gametest::MapStandIns* map = nullptr;
    CharacterSaveData saved;
};

TEST_F(Model, BuiltModelShowsItsMoneyAndFollowsTheMoneySwitch) {
    ModelController* m = Place();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->transform().parent(), &builder->transform());
    // Made at the builder's place, then parented keeping that as its local
    // placement; the party map places it afterwards.
    EXPECT_EQ(m->transform().localPosition(), (Vec3{1, 1, 0}));
    EXPECT_EQ(m->tmpMoney->text, "$ 1.234.000");
    EXPECT_TRUE(m->tmpMoney->gameObject()->activeSelf());
    EventDispatcher::Instance()->PostEvent(EventID::ActiveMoney, false);
    EXPECT_FALSE(m->tmpMoney->gameObject()->activeSelf());
    ASSERT_TRUE(m->head);
    EXPECT_EQ(m->head->srEyes->sprite()->name, Pic("eyes", 2));  // looked up by index

    // A money of 0 on a new model, with the map's interface up.
    map->screenActive = true;
    saved.money = 0;
    ModelController* m2 = Place();
    EXPECT_EQ(m2->tmpMoney->text, "$ 00.000");
    EXPECT_FALSE(m2->tmpMoney->gameObject()->activeSelf());
    m2->SetSortingOrder(3);
    EXPECT_EQ(m2->GetPiority(), 3);
    // The order given to the model is spread by a factor of 100 on the body's sprite, 3 becoming
    // 300, while GetPiority still answers the plain 3.
    EXPECT_EQ(m2->tfCurrentBody->GetComponentInChildren<engine::SpriteRenderer>()->sortingOrder, 300);
}

TEST_F(Model, TapGlidesIntoBoundsAndSavesWithoutBeingHeld) {
    ModelController* m = Place();
    // Moved outside the bounds after placing, so the tap has something to correct: x goes from 5
    // to 2, and y stays at 1.
    m->transform().SetPosition({5, 1, 0});
    // Taken before the touch, so that the check measures this tap alone: one pulse.
    const int pulses = platform::Platform::Get()->vibration().pulses();
    m->BeganTouch();
    m->EndTouch();
    EXPECT_FALSE(m->isHold);
    EXPECT_EQ(platform::Platform::Get()->vibration().pulses(), pulses + 1);
    Seconds(0.4f);
    EXPECT_EQ(m->transform().position(), (Vec3{2, 1, 0}));
    // The new place has to reach the model's own data and the user's store as well as the
    // transform, or the monster would return to its old spot when loaded.
    EXPECT_EQ(m->dataSave.worldPos, (Vec3{2, 1, 0}));
    EXPECT_EQ(user->GetCharacterSaveData().back().worldPos, (Vec3{2, 1, 0}));
}

TEST_F(Model, EarlyMoveHandsBackToTheCameraAndHoldPicksUp) {
    ModelController* m = Place();
    std::vector<bool> answers;
    m->BeganTouch();
    // After 0.2 seconds a touch is not yet a hold, while the 0.4 seconds used below are enough. A
    // move in between is answered with false and leaves the model where it was.
    Seconds(0.2f);
    m->HoldTouch();
    EXPECT_FALSE(m->isHold);
    m->MoveTouch({10, 10, 0}, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_EQ(m->transform().localPosition(), (Vec3{1, 1, 0}));

    std::vector<bool> hints;
    auto cb = MakeEventCallback([&](const std::any& a) { hints.push_back(std::any_cast<SelectInfo>(a).isActive); });
    EventDispatcher::Instance()->RegisterListener(EventID::TutorialSelect, cb);
    m->BeganTouch();
    Seconds(0.4f);
    m->HoldTouch();
    // The second call stands for the finger staying down. The hint list still has a single entry,
    // so the pick-up is announced once per hold and not on each call.
    m->HoldTouch();
    EXPECT_TRUE(m->isHold);
    EXPECT_TRUE(m->goLetmedance->activeSelf());
    EXPECT_EQ(hints, (std::vector<bool>{false}));
    m->EndTouch();
    EXPECT_FALSE(m->goLetmedance->activeSelf());
    EXPECT_FALSE(m->isHold);
}

}  // namespace
}  // namespace buildertest
