/*
 * Runs coroutines owned by a component and checks when each wait lets them go on and what ends
 * them early. StartCoroutine runs a routine at once up to its first wait, and after that it moves
 * only when Frames advances the world. Runner's routines log each step, so the log shows the frame
 * in which a wait ended. The world's routineCount shows that finished or stopped routines are
 * gone.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/WorldFixture.h"

using namespace engine;

namespace {
struct Runner : Component {
    std::vector<std::string> log;
    bool flag = false;
    Routine Waits() {
        log.push_back("begin");
        co_await Wait::NextFrame();
        log.push_back("next:" + std::to_string(Time::frameCount()));
        co_await Wait::Seconds(0.5f);
        log.push_back("seconds");
        co_await Wait::Until([this] { return flag; });
        log.push_back("until");
        co_await Child();
        log.push_back("after-child");
    }
    Routine Child() {
        log.push_back("child");
        co_await Wait::NextFrame();
        log.push_back("child-end");
    }
    Routine RealTime() {
        co_await Wait::RealSeconds(0.5f);
        log.push_back("real");
    }
    Routine GameTime() {
        co_await Wait::Seconds(0.5f);
        log.push_back("game");
    }
    // Has no end of its own, so it leaves the world only when it is stopped or its owner goes.
    Routine Forever() {
        for (;;) {
            co_await Wait::NextFrame();
            log.push_back("tick");
        }
    }
};
}  // namespace

class Routines : public enginetest::WorldTest {};

TEST_F(Routines, WaitsResumeInOrder) {
    auto* r = Object::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->Waits());
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    Frames(1);
    EXPECT_EQ(r->log.back(), "next:1");
    // Half a second at 60 frames a second is 30 frames: after 29 the routine still waits, and the
    // next one resumes it.
    Frames(29);
    EXPECT_EQ(r->log.back(), "next:1");
    Frames(1);
    EXPECT_EQ(r->log.back(), "seconds");
    Frames(3);
    EXPECT_EQ(r->log.back(), "seconds");
    r->flag = true;
    Frames(1);
    // One frame carries the routine past Until and into Child, up to the child's own wait.
    EXPECT_EQ(r->log.back(), "child");
    Frames(1);
    // The parent goes on in the same frame in which its child ends, with no extra frame between
    // them.
    EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "next:1", "seconds", "until", "child", "child-end",
                                                "after-child"}));
    EXPECT_EQ(World::Get().routineCount(), 0u);
}

TEST_F(Routines, RealSecondsRunAtTimeScaleZeroGameSecondsDoNot) {
    auto* r = Object::Create("r")->AddComponent<Runner>();
    r->StartCoroutine(r->RealTime());
    r->StartCoroutine(r->GameTime());
    Time::setTimeScale(0);
    // At time scale zero game time stands still, so the game wait has made no progress after these
    // frames and needs its full half second later.
    Frames(60);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real"}));
    Time::setTimeScale(1);
    Frames(31);
    EXPECT_EQ(r->log, (std::vector<std::string>{"real", "game"}));
}

TEST_F(Routines, EndSilentlyWithOwner) {
    struct Case {
        const char* what;
        void (*kill)(Runner*);
    };
    Case cases[] = {
        {"destroy", [](Runner* r) { Destroy(r->gameObject()); }},
        {"deactivate", [](Runner* r) { r->gameObject()->SetActive(false); }},
        {"destroy component", [](Runner* r) { Destroy(r); }},
        {"scene change", [](Runner*) { SceneManager::LoadScene("Other"); }},
    };
    SceneManager::Register("Other", [](Scene&) {});
    for (auto& c : cases) {
        World::Reset();
        // Registered again after the reset, so that the scene change case finds it whatever the
        // reset dropped.
        SceneManager::Register("Other", [](Scene&) {});
        auto* r = Object::Create("r")->AddComponent<Runner>();
        r->StartCoroutine(r->Forever());
        Frames(2);
        c.kill(r);
        // Destroy only takes effect at the end of a frame, so the count is read after one more.
        Frames(1);
        EXPECT_EQ(World::Get().routineCount(), 0u) << c.what;
        // Picks out the deactivate case by its position in the table, so that row has to stay
        // second. It is the case where r still exists and can be switched on again.
        if (c.kill == cases[1].kill) {
            r->gameObject()->SetActive(true);
            Frames(2);
            EXPECT_EQ(World::Get().routineCount(), 0u) << "reactivation does not revive it";
        }
    }
}

TEST_F(Routines, StopFromInsideAnotherRoutine) {
    auto* r = Object::Create("r")->AddComponent<Runner>();
    RoutineHandle h = r->StartCoroutine(r->Forever());
    struct Stopper : Component {
        RoutineHandle target;
        Runner* runner;
        Routine Go() {
            co_await Wait::NextFrame();
            runner->StopCoroutine(target);
        }
    };
    auto* s = Object::Create("s")->AddComponent<Stopper>();
    // Both fields are set before the start, since Go runs at once up to its wait and uses them
    // right after it.
    s->target = h;
    s->runner = r;
    s->StartCoroutine(s->Go());
    Frames(5);
    // Forever may log one tick before Go stops it in the first frame, depending on which routine
    // is resumed first; both orders are accepted.
    EXPECT_LE(r->log.size(), 1u);
    EXPECT_EQ(World::Get().routineCount(), 0u);
}
