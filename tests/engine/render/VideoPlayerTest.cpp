/*
 * Plays a half-second clip once through and in a loop, checking when the player says it is ready
 * and how often it reports an end. The fixture puts the player and its target image on one object,
 * and the test steps the frames by hand, preparing before it plays.
 */
#include <gtest/gtest.h>

#include "engine/render/VideoPlayer.h"
#include "engine/ui/UICanvas.h"
#include "tests/engine/core/WorldFixture.h"

using namespace engine;

class Video : public enginetest::WorldTest {
protected:
    VideoPlayer* Player(bool loop) {
        Object* o = Object::Create("video");
        auto* p = o->AddComponent<VideoPlayer>();
        p->targetImage = o->AddComponent<Image>();
        auto clip = std::make_shared<VideoClip>();
        clip->name = "test";
        // Short enough for a looping player to reach its end twice within the 61 frames below; one
        // that does not loop stops after the first.
        clip->length = 0.5f;
        clip->width = clip->height = 4;
        clip->fps = 10;
        clip->draw = [](Canvas& c, float t) { c.Clear(Color{t, 0, 0, 1}); };
        p->clip = clip;
        p->isLooping = loop;
        return p;
    }
};

TEST_F(Video, PreparesThenPlaysIntoTheImageAndReportsItsEnds) {
    struct Case {
        bool loop;
        int endsAfterOneSecond;
        bool playingAfter;
    };
    for (Case c : {Case{false, 1, false}, Case{true, 2, true}}) {
        World::Reset();
        VideoPlayer* p = Player(c.loop);
        int prepared = 0, ends = 0;
        p->AddPrepareCompleted([&](VideoPlayer*) { ++prepared; });
        p->AddLoopPointReached([&](VideoPlayer*) { ++ends; });
        p->Prepare();
        EXPECT_EQ(prepared, 0) << "ready is told on the next frame";
        Frames(1);
        EXPECT_EQ(prepared, 1);
        ASSERT_NE(p->targetImage->sprite(), nullptr) << "the first frame is shown";
        p->Play();
        Time::setTimeScale(0);  // real time: a frozen game clock does not stop it
        Frames(61);
        EXPECT_EQ(ends, c.endsAfterOneSecond) << "loop " << c.loop;
        EXPECT_EQ(p->isPlaying(), c.playingAfter);
        // The time scale is static, so it is put back before the next case.
        Time::setTimeScale(1);
    }
}
