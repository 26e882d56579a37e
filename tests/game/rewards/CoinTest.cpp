// The coin banner's counting, and a multiplier zone's trigger.
#include <any>

#include "engine/physics/Collider2D.h"
#include "game/core/EventDispatcher.h"
#include "game/rewards/BannerCoin.h"
#include "game/rewards/ItemMoney.h"
#include "tests/game/builder/BuilderFixture.h"

namespace {

using Coins = buildertest::BuilderTest;

// Rounds to the nearest whole number, with halves going up: 2.5 gives 3, where rounding to even
// would give 2. A small negative amount must not come out as "-0".
TEST(CoinText, WholeNumbersWithoutSeparators) {
    EXPECT_EQ(BannerCoin::FormatCoin(12.6f), "13");
    EXPECT_EQ(BannerCoin::FormatCoin(0.4f), "0");
    EXPECT_EQ(BannerCoin::FormatCoin(-0.4f), "0");
    EXPECT_EQ(BannerCoin::FormatCoin(1234567), "1234567");
    EXPECT_EQ(BannerCoin::FormatCoin(2.5f), "3");
}

TEST_F(Coins, SpendingCountsDownOverASecondAndSavesAtOnce) {
    // UpdateCoin takes a change, not a total: with 70 coins this adds 130.
    user->UpdateCoin(200 - user->GetCoin());
    engine::Object* o = engine::Object::Create("Banner");
    auto* banner = o->AddComponent<BannerCoin>();
    banner->tmpCoin = engine::Object::Create("Label", o)->AddComponent<engine::Text>();
    banner->ForceUpdate();
    EXPECT_EQ(banner->tmpCoin->text, "200");
    Frames(1);
    banner->UpdateCoin(-150);
    // The balance has to be final before the label starts to move, so that leaving in the middle
    // of the count loses nothing.
    EXPECT_FLOAT_EQ(user->GetCoin(), 50);
    Seconds(0.5f);
    const int half = std::stoi(banner->tmpCoin->text);
    // An even count from 200 to 50 would read 125 here; the bounds leave room for frame steps.
    EXPECT_GT(half, 100);
    EXPECT_LT(half, 150);
    EXPECT_GT(banner->tmpCoin->transform().localScale().x, 1.1f);  // pulsing
    Seconds(0.6f);
    EXPECT_EQ(banner->tmpCoin->text, "50");
    EXPECT_NEAR(banner->tmpCoin->transform().localScale().x, 1.0f, 1e-4f);
}

TEST_F(Coins, ResultCountWaitsASecondThenRunsWhileTheBannerBumps) {
    engine::Object* o = engine::Object::Create("Banner");
    auto* banner = o->AddComponent<BannerCoin>();
    banner->tmpCoin = engine::Object::Create("Label", o)->AddComponent<engine::Text>();
    const float before = user->GetCoin();
    // Counts the label between two given values and leaves the balance alone, as the last check
    // confirms.
    banner->UpdateCoinH(0, 1234);
    EXPECT_EQ(banner->tmpCoin->text, "0");
    // Still inside the one-second wait. The next step reaches 1.15 s, with the bump under way, and
    // the last 1.75 s, when both have ended.
    Seconds(0.95f);
    EXPECT_EQ(banner->tmpCoin->text, "0");
    Seconds(0.2f);
    EXPECT_GT(o->transform().localScale().x, 1.0f);
    Seconds(0.6f);
    EXPECT_EQ(banner->tmpCoin->text, "1234");
    EXPECT_NEAR(o->transform().localScale().x, 1.0f, 1e-4f);  // six legs: back at rest
    EXPECT_FLOAT_EQ(user->GetCoin(), before);
}

TEST_F(Coins, MoneyZoneAnnouncesItsMultiplierOncePerEntry) {
    std::vector<float> posted;
    // The any_cast throws unless the payload is exactly a float, so this also pins down the type
    // that the event carries.
    auto cb = MakeEventCallback([&](const std::any& a) { posted.push_back(std::any_cast<float>(a)); });
    EventDispatcher::Instance()->RegisterListener(EventID::ChangeRewardValue, cb);
    engine::Object* zone = engine::Object::Create("Zone");
    auto* box = zone->AddComponent<engine::BoxCollider2D>();
    box->isTrigger = true;
    auto* item = zone->AddComponent<ItemMoney>();
    item->xValue = 3;
    engine::Object* label = engine::Object::Create("Label", zone);
    item->tfTmpxValue = label;
    engine::Object* fade = engine::Object::Create("Fade", zone);
    item->goFade = fade;
    engine::Object* needle = engine::Object::Create("Needle");
    needle->transform().SetPosition({5, 0, 0});
    // Begins five units away, outside the zone, so that entering it is a separate step.
    needle->AddComponent<engine::CircleCollider2D>()->radius = 0.1f;
    Frames(2);
    EXPECT_FALSE(fade->activeSelf());
    EXPECT_TRUE(posted.empty());
    needle->transform().SetPosition({0, 0, 0});
    Seconds(0.5f);
    // The needle stays inside for half a second, yet the value is posted once, not once per frame.
    EXPECT_EQ(posted, (std::vector<float>{3}));
    EXPECT_NEAR(label->transform().localScale().x, 1.35f, 1e-4f);
    needle->transform().SetPosition({5, 0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(label->transform().localScale().x, 1.0f, 1e-4f);
    // Leaving shrinks the label back but posts nothing more.
    EXPECT_EQ(posted.size(), 1u);
}

}  // namespace
