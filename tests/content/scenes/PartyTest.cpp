// The party map scene with a saved party: what loads, what is skipped and
// logged, where monsters stand, how the stack and the capacity behave, and
// the camera's limits under odd input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "content/scenes/SceneList.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/input/Input.h"
#include "game/builder/ModelController.h"
#include "game/core/Find.h"
#include "game/data/DataUser.h"
#include "game/home/BuildCharacterManager.h"
#include "game/home/CameraController.h"
#include "game/home/MapController.h"
#include "game/home/ScreenMap.h"
#include "tests/content/SceneFixture.h"

namespace {

class PartyTest : public contenttest::RegisteredScenesTest {
protected:
    void SetUp() override {
        RegisteredScenesTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so this one has to
        // ask before going on.
        if (HasFatalFailure()) return;
        // A first visit makes the record and its two built-in monsters.
        engine::SceneManager::LoadScene("Party");
        Frames(3);
        user = FindUser();
        ASSERT_NE(user, nullptr);
        ASSERT_FALSE(user->GetCharacterSaveData().empty());
        // Copied by value before the list is cleared, as a reference to its front would be left
        // dangling.
        sample = user->GetCharacterSaveData().front();
        user->GetCharacterSaveData().clear();
    }
    CharacterSaveData Monster(CharacterState state, engine::Vec3 at = {}, float money = 10) {
        CharacterSaveData c = sample;
        // Copying the record copies only the shared pointer. Without a copy of the data itself, a
        // test that empties one monster's parts would empty those of the sample and of the other
        // monsters too.
        c.characterData = std::make_shared<CharacterData>(*sample.characterData);
        c.characterState = state;
        c.worldPos = at;
        c.money = money;
        return c;
    }
    void Add(const CharacterSaveData& c) { user->AddCharacterSaveData(c); }
    // Opens the map again and lets it load and zoom in.
    void Reopen() {
        // Records have to be in the save before this load, which is when the map reads them.
        engine::SceneManager::LoadScene("Party");
        Frames(60 * 5);
        // Looked up again because the pointers found before the load belong to the earlier scene.
        user = FindUser();
        stack = Find<BuildCharacterManager>();
        screen = Find<ScreenMap>();
        ASSERT_NE(stack, nullptr);
        ASSERT_NE(screen, nullptr);
    }
    DataUser* user = nullptr;
    CharacterSaveData sample;
    BuildCharacterManager* stack = nullptr;
    ScreenMap* screen = nullptr;
};

TEST_F(PartyTest, SavedMonstersStandAtTheirSpotsInOrderAndTheNewestCardIsOnTop) {
    // Cards and placed monsters alternate in the save, so each kind has to keep its own order:
    // three cards on the stack, and two monsters at entries 0 and 1.
    Add(Monster(CharacterState::card, {}, 1));
    Add(Monster(CharacterState::place, {1, 2, 0}, 200));
    Add(Monster(CharacterState::card, {}, 2));
    Add(Monster(CharacterState::place, {-3, -1, 0}, 300));
    Add(Monster(CharacterState::card, {}, 3));
    Reopen();
    ASSERT_EQ(stack->structCharacters.size(), 2u);
    EXPECT_EQ(stack->CharacterCount(), 3);
    // Money doubles as a name tag here: the card saved last is the one with 3.
    EXPECT_FLOAT_EQ(stack->listCharacterCards.top().money, 3);
    const engine::Vec3 a = stack->structCharacters[0].goCharacter->transform().position();
    EXPECT_FLOAT_EQ(a.x, 1);
    EXPECT_FLOAT_EQ(a.y, 2);
    EXPECT_EQ(stack->structCharacters[0].goCharacter->GetComponent<ModelController>()->sortingOrder, 6);
    EXPECT_EQ(stack->structCharacters[1].goCharacter->GetComponent<ModelController>()->sortingOrder, 7);
    EXPECT_EQ(screen->CurrentCharacterCount(), 2);
    // The placed monsters bring 200 + 300 = 500; with the cards' 1 + 2 + 3 it would be 506.
    EXPECT_EQ(screen->tmpMaxMoney->text, "$ 500.000");
    EXPECT_FALSE(screen->goLoading->activeSelf());
}

TEST_F(PartyTest, AMonsterThatCannotBeBuiltIsSkippedAndTheRestStillLoad) {
    Add(Monster(CharacterState::place, {1, 1, 0}));
    // The broken record sits between two good ones, so loading has to carry on past it to reach
    // the third.
    CharacterSaveData broken = Monster(CharacterState::place, {2, 2, 0});
    broken.characterData->datas.clear();  // no body to stand on
    Add(broken);
    Add(Monster(CharacterState::place, {-1, -1, 0}));
    engine::LogCapture log;
    Reopen();
    EXPECT_TRUE(log.Contains("Null data body"));
    EXPECT_EQ(stack->structCharacters.size(), 2u);
    EXPECT_EQ(screen->CurrentCharacterCount(), 2);
    EXPECT_FALSE(screen->goLoading->activeSelf());
    // Only the two models are under the builder: nothing half-built is left.
    EXPECT_EQ(stack->buildCharacter->gameObject()->children().size(), 2u);
    // The broken record stays in the save as it was.
    ASSERT_EQ(user->GetCharacterSaveData().size(), 3u);
    EXPECT_EQ(user->GetCharacterSaveData()[1].characterState, CharacterState::place);
    EXPECT_TRUE(user->GetCharacterSaveData()[1].characterData->datas.empty());
}

TEST_F(PartyTest, SpotsOutsideTheMapOrNotNumbersAreBroughtInsideAndLogged) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each axis is limited on its own: x comes back from 40 to 5, and y from -1e9 to -4.
    Add(Monster(CharacterState::place, {40, -1e9f, 0}));
    // Ordered comparisons with NaN are false, so limiting by comparison alone cannot be relied on
    // here. The expected spot is x 0, y 0.5, with a finite z.
    Add(Monster(CharacterState::place, {nan, nan, nan}));
    engine::LogCapture log;
    Reopen();
    ASSERT_EQ(stack->structCharacters.size(), 2u);
    // One message per monster, not per axis: the first has two bad coordinates and the second
    // three, yet the count is 2.
    EXPECT_EQ(log.Count("outside the map"), 2);
    const engine::Vec3 a = stack->structCharacters[0].goCharacter->transform().position();
    EXPECT_FLOAT_EQ(a.x, 5);
    EXPECT_FLOAT_EQ(a.y, -4);
    const engine::Vec3 b = stack->structCharacters[1].goCharacter->transform().position();
    EXPECT_FLOAT_EQ(b.x, 0);
    EXPECT_FLOAT_EQ(b.y, 0.5f);
    EXPECT_TRUE(std::isfinite(b.z));
}

TEST_F(PartyTest, AFullerSaveThanTheMapHoldsShowsEveryoneAndLetsNoMoreOut) {
    // The x values run from -3 to 3, all inside the map, so only the number of monsters is
    // unusual.
    for (int i = 0; i < 7; ++i) Add(Monster(CharacterState::place, {float(i) - 3, 0, 0}));
    Add(Monster(CharacterState::card));
    Reopen();
    EXPECT_EQ(stack->structCharacters.size(), 7u);
    EXPECT_TRUE(screen->IsFullChacter());
    // With 7 out and room for 5, a touch on the stack must leave its one card where it is.
    stack->BeganTouch();
    EXPECT_EQ(stack->CharacterCount(), 1);
    EXPECT_EQ(stack->structCharacters.size(), 7u);
    // The count is shown as it stands, not cut down to the limit.
    EXPECT_EQ(screen->tmpCharacterCount->text, "7/5");
}

TEST_F(PartyTest, ZoomStaysBetweenItsLimitsAndAPinchOnOnePointChangesNothing) {
    // Nothing has been added since SetUp cleared the save, so the map opens as a new party with
    // its two built-in cards.
    Reopen();
    CameraController* cam = Find<CameraController>();
    ASSERT_NE(cam, nullptr);
    EXPECT_FLOAT_EQ(cam->Size(), 5.5f);
    for (int i = 0; i < 60; ++i) {
        // A negative wheel step makes the camera's size grow. Sixty of them, one per frame, run it
        // into the upper limit of 15, and the same number the other way take it down to 3.
        engine::InputFeed::AddWheel(-3);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(cam->Size(), 15);
    for (int i = 0; i < 60; ++i) {
        engine::InputFeed::AddWheel(3);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(cam->Size(), 3);
    // Two fingers down on one spot and moving together.
    const engine::Vec2 p{200, 300};
    // The gap between the fingers is 0 now and after each move, so a zoom worked out as new gap
    // over old would be 0 / 0. The size has to stay at 3 rather than turn into NaN.
    engine::InputFeed::PushTouch(1, engine::TouchPhase::Began, p);
    engine::InputFeed::PushTouch(2, engine::TouchPhase::Began, p);
    Frames(1);
    for (int i = 1; i <= 5; ++i) {
        engine::InputFeed::PushTouch(1, engine::TouchPhase::Moved, p + engine::Vec2{float(i), 0});
        engine::InputFeed::PushTouch(2, engine::TouchPhase::Moved, p + engine::Vec2{float(i), 0});
        Frames(1);
    }
    EXPECT_FLOAT_EQ(cam->Size(), 3);
    engine::InputFeed::PushTouch(1, engine::TouchPhase::Ended, p);
    engine::InputFeed::PushTouch(2, engine::TouchPhase::Ended, p);
    // Lets the lifted fingers be handled before checking that the gesture took no card off the
    // stack.
    Frames(2);
    // Nothing was picked up on the way (the new party's two built-in cards stay).
    EXPECT_EQ(stack->CharacterCount(), 2);
    EXPECT_TRUE(stack->structCharacters.empty());
}

}  // namespace
