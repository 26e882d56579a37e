/*
 * Checks content rigs by posing them and reading back bone world transforms and the draw list.
 * Most tests go through Posed, which sets an animation to a time, applies it to the skeleton and
 * then recomputes world transforms. The skinned rigs draw nothing until a skin is set, so picture
 * tests call SetSkin, SetSlotsToSetupPose and UpdateWorldTransform in that order before reading
 * the draw list. Other tests read the skeleton data directly.
 */
#include "content/skeletons/Skeletons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "content/skeletons/Choreography.h"
#include "content/skeletons/PartLayout.h"
#include "engine/skeleton/AnimationState.h"

using content::Skeletons;
using Rig = content::Skeletons::Rig;
using namespace engine;

namespace {

// A skeleton and the animation state that drives it, both made from the same data so that
// timelines and bones match.
struct Posed {
    Skeleton skeleton;
    AnimationState state;
    explicit Posed(std::shared_ptr<const SkeletonData> d) : skeleton(d), state(d) {}
    // Sets track 0 afresh and jumps to t, an absolute time in seconds rather than a step from the
    // last call. World transforms come last because they are computed from the local pose that
    // Apply has just written.
    void At(std::string_view anim, float t, bool loop = true) {
        state.SetAnimation(0, anim, loop)->SetTrackTime(t);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
};

TEST(Skeletons, EveryRigIsSoundAndSkinnedAsTheGameNamesThem) {
    struct Case {
        Rig rig;
        int skins;
        std::string firstSkin, lastSkin, lastPicture;
    };
    const Case cases[] = {
        {Rig::Head, 28, "0", "27", "head/27"},
        {Rig::Body, 27, "0", "26", "body/26/leg_l"},
        {Rig::Hand, 27, "0", "26", "body/26/arm_l"},
        {Rig::Mouth, 26, "mouth/1", "mouth/26", "mouth/26"},  // mouth 0 is the empty choice
    };
    for (const Case& c : cases) {
        auto data = Skeletons::Get(c.rig);
        SCOPED_TRACE(data->name);
        EXPECT_EQ(data->Validate(), "");
        ASSERT_EQ(int(data->skins.size()), c.skins);
        EXPECT_EQ(data->skins.front().name, c.firstSkin);
        EXPECT_EQ(data->skins.back().name, c.lastSkin);
        // Each rig carries the full list of names, so one name can be played on head, body, hand
        // and mouth together.
        for (auto& name : Skeletons::AnimationNames()) EXPECT_NE(data->FindAnimation(name), nullptr) << name;
        Skeleton sk(data);
        sk.UpdateWorldTransform();
        EXPECT_TRUE(sk.drawList().items.empty());  // nothing shows before a skin is chosen
        ASSERT_TRUE(sk.SetSkin(c.lastSkin));
        sk.SetSlotsToSetupPose();
        sk.UpdateWorldTransform();
        ASSERT_FALSE(sk.drawList().items.empty());
        EXPECT_EQ(sk.drawList().items.front().picture, c.lastPicture);
    }
    auto emote = Skeletons::Emote();
    EXPECT_EQ(emote->Validate(), "");
    for (auto& n : Skeletons::EmoteNames()) EXPECT_NE(emote->FindAnimation(n), nullptr) << n;
    EXPECT_NE(emote->FindAnimation(Skeletons::kTransition), nullptr);
}

TEST(Skeletons, TheGamesAnimationNamesAreAllThere) {
    const auto& names = Skeletons::AnimationNames();
    std::set<std::string> unique(names.begin(), names.end());
    EXPECT_EQ(unique.size(), names.size());
    for (const char* n : {"1", "transition", "dance00_0", "dance17_2", "dance09_1", "Bloopa", "Kezzo", "Tumbo"})
        EXPECT_TRUE(unique.count(n)) << n;
    for (auto& n : Skeletons::BattleDances()) EXPECT_TRUE(unique.count(n)) << n;
    // 59 names besides the battle dances: two single ones, 18 dances of 3 clips, which is 54, and
    // three more.
    EXPECT_EQ(names.size(), size_t(2 + 18 * 3 + 3 + Skeletons::BattleDances().size()));
}

TEST(Skeletons, DancesStayOnTheBeatAndLoopSeamlessly) {
    auto body = Skeletons::Body();
    for (auto& anim : body->animations) {
        if (anim.name == Skeletons::kIdle || anim.name == Skeletons::kTransition) continue;
        SCOPED_TRACE(anim.name);
        // A whole number of repeats per beat-mixing loop.
        float repeats = Skeletons::kLoopSeconds / anim.duration;
        // A clip lasting a quarter of the loop gives 4 and passes; one lasting 0.3 of it gives
        // 3.33 and fails.
        EXPECT_NEAR(repeats, std::round(repeats), 1e-6f);
        // Equal values at time 0 and at the clip's end mean the wrap causes no visible jump.
        for (auto& tl : anim.timelines) {
            float a[4], b[4];
            tl.Sample(0, a);
            tl.Sample(anim.duration, b);
            for (int i = 0; i < 2; ++i) EXPECT_FLOAT_EQ(a[i], b[i]);
        }
    }
}

TEST(Skeletons, DancesAreEnergeticAndDistinct) {
    // Follow both hands and the neck over a loop: every dance must move some
    // of them a lot, and no two dances may trace the same paths.
    Posed p(Skeletons::Hand());
    // Each path is 32 samples of 3 points with x and y, 192 integers. Rounding to whole units
    // keeps tiny differences from counting as a new dance, and the set refuses a path it already
    // holds.
    std::set<std::vector<int>> paths;
    for (int d = 0; d < Skeletons::kDances; ++d)
        for (int k = 0; k < Skeletons::kClipsPerDance; ++k) {
            std::string name = Skeletons::DanceAnimation(d, k);
            std::vector<int> path;
            float lo[6], hi[6];
            std::fill(lo, lo + 6, 1e9f);
            std::fill(hi, hi + 6, -1e9f);
            // Stops at 31/32 of the loop, since the sample at the full loop would repeat the
            // first.
            for (int i = 0; i < 32; ++i) {
                p.At(name, Skeletons::kLoopSeconds * float(i) / 32);
                // Points 250 units down the arms are followed rather than the arm bones' origins,
                // which an arm's own rotation leaves in place.
                Vec2 pts[3] = {p.skeleton.FindBone("arm_l")->world.Apply({0, -250}),
                               p.skeleton.FindBone("arm_r")->world.Apply({0, -250}),
                               p.skeleton.FindBone("neck")->world.Translation()};
                for (int j = 0; j < 3; ++j) {
                    lo[2 * j] = std::min(lo[2 * j], pts[j].x);
                    hi[2 * j] = std::max(hi[2 * j], pts[j].x);
                    lo[2 * j + 1] = std::min(lo[2 * j + 1], pts[j].y);
                    hi[2 * j + 1] = std::max(hi[2 * j + 1], pts[j].y);
                    path.push_back(int(std::lround(pts[j].x)));
                    path.push_back(int(std::lround(pts[j].y)));
                }
            }
            float range = 0;
            for (int j = 0; j < 6; ++j) range = std::max(range, hi[j] - lo[j]);
            EXPECT_GT(range, 80) << name;
            EXPECT_TRUE(paths.insert(path).second) << name << " repeats another dance";
        }
}

TEST(Skeletons, IdleBreathesAndTransitionPops) {
    Posed p(Skeletons::Body());
    p.At(Skeletons::kIdle, 0);
    EXPECT_FLOAT_EQ(p.skeleton.FindBone("torso")->scaleY, 1);
    p.At(Skeletons::kIdle, 1.2f);
    EXPECT_NEAR(p.skeleton.FindBone("torso")->scaleY, 1.03f, 1e-5f);
    // 3.0 s wraps to 0.6 s in the 2.4 s breath, which lies between the rest scale at 0 and the
    // peak at 1.2 s.
    p.At(Skeletons::kIdle, 2.4f + 0.6f);  // loops
    EXPECT_GT(p.skeleton.FindBone("torso")->scaleY, 1.0f);
    EXPECT_LT(p.skeleton.FindBone("torso")->scaleY, 1.03f);
    Posed h(Skeletons::Head());
    h.At(Skeletons::kTransition, 0.1f, false);
    EXPECT_LT(h.skeleton.FindBone("head")->scaleY, 0.9f);
    h.At(Skeletons::kTransition, 0.3f, false);
    EXPECT_FLOAT_EQ(h.skeleton.FindBone("head")->scaleY, 1);
}

TEST(Skeletons, PartsFitTheFramesAndTheHeadSitsOnTheNeck) {
    namespace L = content::layout;
    Posed body(Skeletons::Body()), hand(Skeletons::Hand()), head(Skeletons::Head());
    for (Posed* p : {&body, &hand, &head}) {
        p->skeleton.SetSkin("5");
        p->skeleton.SetSlotsToSetupPose();
        p->skeleton.UpdateWorldTransform();
    }
    // Body and arms fill the 512 x 768 frame standing on the origin.
    std::set<std::string> pictures;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (Posed* p : {&body, &hand})
        for (auto& it : p->skeleton.drawList().items) {
            pictures.insert(std::string(it.picture));
            for (Vec2 c : it.Corners()) {
                minX = std::min(minX, c.x); maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y); maxY = std::max(maxY, c.y);
            }
        }
    EXPECT_EQ(pictures, (std::set<std::string>{"body/5/torso", "body/5/arm_l", "body/5/arm_r", "body/5/leg_l",
                                               "body/5/leg_r"}));
    EXPECT_GE(minX, -L::kBodyWidth / 2);
    EXPECT_LE(maxX, L::kBodyWidth / 2);
    EXPECT_GE(minY, 0);
    EXPECT_FLOAT_EQ(maxY, L::kBodyHeight);  // the torso reaches the neck at the top centre
    Vec2 neck = body.skeleton.FindBone("neck")->world.Translation();
    EXPECT_EQ(neck, Vec2(L::kNeck.x, L::kNeck.y));
    // Together with the line above this pins kNeck to x = 0 and y = kBodyHeight, the top centre of
    // the frame.
    EXPECT_EQ(neck, Vec2(0, L::kBodyHeight));
    // The head picture's chin point sits on the neck, centred.
    auto corners = head.skeleton.drawList().items.at(0).Corners();
    const float chinUp = 512.0f - content::art::kHeadNeckPixelY;  // picture pixels below the chin
    // Corner 0 is bottom left and corner 2 top right. With a chin at pixel row 400, chinUp would
    // be 112, so the picture would run from y = -112 to y = 400.
    EXPECT_EQ(corners[0], Vec2(-256, -chinUp));
    EXPECT_EQ(corners[2], Vec2(256, 512 - chinUp));

    // Body and hand rigs stay aligned through a dance.
    for (float t : {0.3f, 1.7f, 4.0f}) {
        body.At("dance04_1", t);
        hand.At("dance04_1", t);
        for (const char* bone : {"arm_l", "arm_r", "neck"}) {
            // A point off the bone's origin also shows differences in rotation and scale, which
            // comparing translations alone would miss.
            Vec2 a = body.skeleton.FindBone(bone)->world.Apply({10, -100});
            Vec2 b = hand.skeleton.FindBone(bone)->world.Apply({10, -100});
            EXPECT_EQ(a, b) << bone << " at " << t;
        }
    }
}

TEST(Skeletons, BuildingIsDeterministic) {
    for (Rig rig : {Rig::Head, Rig::Body, Rig::Hand, Rig::Mouth, Rig::Emote}) {
        auto a = Skeletons::Build(rig);
        auto b = Skeletons::Get(rig);
        // Fatal, because the loop indexes b by a's count; the timeline check below is fatal for
        // the same reason.
        ASSERT_EQ(a->animations.size(), b->animations.size());
        for (size_t i = 0; i < a->animations.size(); ++i) {
            auto& x = a->animations[i];
            auto& y = b->animations[i];
            ASSERT_EQ(x.timelines.size(), y.timelines.size()) << x.name;
            for (size_t t = 0; t < x.timelines.size(); ++t)
                for (size_t k = 0; k < x.timelines[t].frames.size(); ++k) {
                    // Times and first values are compared without tolerance, so a build must not
                    // depend on randomness or leftover state.
                    EXPECT_EQ(x.timelines[t].frames[k].time, y.timelines[t].frames[k].time);
                    EXPECT_EQ(x.timelines[t].frames[k].v[0], y.timelines[t].frames[k].v[0]);
                }
        }
    }
}

}  // namespace
