/*
 * Builds animation keys from a style number, a key index and an amplitude. StylePose gives one
 * pose, Named strings seventeen of them into a loop and can take the arms from a second style, and
 * Dance derives styles and amplitude from the dance and clip numbers. All() runs the builders once
 * and hands every caller the same constant list. The poses name no bones; Skeletons.cpp turns them
 * into bone timelines.
 */
#include "content/skeletons/Choreography.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "content/skeletons/Skeletons.h"
#include "engine/core/Random.h"

namespace content {

namespace {

using engine::Curve;

// Dance picks a style by number modulo kStyles, so reordering the entries changes the moves of
// existing dances. kStyles is the count and must stay last.
enum Style { Bounce, Sway, Jump, Robot, Twist, Disco, kStyles };

// Body-part groups a style can contribute.
DancePose StylePose(int style, int i, float a) {
    // Starts at rest, so an unknown style yields the rest pose. Each pattern repeats within four
    // keys, which divides the sixteen that Named uses. Head turns, squash and mouth do not scale
    // with `a`.
    DancePose p;
    const bool on = i % 2 == 0;  // on the beat
    switch (style) {
        case Bounce:
            p.hipY = on ? -28 * a : 6 * a;
            p.torsoSY = on ? 0.94f : 1.03f;
            p.armL = on ? 25 : 95 * a;
            p.armR = on ? 95 * a : 25;
            p.legL = p.legR = on ? 8 : 0;
            p.headRot = on ? -4 : 4;
            p.headSY = on ? 0.96f : 1.03f;
            p.mouth = on ? 1 : 1.35f;
            break;
        case Sway: {
            static const float s[4] = {0, 1, 0, -1};
            // Zero on the beat, so the lean falls between beats. At i = 1 with a = 1 the torso
            // turns 12, the hip shifts -20 and the arms open to 110 and 10.
            float v = s[i % 4];
            p.torsoRot = 12 * a * v;
            p.hipX = -20 * a * v;
            p.hipY = on ? -8 * a : 0;
            p.armL = 60 + 50 * a * v;
            p.armR = 60 - 50 * a * v;
            p.headRot = -6 * v;
            p.mouth = on ? 1.25f : 1;
            break;
        }
        case Jump: {
            static const float hip[4] = {-36, 40, -20, 0}, arm[4] = {20, 150, 60, 30},
                               leg[4] = {10, -6, 6, 0}, sy[4] = {0.9f, 1.08f, 0.95f, 1},
                               mouth[4] = {1, 1.4f, 1.1f, 1};
            int k = i % 4;
            p.hipY = hip[k] * a;
            p.armL = p.armR = arm[k] * a;
            p.legL = p.legR = leg[k];
            p.torsoSY = sy[k];
            // Width gains what height loses: sy 0.9 gives 1.1 wide, while the head takes half the
            // squash, 0.95.
            p.torsoSX = 2 - sy[k];
            p.headSY = 1 + (sy[k] - 1) * 0.5f;
            p.mouth = mouth[k];
            break;
        }
        case Robot: {
            static const float al[4] = {0, 90, 90, 45}, ar[4] = {90, 0, 45, 90}, rot[4] = {0, 8, 0, -8};
            int k = i % 4;
            p.armL = al[k] * a;
            p.armR = ar[k] * a;
            p.torsoRot = rot[k] * a;
            p.headRot = rot[k] * 1.25f;
            p.hipY = on ? 0 : -12 * a;
            p.mouth = on ? 1.3f : 1;
            break;
        }
        case Twist: {
            float t = (i % 4 < 2) ? 1.0f : -1.0f;
            p.torsoRot = 10 * a * t;
            p.torsoSX = 1 + 0.08f * t;
            p.hipX = 15 * a * t;
            p.legL = t > 0 ? 25 * a : 0;
            p.legR = t < 0 ? 25 * a : 0;
            p.armL = 80 + 40 * a * t;
            p.armR = 80 - 40 * a * t;
            p.headRot = -5 * t;
            p.mouth = on ? 1.3f : 1.05f;
            break;
        }
        case Disco: {
            // Switches every two keys: i = 0 and 1 are up, 2 and 3 are down.
            bool up = (i / 2) % 2 == 0;
            p.armR = up ? 150 * a : 30;
            p.armL = 40;
            p.hipX = up ? 18 * a : -18 * a;
            p.hipY = on ? -10 * a : 0;
            p.torsoRot = up ? -8 * a : 8 * a;
            p.headRot = up ? 6 : -6;
            p.mouth = on ? 1.3f : 1;
            break;
        }
        default: break;
    }
    return p;
}

// hipY, the scales and the mouth have no side, so they stay as they are. A new sided field has to
// be swapped or negated here too.
DancePose Mirror(DancePose p) {
    std::swap(p.armL, p.armR);
    std::swap(p.legL, p.legR);
    p.hipX = -p.hipX;
    p.torsoRot = -p.torsoRot;
    p.headRot = -p.headRot;
    return p;
}

}  // namespace

Choreography Choreography::Idle() {
    // Breathing: up to 1.03 and back, 1.2 s each way.
    Choreography c{Skeletons::kIdle, 2.4f, Curve::EaseInOut(), {}};
    DancePose in;
    in.torsoSX = in.torsoSY = 1.03f;
    in.headSX = in.headSY = 1.015f;
    c.keys = {{0, {}}, {1.2f, in}, {2.4f, {}}};
    return c;
}

Choreography Choreography::Transition() {
    // A quick squash-and-stretch pop.
    Choreography c{Skeletons::kTransition, 0.3f, Curve::EaseOut(), {}};
    auto squash = [](float sx, float sy) {
        DancePose p;
        p.torsoSX = p.headSX = sx;
        p.torsoSY = p.headSY = sy;
        p.mouth = sy;
        return p;
    };
    c.keys = {{0, {}}, {0.1f, squash(1.15f, 0.85f)}, {0.2f, squash(0.95f, 1.08f)}, {0.3f, {}}};
    return c;
}

Choreography Choreography::Named(const std::string& name, int style, int armStyle, float amp, bool mirror) {
    // Sixteen half-beat keys over one loop, the last equal to the first so
    // the loop is seamless.
    const float L = Skeletons::kLoopSeconds;
    // The body style alone chooses the curve: Robot snaps between poses, but Robot arms lent to
    // another style are eased.
    Choreography c{name, L, style == Robot ? Curve::Stepped() : Curve::EaseInOut(), {}};
    for (int i = 0; i <= 16; ++i) {
        int k = i % 16;
        DancePose p = StylePose(style, k, amp);
        if (armStyle != style) {
            DancePose arms = StylePose(armStyle, k, amp);
            p.armL = arms.armL;
            p.armR = arms.armR;
        }
        // Comes after the arms are replaced, so borrowed arms change sides as well.
        if (mirror) p = Mirror(p);
        c.keys.push_back({i == 16 ? L : L * float(i) / 16.0f, p});
    }
    return c;
}

Choreography Choreography::Dance(int dance, int clip) {
    // Styles cycle with the dance number; later dances borrow another style's
    // arms; the three clips of a dance are the move, the move with bigger
    // off-beat arms, and the move mirrored.
    engine::Random rng(uint64_t(dance * 97 + clip * 13 + 1));
    int style = dance % kStyles;
    // Dances 0 to 5 keep their own arms. Dance 7 has style 1 and arms (1 + 2) % 6 = 3, so it
    // twists no legs but sways with Robot arms.
    int armStyle = (style + 2 * (dance / kStyles)) % kStyles;
    float amp = 0.85f + 0.3f * rng.UnitF();
    std::string name = Skeletons::DanceAnimation(dance, clip);
    switch (clip) {
        case 1: {
            // Syncopated: bigger arms of the next style, half a beat late.
            Choreography c = Named(name, style, style, amp * 1.15f, false);
            Choreography arms = Named(name, (armStyle + 1) % kStyles, (armStyle + 1) % kStyles, amp * 1.15f, false);
            for (size_t i = 0; i < c.keys.size(); ++i) {
                // Takes the pose one key earlier. Key 0 wraps to 15, and key 16 also gives 31 % 16
                // = 15, so the first and last keys still match.
                const DancePose& from = arms.keys[(i + 15) % 16].pose;
                c.keys[i].pose.armL = from.armL;
                c.keys[i].pose.armR = from.armR;
            }
            return c;
        }
        case 2: return Named(name, style, armStyle, amp, true);
        default: return Named(name, style, armStyle, amp, false);
    }
}

const std::vector<Choreography>& Choreography::All() {
    // Nothing called here may use Skeletons::AnimationNames(), which reads All() and would
    // re-enter this initialiser.
    static const std::vector<Choreography> all = [] {
        std::vector<Choreography> v;
        v.push_back(Idle());
        v.push_back(Transition());
        for (int d = 0; d < Skeletons::kDances; ++d)
            for (int k = 0; k < Skeletons::kClipsPerDance; ++k) v.push_back(Dance(d, k));
        const auto& endGame = Skeletons::EndGameDances();
        v.push_back(Named(endGame[0], Bounce, Jump, 1.3f, false));
        v.push_back(Named(endGame[1], Disco, Sway, 1.2f, false));
        v.push_back(Named(endGame[2], Jump, Twist, 1.2f, true));
        const auto& battle = Skeletons::BattleDances();
        v.push_back(Named(battle[0], Sway, Bounce, 1.2f, false));
        v.push_back(Named(battle[1], Twist, Disco, 1.2f, false));
        v.push_back(Named(battle[2], Robot, Robot, 1.1f, false));
        return v;
    }();
    return all;
}

}  // namespace content
