// What each kind of tween does to its object: where it ends, what it leaves alone on the way, and
// the ways of turning.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TweenTestSupport.h"
#include "engine/tween/Tweens.h"

namespace vt {
namespace {

using testing::expectNear;
using testing::TweenWorld;

// One row of the table below. The start function makes a tween lasting one second on a freshly
// made object, and checkEnd examines that object once the second is over. The name goes into the
// failure trace, so a broken row can be told from its neighbours.
struct KindCase {
    std::string name;
    std::function<Tween(Transform&)> start;
    std::function<void(const Transform&)> checkEnd;
};

class TweenKinds : public TweenWorld {};

// The parent is both moved and turned, so world and local values differ, and a world tween that
// wrote its target as a local value would end in the wrong place. Rows with a tolerance of 0
// demand the exact target, without any rounding left over from the last step.
TEST_F(TweenKinds, EveryKindEndsExactlyOnItsTarget) {
    GameObject* parent = GameObject::create("Parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalEulerAngles({0, 90, 0});
    const std::vector<KindCase> cases = {
        {"world move under a turned parent", [](Transform& t) { return Tweens::move(t, {1, 2, 3}, 1); },
         [](const Transform& t) { expectNear(t.position(), {1, 2, 3}); }},
        {"local move", [](Transform& t) { return Tweens::localMove(t, {1, 2, 3}, 1); },
         [](const Transform& t) { expectNear(t.localPosition(), {1, 2, 3}, 0.0f); }},
        {"local move x keeps y and z", [](Transform& t) { return Tweens::localMoveX(t, -1000, 1); },
         [](const Transform& t) { expectNear(t.localPosition(), {-1000, 7, 9}, 0.0f); }},
        {"local move y keeps x and z", [](Transform& t) { return Tweens::localMoveY(t, -0.5f, 1); },
         [](const Transform& t) { expectNear(t.localPosition(), {5, -0.5f, 9}, 0.0f); }},
        {"local move z keeps x and y", [](Transform& t) { return Tweens::localMoveZ(t, 2, 1); },
         [](const Transform& t) { expectNear(t.localPosition(), {5, 7, 2}, 0.0f); }},
        {"local rotate", [](Transform& t) { return Tweens::localRotate(t, {0, -90, 0}, 1); },
         [](const Transform& t) { EXPECT_LT(testing::degreesApart(t.localRotation(), math::euler(0, -90, 0)), 0.01f); }},
        {"world rotate under a turned parent", [](Transform& t) { return Tweens::rotate(t, {50, 0, 0}, 1); },
         [](const Transform& t) { EXPECT_LT(testing::degreesApart(t.rotation(), math::euler(50, 0, 0)), 0.01f); }},
        {"scale", [](Transform& t) { return Tweens::scale(t, {0.3f, 0.4f, 1.2625f}, 1); },
         [](const Transform& t) { expectNear(t.localScale(), {0.3f, 0.4f, 1.2625f}, 0.0f); }},
        {"punch scale springs back", [](Transform& t) { return Tweens::punchScale(t, {0.3f, 0.3f, 0.3f}, 1); },
         [](const Transform& t) { expectNear(t.localScale(), {1, 1, 1}, 0.0f); }},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::create("Moved", parent);
        // The single-axis rows expect these numbers on the axes they do not move: moving x to
        // -1000 must end at (-1000, 7, 9).
        o->transform().setLocalPosition({5, 7, 9});
        const Tween tween = c.start(o->transform());
        // Half a second is 32 frames of 1/64 s. The tween must still be alive there, and the next
        // 32 frames add up to exactly one second, so it must end on the last of them and not a
        // frame later.
        run(0.5);
        EXPECT_TRUE(tween.isActive());
        run(0.5);
        EXPECT_FALSE(tween.isActive());
        c.checkEnd(o->transform());
    }
}

// One call comes per frame, and none when the tween is made, which would give 65 values. On frame
// n the linear value is 1 - n/64, so index 31, the 32nd frame, holds 0.5.
TEST_F(TweenKinds, ValueTweenFeedsItsSetterUpToTheEnd) {
    std::vector<float> seen;
    Tweens::value(1.0f, 0.0f, 1.0f, [&seen](float v) { seen.push_back(v); }).setEase(Ease::Linear);
    run(1.0);
    ASSERT_EQ(seen.size(), 64u);
    EXPECT_FLOAT_EQ(seen[31], 0.5f);
    EXPECT_EQ(seen.back(), 0.0f);
}

// A null setter gives back a handle that is already inactive, and no tween is left behind in the
// count.
TEST_F(TweenKinds, ValueTweenWithoutSetterIsRefused) {
    const Tween tween = Tweens::value(0, 1, 1, nullptr);
    EXPECT_FALSE(tween.isActive());
    EXPECT_EQ(Tweens::activeCount(), 0);
}

// The start is read when the delay runs out, not when the tween is made. From x = 2 the linear way
// to 4 passes 3 at half time; a start read at creation would pass 2 instead.
TEST_F(TweenKinds, StartValueIsTakenWhenTheDelayEnds) {
    const Tween tween = Tweens::localMoveX(box(), 4, 1).setEase(Ease::Linear).setDelay(0.5f);
    run(0.25);
    box().setLocalPosition({2, 0, 0});  // placed during the delay, as a box is before it slides
    run(0.25);
    // The delay ends on this very frame, with no time of the move itself used up yet, so x still
    // equals the start value.
    EXPECT_EQ(box().localPosition().x, 2.0f);
    run(0.5);
    EXPECT_FLOAT_EQ(box().localPosition().x, 3.0f);
    run(0.5);
    EXPECT_EQ(box().localPosition().x, 4.0f);
    EXPECT_FALSE(tween.isActive());
}

// With setRelative the given target is added to the start: x goes from 2 to 2 + 1 = 3 and the x
// scale from 2 to 2.5. For a value tween the second argument becomes the offset, so 10 and 5 end
// at 15.
TEST_F(TweenKinds, RelativeTargetsAreOffsetsFromTheStart) {
    box().setLocalPosition({2, 1, 0});
    box().setLocalScale({2, 2, 2});
    Tweens::localMove(box(), {1, 0, -1}, 1).setRelative();
    Tweens::scale(box(), {0.5f, 0, 0}, 1).setRelative();
    float value = 0.0f;
    Tweens::value(10, 5, 1, [&value](float v) { value = v; }).setRelative();
    run(1.0);
    expectNear(box().localPosition(), {3, 1, -1});
    expectNear(box().localScale(), {2.5f, 2, 2});
    EXPECT_EQ(value, 15.0f);
}

// Both objects end in the orientation they began with, so the final pose cannot tell the two modes
// apart and the motion must be watched on every frame.
TEST_F(TweenKinds, FullTurnSpinsAsManyTurnsAsAskedShortestNeverMoreThanHalfATurn) {
    GameObject* other = GameObject::create("Other");
    Tweens::localRotate(box(), {0, 0, 720}, 1, RotateMode::FullTurn).setEase(Ease::Linear);
    Tweens::localRotate(other->transform(), {0, 0, 720}, 1, RotateMode::Shortest).setEase(Ease::Linear);
    // Sum the turn frame by frame: two whole turns one way; the shortest way there is no turn at all.
    float turned = 0.0f;
    float previous = 0.0f;
    float otherMostApart = 0.0f;
    for (int frame = 0; frame < 64; ++frame) {
        run(testing::kStep);
        const float z = box().localEulerAngles().z;
        // An angle read back has lost its whole turns, so the turn is summed from small
        // differences. That works only while a frame turns less than 180 degrees; here it is 720 /
        // 64 = 11.25.
        turned += math::deltaAngle(previous, z);
        previous = z;
        // The greatest distance seen is kept, because a spin that came back to its start would
        // look still at the end.
        otherMostApart = std::max(otherMostApart, testing::degreesApart(other->transform().localRotation(), math::kIdentity));
    }
    EXPECT_NEAR(turned, 720.0f, 0.01f);
    EXPECT_LT(otherMostApart, 0.01f);
}

// The target is 130 - 1080 = -950, so from 30 the wheel turns -980 degrees in all, and its final
// angle reads as -950 + 1080 = 130.
TEST_F(TweenKinds, WheelSpinsThreeTurnsBackwardsBeyondItsTarget) {
    // The lottery wheel: from its current z to a - 1080, eased in and out.
    box().setLocalEulerAngles({0, 0, 30});
    const float target = 130.0f - 1080.0f;
    Tweens::localRotate(box(), {0, 0, target}, 4.5f, RotateMode::FullTurn).setEase(Ease::InOutQuad);
    float turned = 0.0f;
    float previous = 30.0f;
    // 4.5 s make 288 frames. The ease is fastest in the middle, at twice the average speed, which
    // is about 6.8 degrees a frame and still small enough for summing differences.
    for (int frame = 0; frame < 4.5 * 64; ++frame) {
        run(testing::kStep);
        const float z = box().localEulerAngles().z;
        turned += math::deltaAngle(previous, z);
        previous = z;
    }
    EXPECT_NEAR(turned, target - 30.0f, 0.05f);
    EXPECT_NEAR(box().localEulerAngles().z, 130.0f, 0.01f);
}

// From 350 to 10 the short way is 20 degrees through zero, so half-way is no rotation at all.
// Blending the plain numbers would pass through 180.
TEST_F(TweenKinds, ShortestWayCrossesZeroRatherThanGoingRound) {
    box().setLocalEulerAngles({0, 0, 350});
    Tweens::localRotate(box(), {0, 0, 10}, 1).setEase(Ease::Linear);
    run(0.5);
    EXPECT_LT(testing::degreesApart(box().localRotation(), math::kIdentity), 0.01f);
}

TEST_F(TweenKinds, BridgeLaysDownAboutItsOwnAxis) {
    // Upright at (-90, -90, 0), flat at (0, -90, 0): a quarter turn, half of it half-way.
    box().setLocalEulerAngles({-90, -90, 0});
    Tweens::localRotate(box(), {0, -90, 0}, 0.5f).setEase(Ease::Linear);
    run(0.25);
    // Orientations are compared rather than Euler angles, since different sets of angles can
    // describe the same pose.
    EXPECT_NEAR(testing::degreesApart(box().localRotation(), math::euler(-45, -90, 0)), 0.0f, 0.05f);
    run(0.25);
    EXPECT_LT(testing::degreesApart(box().localRotation(), math::euler(0, -90, 0)), 0.01f);
}

// The two settings passed to punchScale, with the lowest scale they should reach; the highest is
// the same for each row.
struct PunchCase {
    float elasticity;
    int vibrato;
    float expectedLowest;  // of the x scale, about
};

// A punch of 0.5 must peak at 1 + 0.5 = 1.5 whatever the other settings. With full elasticity the
// first swing back reaches 1 - 0.5 * 8/9, about 0.556.
TEST_F(TweenKinds, PunchSwellsByItsStrengthAndSwingsBackByItsElasticity) {
    const std::vector<PunchCase> cases = {
        {1.0f, 10, 0.556f},  // back below the start by 8/9 of the strength on the first swing back
        {0.0f, 10, 1.0f},  // never below the start
        {1.0f, 1, 1.0f},   // too few swings for a way back below: out and home
    };
    for (const PunchCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "elasticity " << c.elasticity << " vibrato " << c.vibrato);
        box().setLocalScale({1, 1, 1});
        Tweens::punchScale(box(), {0.5f, 0.5f, 0.5f}, 1.0f, c.vibrato, c.elasticity);
        float highest = 1.0f;
        float lowest = 1.0f;
        for (int frame = 0; frame < 64; ++frame) {
            run(testing::kStep);
            // The extremes are sampled once a frame and a peak may fall between two frames, hence
            // the tolerance of 0.01 below.
            highest = std::max(highest, box().localScale().x);
            lowest = std::min(lowest, box().localScale().x);
        }
        EXPECT_NEAR(highest, 1.5f, 0.01f);
        EXPECT_NEAR(lowest, c.expectedLowest, 0.01f);
        expectNear(box().localScale(), {1, 1, 1}, 0.0f);
    }
}

// Starting the second punch completes the first at once, before another frame runs, which puts the
// scale back to 1. Otherwise the second would take the swollen scale as its start and return to
// that.
TEST_F(TweenKinds, PunchOnAPunchStillSwingingDoesNotLeaveTheScaleGrown) {
    int completions = 0;
    Tweens::punchScale(box(), {0.3f, 0.3f, 0.3f}, 0.2f).onComplete([&completions] { ++completions; });
    run(0.0625);
    EXPECT_GT(box().localScale().x, 1.0f);
    Tweens::punchScale(box(), {0.3f, 0.3f, 0.3f}, 0.2f);
    EXPECT_EQ(completions, 1);
    run(0.5);
    expectNear(box().localScale(), {1, 1, 1}, 0.0f);
}

}  // namespace
}  // namespace vt
