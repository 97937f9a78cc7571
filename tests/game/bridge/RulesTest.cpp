// The bridge game as a player plays it: where a bridge ends decides the pass, the grade, the points
// and the combo; every box passed makes the path harder; sliding boxes stop where a release finds
// them; a hint shows where the bridge will reach; the tutorial's first bridge; pausing.
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/ui/UILabel.h"
#include "game/bridge/BoxItemPoolManager.h"
#include "game/bridge/ScoreGetPoolManager.h"
#include "game/lane/BallPoolManager.h"
#include "tests/game/bridge/BridgeFixture.h"

namespace bridge_test {
namespace {

vt::Vec3 flat(vt::Vec3 p) { return {p.x, 0.0f, p.z}; }

TEST_F(BridgeFixture, WhereTheBridgeEndsDecidesThePass) {
    startPlayed();
    struct Case {
        const char* what;
        float past;      // how far past the near edge of the next box the bridge ends ...
        float ofLength;  // ... plus this part of the next box's length
        bool passes;
    };
    const Case cases[] = {
        {"well short", -0.3f, 0.0f, false},
        {"just over the tolerance short", -0.052f, 0.0f, false},
        {"within the tolerance short", -0.048f, 0.0f, true},
        {"on the near edge", 0.0f, 0.0f, true},
        {"on the centre", 0.0f, 0.5f, true},
        {"just inside the far edge", -0.002f, 1.0f, true},
        {"past the far edge", 0.004f, 1.0f, false},
        {"far past it", 0.5f, 1.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rules().Reset();
        driver.step();
        const Gap g = gapToNext();
        const vt::Vec3 from = flat(rules().CurrentBox()->transform().localPosition());
        const vt::Vec3 to = flat(rules().NextBox()->transform().localPosition());
        const float length = g.gap + c.past + c.ofLength * g.approach;
        layBridge(length);
        EXPECT_EQ(rules().isCanPass, c.passes);
        ASSERT_TRUE(settleStep());
        const vt::Vec3 ball = rules()._currentBall->transform().position();
        if (c.passes) {
            EXPECT_EQ(rules()._stepHasPassed, 1);
            EXPECT_FALSE(rules().HasFallen());
            EXPECT_NEAR(glm::length(flat(ball) - to), 0.0f, 1e-3f) << "the ball rests on the next box";
        } else {
            EXPECT_EQ(rules()._stepHasPassed, 0);
            EXPECT_TRUE(rules().HasFallen());
            // It rolled to just beyond the bridge's end, along the bridge.
            const float along = glm::length(flat(ball) - from);
            const bool left = rules().CurrentBox()->GetDirInfo() == BoxCenterFlagDirection::LeftDirection;
            const float departure = left ? rules().CurrentBox()->GetTopScale().z : rules().CurrentBox()->GetTopScale().x;
            EXPECT_NEAR(along, departure * 0.5f + length + GameRollerModeManager::kPastTheEnd, 1e-3f);
            driver.stepSeconds(0.5);
            EXPECT_LT(rules()._currentBall->transform().position().y, -1.0f) << "and dropped";
        }
    }
}

TEST_F(BridgeFixture, GradesFollowTheDistanceFromTheCentreMark) {
    startPlayed();
    struct Case {
        const char* what;
        float offset;  // from the centre, as a part of the band it tests (see below)
        int band;      // 0: the centre mark's half, 1: the Great band's edge
        ScoreGetLevelInfo grade;
    };
    const Case cases[] = {
        {"dead centre", 0.0f, 0, ScoreGetLevelInfo::Excellent},
        {"inside the mark, short", -0.98f, 0, ScoreGetLevelInfo::Excellent},
        {"inside the mark, long", 0.98f, 0, ScoreGetLevelInfo::Excellent},
        {"just off the mark", 1.05f, 0, ScoreGetLevelInfo::Great},
        {"inside the Great band", -0.98f, 1, ScoreGetLevelInfo::Great},
        {"just past the Great band", 1.03f, 1, ScoreGetLevelInfo::Good},
        {"just short of the Great band", -1.03f, 1, ScoreGetLevelInfo::Good},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rules().Reset();
        driver.step();
        const Gap g = gapToNext();
        const float band = c.band == 0 ? g.mark * 0.5f : (g.approach * 0.5f + g.mark * 0.5f) * 0.5f;
        landAt(c.offset * band);
        ASSERT_TRUE(rules().isCanPass);
        EXPECT_EQ(rules()._scoreGetLevelInfo, c.grade);
    }
}

TEST_F(BridgeFixture, PointsGrowWithTheComboAndTheBoxesPassed) {
    startPlayed();
    // The first box: Great is 1.04 x 15 = 15, Excellent 1.1 x 20 = 22.
    struct First {
        float offset;
        int points;
        int percent;
    };
    for (const First& f : {First{0.0f, 22, 110}, First{0.7f, 15, 104}}) {
        rules().Reset();
        driver.step();
        const Gap g = gapToNext();
        landAt(f.offset * (g.approach * 0.5f + g.mark * 0.5f) * 0.5f + (f.offset > 0 ? g.mark * 0.25f : 0.0f));
        EXPECT_EQ(rules().GetStepHasStep(), f.points);
        EXPECT_EQ(rules().GetScore(), f.points);
        EXPECT_EQ(rules().scorePercentBase, f.percent);
        EXPECT_EQ(rules()._comboCount, 1);
    }

    // A run of Excellents: the multiplier climbs by a tenth each time and every box passed adds one
    // to the base, so the 15th in a row is 2.5 x (20 + 14) = 85, exactly.
    rules().Reset();
    driver.step();
    int total = 0;
    for (int n = 1; n <= 15; ++n) {
        landAt(0.0f);
        ASSERT_TRUE(rules().isCanPass);
        const int expected = (100 + 10 * n) * (20 + n - 1) / 100;
        EXPECT_EQ(rules().GetStepHasStep(), expected) << "Excellent number " << n;
        total += expected;
    }
    EXPECT_EQ(rules().GetStepHasStep(), 85);
    EXPECT_EQ(rules()._comboCount, 15);
    EXPECT_EQ(rules().GetScore(), total);

    // A Good landing ends the combo and the multiplier, but not the boxes' count.
    const Gap g = gapToNext();
    landAt(g.approach * 0.5f - 0.01f);
    EXPECT_EQ(rules()._scoreGetLevelInfo, ScoreGetLevelInfo::Good);
    EXPECT_EQ(rules()._comboCount, 0);
    EXPECT_EQ(rules().scorePercentBase, 100);
    EXPECT_EQ(rules().GetStepHasStep(), 10 + 15);
    // A fall resets them too.
    rules().scorePercentBase = 130;
    rules()._comboCount = 3;
    layBridge(0.0f);
    EXPECT_FALSE(rules().isCanPass);
    EXPECT_EQ(rules()._comboCount, 0);
    EXPECT_EQ(rules().scorePercentBase, 100);
}

TEST_F(BridgeFixture, EveryBoxPassedMakesThePathHarder) {
    startPlayed();
    for (int n = 1; n <= 20; ++n) {
        // Each new box stands on the other side, on the diagonal through the box before it, no
        // nearer the centre line than 0.5 and no further than the difficulty allows.
        const float h = rules()._hardLevelSensityBase;
        const float reach = 1.3f + (0.85f - h) * (-0.3f) / 0.6f;
        landAt(0.0f);
        ASSERT_TRUE(rules().isCanPass);
        const BoxItem& placed = *rules().lastOne;
        const BoxItem& before = *rules().currentBoxList[rules().currentBoxList.size() - 2];
        const vt::Vec3 p = placed.transform().localPosition(), q = before.transform().localPosition();
        EXPECT_NE(placed.GetDirInfo(), before.GetDirInfo());
        EXPECT_LT(p.x * q.x, 0.0f) << "box " << n;
        EXPECT_NEAR(std::abs(p.z - q.z), std::abs(p.x - q.x), 1e-4f) << "on the diagonal";
        EXPECT_GE(std::abs(p.x), 0.5f - 1e-5f);
        EXPECT_LE(std::abs(p.x), reach + 1e-5f);
        EXPECT_NEAR(rules()._hardLevelSensityBase, 0.1f + 0.03f * n, 1e-4f);
        EXPECT_GE(rules()._defaultBoxScale, 0.45f);
        EXPECT_LE(rules()._defaultBoxScale, 0.7f);
        // At most five boxes stay, and the ball's box follows the list down.
        EXPECT_LE(rules().currentBoxList.size(), 5u);
        EXPECT_NEAR(glm::length(flat(rules()._currentBall->transform().position()) -
                                flat(rules().CurrentBox()->transform().localPosition())), 0.0f, 1e-3f);
        if (n == 9) {
            EXPECT_FLOAT_EQ(rules()._bridgeIncreaseRate, 0.6f);
        }
        if (n == 10 || n == 19) {
            EXPECT_FLOAT_EQ(rules()._bridgeIncreaseRate, 0.65f);
            EXPECT_FLOAT_EQ(rules()._moveSensityBase, 0.5f);
        }
    }
    EXPECT_FLOAT_EQ(rules()._bridgeIncreaseRate, 0.7f);
    EXPECT_FLOAT_EQ(rules()._moveSensityBase, 0.6f);
    // The difficulty starts again with a new game; the box size it reached carries over.
    const float size = rules()._defaultBoxScale;
    rules().Reset();
    EXPECT_FLOAT_EQ(rules()._hardLevelSensityBase, 0.1f);
    EXPECT_FLOAT_EQ(rules()._bridgeIncreaseRate, 0.6f);
    EXPECT_FLOAT_EQ(rules()._defaultBoxScale, size);
    EXPECT_EQ(rules()._stepHasPassed, 0);
    EXPECT_EQ(rules().GetScore(), 0);
}

TEST_F(BridgeFixture, TheBridgeGrowsAtItsRateUpToItsLimitAndOnlyUnderAFinger) {
    startPlayed();
    BoxItem& box = *rules().CurrentBox();
    driver.touchBegan(0, field());
    driver.stepSeconds(1.0);
    // 0.6 of length scale a second, which lies 1.25 times as long.
    EXPECT_NEAR(box.GetBridgeLength(), 1.25f * (0.01f + 0.6f), 0.03f);
    driver.stepSeconds(6.0);
    const float limit = box.GetBridgeLength();
    EXPECT_GT(limit, GameRollerModeManager::kMaxBridgeLength);
    EXPECT_LT(limit, GameRollerModeManager::kMaxBridgeLength + 1.25f * 0.6f / 50.0f);
    driver.touchEnded(0, field());
    driver.step();
    EXPECT_FALSE(rules()._whetherCanChangeBridgeLength);
    // Laid down, the bar is as long as its length said.
    driver.stepSeconds(0.2);
    EXPECT_NEAR(box.bridge()->transform().localScale().z, limit, 1e-4f);
}

TEST_F(BridgeFixture, PauseStopsTheGrowthAndAReleaseMissedMeanwhileCountsAfterIt) {
    startPlayed();
    BoxItem& box = *rules().CurrentBox();
    driver.touchBegan(0, field());
    driver.stepSeconds(0.5);
    rules()._isPause = true;
    const float held = box.GetBridgeLength();
    driver.stepSeconds(1.0);
    EXPECT_FLOAT_EQ(box.GetBridgeLength(), held);
    // The finger leaves while the game is paused: nothing happens until it goes on.
    driver.touchEnded(0, field());
    driver.stepSeconds(0.5);
    EXPECT_TRUE(rules()._whetherCanChangeBridgeLength);
    rules()._isPause = false;
    driver.step();
    EXPECT_FALSE(rules()._whetherCanChangeBridgeLength) << "the first frame after the pause is the release";
    EXPECT_FLOAT_EQ(box._bridgeEndLength, held);

    // A touch the system cancels is a release too.
    rules().Reset();
    driver.step();
    driver.touchBegan(0, field());
    driver.stepSeconds(0.3);
    driver.touchCancelled(0, field());
    driver.step();
    EXPECT_FALSE(rules()._whetherCanChangeBridgeLength);
}

TEST_F(BridgeFixture, ASlidingBoxStopsWhereTheReleaseFindsItAndGoesOnAfterARevive) {
    startPlayed();
    rules()._moveSensityBase = 1.0f;  // every new box slides from here on
    landAt(0.0f);
    ASSERT_TRUE(rules().isCanPass);
    BoxItem& sliding = *rules().NextBox();
    ASSERT_TRUE(sliding._isMove);
    const vt::Vec3 start = sliding.transform().localPosition();
    driver.stepSeconds(1.0);
    const vt::Vec3 moved = sliding.transform().localPosition();
    EXPECT_GT(glm::length(moved - start), 0.02f);
    EXPECT_NEAR(std::abs(moved.z - start.z), std::abs(moved.x - start.x), 1e-4f) << "along the diagonal";
    // A release that falls short: the box stops at once.
    layBridge(0.0f);
    const vt::Vec3 stopped = sliding.transform().localPosition();
    driver.stepSeconds(1.5);
    EXPECT_EQ(sliding.transform().localPosition(), stopped);
    ASSERT_TRUE(rules().HasFallen());
    // Revived, the ball is back on its box with a fresh bar, and the box slides again.
    rules().ReAlive();
    driver.step();
    EXPECT_NEAR(glm::length(flat(rules()._currentBall->transform().position()) -
                            flat(rules().CurrentBox()->transform().localPosition())), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(rules().CurrentBox()->bridge()->transform().localScale().z, BoxItem::kFreshBridgeScale.z);
    EXPECT_TRUE(rules()._whetherCanChangeBridgeLength);
    driver.stepSeconds(0.5);
    EXPECT_NE(sliding.transform().localPosition(), stopped);
    EXPECT_EQ(rules().revives, 1);
    // A box that does not slide ignores being stopped and started.
    BoxItem& still = *rules().CurrentBox();
    const vt::Vec3 at = still.transform().localPosition();
    still.StopMoveTweener();
    still.RePlayMoveTweener();
    driver.stepSeconds(0.5);
    if (!still._isMove) {
        EXPECT_EQ(still.transform().localPosition(), at);
    }
}

TEST_F(BridgeFixture, AnArmedHintPreviewsTheLandingAndIsSpentOnce) {
    startPlayed();
    GameDate::saveHintCount(2);
    BoxItem& box = *rules().CurrentBox();
    rules()._isUseHint = true;
    driver.touchBegan(0, field());
    driver.stepSeconds(0.8);
    ASSERT_TRUE(box.hintBridge()->activeSelf());
    EXPECT_EQ(GameDate::hintCount, 1);
    EXPECT_EQ(GameDate::readHintCount(), 1);
    // The flat hint bar is as long as the bridge will lie.
    EXPECT_NEAR(box.hintBridge()->transform().localScale().z, box.GetBridgeLength(), 0.01f);
    driver.touchEnded(0, field());
    driver.stepSeconds(0.3);
    EXPECT_FALSE(box.hintBridge()->activeSelf()) << "gone once the bridge lies";
    EXPECT_FALSE(rules()._isUseHint);
    EXPECT_EQ(GameDate::hintCount, 1);
}

TEST_F(BridgeFixture, TheFirstGameEverTeachesOnAFixedBoxWithAShorterBridge) {
    start();
    ASSERT_TRUE(rules()._flagShowTeach);
    BoxItem& second = *rules().NextBox();
    EXPECT_EQ(second.transform().localPosition(), GameRollerModeManager::kTutorialSecondBox);
    EXPECT_EQ(second.GetDirInfo(), BoxCenterFlagDirection::RightDirection);
    EXPECT_FALSE(second._isMove);
    BoxItem& box = *rules().CurrentBox();
    driver.touchBegan(0, field());
    driver.stepSeconds(6.0);
    const float step = 1.25f * 0.6f / 60.0f;
    EXPECT_GT(box.GetBridgeLength(), GameRollerModeManager::kTutorialBridgeLength);
    EXPECT_LE(box.GetBridgeLength(), GameRollerModeManager::kTutorialBridgeLength + step + 1e-4f);
    driver.touchEnded(0, field());
    driver.step();
    EXPECT_FALSE(rules()._flagShowTeach);
    ASSERT_TRUE(settleStep());
    EXPECT_TRUE(rules().isCanPass) << "the tutorial's bridge reaches its box";
}

TEST_F(BridgeFixture, LaidDownTheBridgeStretchesByAQuarter) {
    startPlayed();
    BoxItem& box = *rules().CurrentBox();
    box.ChangeBridgeLength(1.0f);
    EXPECT_FLOAT_EQ(box.GetBridgeLength(), 1.2625f);
    EXPECT_FLOAT_EQ(box.bridgeMaterial()->mainTextureScale.y, 1.01f);
    box.PutTheBridgeDown();
    driver.stepSeconds(0.2);
    EXPECT_NEAR(box.bridge()->transform().localScale().z, 1.2625f, 1e-5f);
    EXPECT_NEAR(box.bridge()->transform().localEulerAngles().x, 0.0f, 0.01f);
}

TEST_F(BridgeFixture, APassShowsItsPointsAtTheBoxForOneAndAHalfSeconds) {
    startPlayed();
    const Gap g = gapToNext();
    layBridge(g.gap + g.approach * 0.5f);
    ASSERT_NE(ScoreGetPoolManager::instance, nullptr);
    auto& shown = ScoreGetPoolManager::instance->listCurrent;
    EXPECT_TRUE(shown.empty());
    // It comes when the bridge has settled, a tenth of a second after the release.
    driver.stepSeconds(0.15);
    ASSERT_EQ(shown.size(), 1u);
    vt::GameObject* popup = shown.front().get();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->findChild("score")->getComponent<vt::UILabel>()->text(), "22");
    driver.stepSeconds(1.5);
    EXPECT_TRUE(shown.empty());
    EXPECT_FALSE(popup->activeSelf()) << "back in its pool, although not yet faded out";
}

TEST_F(BridgeFixture, TheGameRollsItsOwnBallWhateverTheLongLivedPoolsHold) {
    // A lane ball still handed out by the long-lived pools, tagged as a ball too.
    vt::GameObject* laneBall = nullptr;
    start([&] {
        GameDate::firstStartGameVantrel = false;
        if (!laneBall && BallPoolManager::instance) laneBall = BallPoolManager::instance->InitEffect(0);
    });
    ASSERT_NE(laneBall, nullptr);
    ASSERT_TRUE(laneBall->activeInHierarchy());
    ASSERT_EQ(laneBall->tag(), "Player");
    ASSERT_NE(rules()._currentBall.get(), nullptr);
    EXPECT_NE(rules()._currentBall.get(), laneBall);
    EXPECT_EQ(rules()._currentBall->scene(), &engine.activeScene());
    landAt(0.0f);
    EXPECT_TRUE(rules().isCanPass);
    EXPECT_EQ(rules()._stepHasPassed, 1);
}

}  // namespace
}  // namespace bridge_test
