#include "PhysicsFixture.h"

#include <string>
#include <vector>

#include "engine/core/Object.h"

using namespace engine;
using enginetest::PhysicsTest;

namespace {

struct Listener : Component, ITriggerHandler2D {
    std::vector<std::string>* log;
    explicit Listener(std::vector<std::string>* l) : log(l) {}
    void OnTriggerEnter2D(Collider2D* o) override { log->push_back(name() + " enter " + o->name()); }
    void OnTriggerExit2D(Collider2D* o) override { log->push_back(name() + " exit " + o->name()); }
};

}  // namespace

TEST_F(PhysicsTest, TriggerEnterOncePerEnteringPairAndExitOnLeave) {
    std::vector<std::string> log;
    auto* zone = Box("zone", {0, 0}, {2, 2});
    zone->isTrigger = true;
    zone->gameObject()->AddComponent<Listener>(&log);
    auto* coin = Object::Create("coin");
    coin->transform().SetPosition({5, 0, 0});
    coin->AddComponent<CircleCollider2D>()->radius = 0.5f;
    coin->AddComponent<Listener>(&log);
    auto* wall = Box("wall", {0, 0}, {2, 2});  // overlaps the zone, no trigger of its own
    (void)wall;
    // Two solid colliders never report to each other.
    Box("wall2", {0, 0}, {1, 1});
    auto* wallListener = wall->gameObject()->AddComponent<Listener>(&log);
    (void)wallListener;

    Physics2D::Simulate();
    std::vector<std::string> first(log.begin(), log.end());
    EXPECT_EQ(first, (std::vector<std::string>{"zone enter wall", "wall enter zone", "zone enter wall2"}));
    log.clear();

    for (float x : {3.0f, 1.4f, 1.2f, 0.5f}) {  // edge touch at 1.5 is not reached; 1.4 overlaps
        coin->transform().SetPosition({x, 0, 0});
        Physics2D::Simulate();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter coin", "coin enter zone"}));
    log.clear();

    coin->transform().SetPosition({4, 0, 0});
    Physics2D::Simulate();
    Physics2D::Simulate();
    EXPECT_EQ(log, (std::vector<std::string>{"zone exit coin", "coin exit zone"}));
    log.clear();

    // Back in: enters again. Switching the coin off ends the contact.
    coin->transform().SetPosition({0, 0, 0});
    Physics2D::Simulate();
    coin->SetActive(false);
    Physics2D::Simulate();
    // The switched-off side hears nothing; the zone is told the coin left.
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter coin", "coin enter zone", "zone exit coin"}));
    log.clear();
    coin->SetActive(true);
    Physics2D::Simulate();
    EXPECT_EQ(log, (std::vector<std::string>{"zone enter coin", "coin enter zone"}));
    log.clear();

    // A collider destroyed in contact: the survivor is not told about a dead one.
    DestroyImmediate(coin);
    Physics2D::Simulate();
    EXPECT_TRUE(log.empty());
}

TEST_F(PhysicsTest, HandlerMayDestroyWhatItTouches) {
    struct Eater : Component, ITriggerHandler2D {
        int eaten = 0;
        void OnTriggerEnter2D(Collider2D* o) override {
            ++eaten;
            DestroyImmediate(o->gameObject());
        }
    };
    auto* zone = Box("zone", {0, 0}, {4, 4});
    zone->isTrigger = true;
    auto* eater = zone->gameObject()->AddComponent<Eater>();
    Box("a", {0, 0}, {1, 1});
    Box("b", {1, 0}, {1, 1});
    Physics2D::Simulate();
    Physics2D::Simulate();
    EXPECT_EQ(eater->eaten, 2);
    EXPECT_EQ(Physics2D::Colliders().size(), 1u);
}
