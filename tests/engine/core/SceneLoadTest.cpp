#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;

class SceneLoad : public enginetest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        for (const char* n : {"A", "B", "C"})
            SceneManager::Register(n, [n](Scene&) { Object::Create(std::string("root") + n); });
        SceneManager::LoadScene("A");
    }
};

TEST_F(SceneLoad, HeldLoadReportsExactlyPointNineUntilAllowed) {
    auto op = SceneManager::LoadSceneAsync("B");
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

// What the next scene shows is made while the old one still shows: the
// load-ahead hook hears of every load as it is asked for, background or
// plain, and of no unknown scene.
TEST_F(SceneLoad, LoadAheadHearsOfLoadsAsTheyAreAsked) {
    std::vector<std::string> heard;
    SceneManager::SetLoadAhead([&heard](const std::string& scene) {
        heard.push_back(scene);
        return std::shared_future<void>{};
    });
    auto op = SceneManager::LoadSceneAsync("B");
    op->allowSceneActivation = false;
    EXPECT_EQ(heard, std::vector<std::string>{"B"});
    Frames(5);
    struct Loader : Component {
        void Update() override { SceneManager::LoadScene("C"); }
    };
    Object::Create("l")->AddComponent<Loader>();
    {
        LogCapture cap;
        SceneManager::LoadSceneAsync("Nowhere");
        Frames(1);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"B", "C"}));
    // Nothing was being made for C: it came in at the end of the frame that asked.
    EXPECT_EQ(SceneManager::ActiveSceneName(), "C");
    SceneManager::SetLoadAhead(nullptr);
}

// A scene with pictures being made comes in a fixed number of frames after a
// plain load asked for it, then waiting for what is left; a background load
// waits for it when let in. Asking again while it waits changes nothing.
TEST_F(SceneLoad, LoadWaitsForWhatIsMadeAhead) {
    std::promise<void> making;
    std::shared_future<void> made = making.get_future().share();
    int asked = 0;
    SceneManager::SetLoadAhead([&](const std::string&) {
        ++asked;
        return made;
    });
    struct Loader : Component {
        void Update() override { SceneManager::LoadScene("B"); }
    };
    Object::Create("l")->AddComponent<Loader>();
    std::jthread maker;
    for (int frame = 1; frame < SceneManager::kPlainLoadFrames; ++frame) {
        Frames(1);
        EXPECT_EQ(SceneManager::ActiveSceneName(), "A") << "frame " << frame;
    }
    bool setLate = false;
    maker = std::jthread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        setLate = true;
        making.set_value();
    });
    Frames(1);  // waits for the maker
    EXPECT_TRUE(setLate);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(asked, 1);

    std::promise<void> second;
    made = second.get_future().share();
    auto op = SceneManager::LoadSceneAsync("C");
    Frames(3);
    EXPECT_EQ(op->progress(), 0.9f);
    maker = std::jthread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        second.set_value();
    });
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "C");
    SceneManager::SetLoadAhead(nullptr);
}

// Shown at the display's pace, a plain load whose scene is still being made
// keeps the current scene up while the workers finish, but only so long.
TEST_F(SceneLoad, PacedFramesWaitForWhatIsMadeAheadUpToABound) {
    SceneManager::SetFramesPaced(true);
    struct Case {
        int readyAfter;  // made after this many frames; 0: not within the bound
        int comesInAt;
    };
    for (const Case c : {Case{3, SceneManager::kPlainLoadFrames}, Case{12, 13},
                         Case{0, SceneManager::kPlainLoadMostFrames}}) {
        SCOPED_TRACE(c.readyAfter);
        std::promise<void> making;
        std::shared_future<void> made = making.get_future().share();
        SceneManager::SetLoadAhead([&](const std::string&) { return made; });
        SceneManager::LoadScene("A");
        bool asked = false;
        int hook = 0;
        hook = World::Get().AddHook(FramePhase::Input, [&] {
            SceneManager::LoadScene("B");
            asked = true;
            World::Get().RemoveHook(hook);
        });
        std::jthread late;
        int frame = 0;
        while (SceneManager::ActiveSceneName() != "B" && frame < 100) {
            Frames(1);
            ++frame;
            if (frame == c.readyAfter) making.set_value();
            // Never ready by the last frame it may wait: that frame waits for the maker.
            if (c.readyAfter == 0 && frame == SceneManager::kPlainLoadMostFrames - 1)
                late = std::jthread([&making] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                    making.set_value();
                });
        }
        EXPECT_TRUE(asked);
        EXPECT_EQ(frame, c.comesInAt);
    }
    SceneManager::SetLoadAhead(nullptr);
}

TEST_F(SceneLoad, PlainLoadDropsHeldLoad) {
    LogCapture cap;
    auto op = SceneManager::LoadSceneAsync("B");
    op->allowSceneActivation = false;
    Frames(5);
    SceneManager::LoadScene("C");
    op->allowSceneActivation = true;
    Frames(3);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "C");
    EXPECT_TRUE(op->dropped());
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(cap.Contains("dropped"));
}

TEST_F(SceneLoad, LoadInsideFrameHappensAtItsEnd) {
    struct Loader : Component {
        void Update() override { SceneManager::LoadScene("B"); }
    };
    Object::Create("l")->AddComponent<Loader>();
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

TEST_F(SceneLoad, UnknownSceneIsLoggedAndIgnored) {
    LogCapture cap;
    SceneManager::LoadScene("Nope");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    EXPECT_TRUE(cap.Contains("Nope"));
}

TEST_F(SceneLoad, LoadHeldOnlyByAnObjectOfTheOldSceneStillCompletes) {
    struct Holder : Component {
        std::shared_ptr<AsyncOperation> op;
    };
    auto* h = Object::Create("holder")->AddComponent<Holder>();
    h->op = SceneManager::LoadSceneAsync("B");
    Frames(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

TEST_F(SceneLoad, SceneChangeHooksRunOnceTheNewSceneIsBuilt) {
    int runs = 0;
    bool sawNewScene = false;
    World::Get().AddHook(FramePhase::SceneChange, [&] {
        ++runs;
        sawNewScene = SceneManager::ActiveSceneName() == "B" && !World::Get().FindObjectsByPath("rootB", true).empty() &&
                      World::Get().FindObjectsByPath("rootA", true).empty();
    });
    Frames(3);
    EXPECT_EQ(runs, 0) << "not a per-frame phase";
    SceneManager::LoadScene("B");
    Frames(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(sawNewScene);
}
