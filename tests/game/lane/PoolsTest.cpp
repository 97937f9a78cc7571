// The effect pools: pop-ups gone after their delays, taken back at once by a retry, the hole bursts,
// and the balls kept until the next round.
#include "engine/core/GameObject.h"
#include "engine/pool/SpawnPool.h"
#include "engine/ui/UILabel.h"
#include "game/lane/AllSpawnPoolRoot.h"
#include "game/lane/BallPoolManager.h"
#include "game/lane/ExtraBalllPoolManager.h"
#include "game/lane/ItemMoveController.h"
#include "game/lane/JinqiuEffectPoolManager.h"
#include "game/lane/OnFirePoolManager.h"
#include "game/lane/ScoreBonusPoolManager.h"
#include "game/lane/TicketsPoolManager.h"
#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

// The second pop-up starts 0.5 s after the first. At 1.05 s the first is past its second while the
// other has lived 0.55 s, and at 1.55 s both are gone. A timer or label shared between them would
// fail here.
TEST_F(LaneFixture, TwoTicketPopUpsShowTheirOwnAmountsAndGoAfterTheirOwnSecond) {
    startLane();
    TicketsPoolManager& tickets = *TicketsPoolManager::instance;
    vt::GameObject* first = tickets.InitEffect(5);
    driver.stepSeconds(0.5);
    vt::GameObject* second = tickets.InitEffect(10);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->getComponent<ItemMoveController>()->count->text(), "5");
    EXPECT_EQ(second->getComponent<ItemMoveController>()->count->text(), "10");
    EXPECT_EQ(tickets.currentCount(), 2);
    driver.stepSeconds(0.55);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(tickets.currentCount(), 1);
    driver.stepSeconds(0.5);
    EXPECT_FALSE(second->activeSelf());
    EXPECT_EQ(tickets.currentCount(), 0);
}

struct DelayCase {
    const char* name;
    // Called inside the loop, after startLane(), so the pool instance is looked up then and each
    // pop-up's life starts with its own case.
    std::function<vt::GameObject*()> show;
    float delay;
};

TEST_F(LaneFixture, EachPopUpLivesForItsDelay) {
    startLane();
    const DelayCase cases[] = {
        {"extra ball", [] { return ExtraBalllPoolManager::instance->InitEffect(); }, 1.0f},
        {"on fire", [] { return OnFirePoolManager::instance->InitEffect(); }, 1.5f},
        {"score bonus", [] { return ScoreBonusPoolManager::instance->InitEffect(); }, 1.0f},
        {"hole burst", [] { return JinqiuEffectPoolManager::instance->InitEffect(2); }, 0.7f},
    };
    for (const DelayCase& c : cases) {
        vt::GameObject* item = c.show();
        ASSERT_NE(item, nullptr) << c.name;
        // Checked 0.05 s before and after the delay: the 1.5 s pop-up must still show at 1.45 s
        // and be gone at 1.55 s.
        driver.stepSeconds(c.delay - 0.05);
        EXPECT_TRUE(item->activeSelf()) << c.name;
        driver.stepSeconds(0.1);
        EXPECT_FALSE(item->activeSelf()) << c.name;
    }
}

TEST_F(LaneFixture, AHoleBurstShowsAtItsHolesMarkerPlaceFacingThePlayer) {
    startLane();
    vt::GameObject* burst = JinqiuEffectPoolManager::instance->InitEffect(0);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->name(), "JinqiuEffect_1") << "template 0 in Scene_Game";
    EXPECT_LT(glm::distance(burst->transform().position(), round().twinklePoint[0]->transform().position()), 1e-4f);
    // The angle is compared as a plain number, so the same turn read back as -90 would fail.
    EXPECT_NEAR(burst->transform().localEulerAngles().x, 270.0f, 0.01f);
    // The scene is passed by name, so the choice for another scene can be checked while Scene_Game
    // is loaded. Hole 4 gives 9 in the Pro lane, and the hall gives 0.
    EXPECT_EQ(JinqiuEffectPoolManager::TemplateFor(4, "Scene_Game_Pro"), 9);
    EXPECT_EQ(JinqiuEffectPoolManager::TemplateFor(4, "Scene_Hall"), 0);
}

// The first pop-up would have ended at 1.0 s, but the retry comes at 0.3 s. The next one starts at
// 0.8 s and is checked at 1.3 s, when it is only half a second old, so a timer left over from the
// first would have hidden it by then.
TEST_F(LaneFixture, ARetryTakesEveryPopUpBackAtOnceAndItsTimerNeverFires) {
    startLane();
    TicketsPoolManager& tickets = *TicketsPoolManager::instance;
    vt::GameObject* first = tickets.InitEffect(5);
    driver.stepSeconds(0.3);
    tickets.retry();
    EXPECT_FALSE(first->activeSelf());
    EXPECT_EQ(tickets.currentCount(), 0);
    // The same object may come back for the next pop-up: the old timer must not take it.
    driver.stepSeconds(0.5);
    vt::GameObject* next = tickets.InitEffect(15);
    driver.stepSeconds(0.5);  // past the first pop-up's second
    EXPECT_TRUE(next->activeSelf());
    EXPECT_EQ(tickets.currentCount(), 1);
    // A round reset empties the pop-up pools too.
    round().Reset();
    // Still well within its own second, so the reset is what hid it and not its delay.
    EXPECT_FALSE(next->activeSelf());
    EXPECT_EQ(tickets.currentCount(), 0);
}

TEST_F(LaneFixture, BallsStayInPlayUntilTheNextRoundOrTheRootsRetry) {
    startLane();
    swipeAtSpeed(0, 250);
    ASSERT_TRUE(waitForBall());
    // A copy of the list, so the balls of this round can still be checked after the reset changes
    // AllVantrel. It holds two: the one launched and the one now waiting.
    const std::vector<vt::Ref<vt::GameObject>> balls = round().AllVantrel;
    ASSERT_EQ(balls.size(), 2u);
    driver.stepSeconds(5);
    for (const auto& b : balls) EXPECT_TRUE(b->activeSelf());
    round().Reset();
    // The reset may hand one of these same objects out again as the new waiting ball, so an active
    // ball is accepted only if it is the latest one.
    for (const auto& b : balls) EXPECT_FALSE(b->activeSelf() && b != round().Latest_vantrel);
    // Waits for the new round's ball, so the root's retry has one in play to take back; unlike the
    // round reset, it leaves even the latest ball inactive.
    ASSERT_TRUE(driver.stepUntil([&] { return waitingBall() != nullptr; }, 200));
    AllSpawnPoolRoot::instance->retry();
    EXPECT_EQ(BallPoolManager::instance->currentCount(), 0);
    EXPECT_FALSE(round().Latest_vantrel->activeSelf());
}

}  // namespace
}  // namespace lane_test
