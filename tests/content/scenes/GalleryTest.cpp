/*
 * Loads the Gallery scene and checks what it puts up: eighteen monsters whose rigs and looping
 * audio run in lockstep, parts that sit where a monster's should, and a registered sprite behind
 * the names in the catalogues. Load runs the scene for 30 frames before handing back the stage, so
 * the first two tests start from dances already under way. PictureBox and CentreOf bring rig
 * pictures and UI parts into one space, where their boxes can be compared. The catalogue test
 * loads no scene and reads the loaded catalogues and the global sprite registry directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/art/ArtNames.h"
#include "content/audio/Sounds.h"
#include "content/scenes/Gallery.h"
#include "content/scenes/SceneList.h"
#include "content/skeletons/Skeletons.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "tests/content/SceneFixture.h"

namespace {

using content::GalleryMonster;
using content::GalleryStage;
using engine::Vec2;

class GalleryTest : public contenttest::SceneTest {
protected:
    // A registration error is recorded but does not stop the load, and the result is null if no
    // stage came up, so callers assert on it before use.
    GalleryStage* Load() {
        std::string error;
        EXPECT_TRUE(content::RegisterScenes(error)) << error;
        engine::SceneManager::LoadScene("Gallery");
        Frames(30);
        return engine::FindObjectOfType<GalleryStage>();
    }
};

// Canvas-space box of the picture a rig draws (by name suffix).
engine::Rect PictureBox(engine::SkeletonPlayer* rig, std::string_view suffix) {
    // The first match in draw list order wins, so the suffix has to single out one picture.
    for (auto& item : rig->drawList()->items) {
        if (!item.picture.ends_with(suffix)) continue;
        // The box starts inside out, so the first corner sets both ends. Each corner is
        // transformed separately because a turned rig can change which of them is lowest or
        // leftmost.
        Vec2 mn{1e9f, 1e9f}, mx{-1e9f, -1e9f};
        for (Vec2 c : item.Corners()) {
            engine::Vec3 p = rig->transform().TransformPoint({c.x, c.y, 0});
            mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
            mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
        }
        return engine::Rect::MinMax(mn, mx);
    }
    // This marks the test as failed but does not leave it; the caller carries on with a default
    // rect.
    ADD_FAILURE() << "no picture ending in " << suffix;
    return {};
}

Vec2 CentreOf(engine::Object* o) { return o->GetComponent<engine::RectTransform>()->worldRect().center(); }

TEST_F(GalleryTest, BuildsQuietlyWithEighteenDancersStartedTogetherAndInStep) {
    // Capture starts before Load, so lines logged while the scene is being built count too.
    engine::LogCapture log;
    GalleryStage* stage = Load();
    ASSERT_NE(stage, nullptr);
    for (auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;

    ASSERT_EQ(stage->monsters.size(), 18u);
    std::set<int> dances;
    // The first monster is the yardstick: the others must match its start frame and its sample
    // position exactly, with no tolerance.
    const int started = stage->monsters[0].startedFrame;
    EXPECT_GE(started, 0);
    const int64_t position = stage->monsters[0].source->timeSamples();
    // Without this, eighteen sources all stuck at sample 0 would pass as in step.
    EXPECT_GT(position, 0);
    for (const GalleryMonster& m : stage->monsters) {
        // The set drops repeats, so a size of 18 at the end means no two monsters share a dance.
        dances.insert(m.dance);
        EXPECT_EQ(m.startedFrame, started) << "dance " << m.dance;
        ASSERT_TRUE(m.source);
        EXPECT_TRUE(m.source->isPlaying());
        EXPECT_TRUE(m.source->loop());
        EXPECT_EQ(m.source->clip(), content::Sounds::Get(content::Sounds::DanceClipName(m.dance, 0)));
        EXPECT_EQ(m.source->timeSamples(), position) << "dance " << m.dance << " out of step";
        const std::string anim = content::Skeletons::DanceAnimation(m.dance, 0);
        for (auto* rig : {m.bodyRig.Get(), m.handRig.Get(), m.headRig.Get(), m.mouthRig.Get()}) {
            ASSERT_NE(rig, nullptr);
            auto* entry = rig->state().GetCurrent(0);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(entry->animation().name, anim);
            // Compared with the first monster's body rig, which ties the four rigs of a monster
            // together and the monsters to each other.
            EXPECT_FLOAT_EQ(entry->trackTime(), stage->monsters[0].bodyRig->state().GetCurrent(0)->trackTime());
        }
    }
    EXPECT_EQ(dances.size(), 18u);
}

TEST_F(GalleryTest, MonstersAreAssembledHeadOnNeckFaceOnHead) {
    GalleryStage* stage = Load();
    ASSERT_NE(stage, nullptr);
    // The frame counts add up: the poses are looked at 0, 37 and 108 frames after Load returns.
    for (int frames : {0, 37, 71}) {  // a few poses of the dances
        Frames(frames);
        for (const GalleryMonster& m : stage->monsters) {
            SCOPED_TRACE("dance " + std::to_string(m.dance));
            engine::Rect torso = PictureBox(m.bodyRig.Get(), "/torso");
            engine::Rect head = PictureBox(m.headRig.Get(), "head/" + std::to_string(m.head));
            engine::Rect legs = PictureBox(m.bodyRig.Get(), "/leg_l");
            engine::Rect arm = PictureBox(m.handRig.Get(), "/arm_r");
            // Taking the scale from the torso keeps the allowances below in proportion: a torso
            // 220 high gives 0.5, so 120 becomes 60 and 150 becomes 75.
            float unit = torso.height / 440;  // the stage scale
            // The head stands on the torso: its lower part overlaps the torso top.
            EXPECT_TRUE(head.Overlaps(torso));
            // Overlap alone would pass with the head sunk into the chest, so its centre must also
            // clear the torso's top edge.
            EXPECT_GT(head.center().y, torso.yMax());
            EXPECT_NEAR(head.center().x, torso.center().x, 120 * unit);
            // Legs below, arms beside the torso's upper half.
            EXPECT_LT(legs.center().y, torso.center().y);
            EXPECT_TRUE(arm.Overlaps(torso));
            // Face parts on the face, the accessory at the crown.
            engine::Object* face = m.root->Find("Head/Face");
            ASSERT_NE(face, nullptr);
            Vec2 eyes = CentreOf(face->Find("Eyes")), mouth = CentreOf(face->Find("Mouth")),
                 acc = CentreOf(face->Find("Acc"));
            EXPECT_TRUE(head.Contains(eyes));
            EXPECT_TRUE(head.Contains(mouth));
            EXPECT_GT(eyes.y, mouth.y);
            EXPECT_GT(acc.y, eyes.y);
            EXPECT_GT(acc.y, head.center().y + 150 * unit);
        }
    }
}

TEST_F(GalleryTest, EveryPictureEveryCatalogueNamesIsDrawn) {
    const CatalogueSet* cat = CatalogueLoader::Loaded();
    ASSERT_NE(cat, nullptr);
    auto& reg = engine::SpriteRegistry::Global();
    int checked = 0;
    // An ASSERT inside a lambda leaves only the lambda, so a missing catalogue fails here and the
    // remaining ones are still checked.
    auto check = [&](const char* kind, const auto& asset, size_t expected) {
        ASSERT_TRUE(asset) << kind;
        EXPECT_EQ(asset->contents.size(), expected) << kind;
        for (size_t i = 0; i < asset->contents.size(); ++i) {
            const auto& e = asset->contents[i];
            EXPECT_NE(reg.Find(e.spriteIcon.name), nullptr) << kind << " " << i << " icon " << e.spriteIcon.name;
            // An entry may go without an item picture, but its icon has to exist.
            if (!e.spriteItem.name.empty()) {
                EXPECT_NE(reg.Find(e.spriteItem.name), nullptr) << kind << " " << i << " " << e.spriteItem.name;
            }
            ++checked;
        }
    };
    namespace A = content::art;
    check("head", cat->head, A::kHeadCount);
    check("eyes", cat->eyes, A::kEyesCount);
    check("mouth", cat->mouth, A::kMouthCount);
    check("acc", cat->acc, A::kAccCount);
    check("body", cat->body, A::kBodyCount);
    check("dance", cat->dance, A::kDanceCount);
    for (size_t i = 0; i < cat->head->contents.size(); ++i)
        EXPECT_NE(reg.Find(cat->head->contents[i].headTexture.name), nullptr) << "head texture " << i;
    for (int b = 0; b < A::kBodyCount; ++b)
        for (auto& part : A::kBodyParts)
            EXPECT_NE(reg.Find(A::BodyPartName(b, part.suffix)), nullptr) << "body " << b << " " << part.suffix;
    ASSERT_TRUE(cat->congrats);
    EXPECT_FALSE(cat->congrats->contents.empty());
    for (const auto& c : cat->congrats->contents) EXPECT_NE(reg.Find(c.name), nullptr) << "congratulation " << c.name;
    // The expected sizes come from constants, so a floor on the total catches constants and
    // catalogues shrinking together.
    EXPECT_GT(checked, 150);
}

}  // namespace
