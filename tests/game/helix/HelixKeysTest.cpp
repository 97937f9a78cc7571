// The tower turned with keys and a pad's stick, the way a finger dragging right or left turns it.
#include <cmath>

#include "engine/input/Input.h"
#include "tests/game/helix/HelixFixture.h"

namespace helix_test {
namespace {

using namespace vt;

using HelixKeysTest = HelixFixture;

TEST_F(HelixKeysTest, DAndAOrTheStickTurnTheTowerAsAFingerMovingRightOrLeftDoes) {
    startHelix();
    ASSERT_TRUE(driver.stepUntil([] { return GameState::state == GameState::State::InGame; }, 300));
    // A finger moving right: the direction every right-hand input must turn the tower.
    float before = tower().CurrentAngle();
    drag(0.2f);
    driver.step(30);
    const float fingerRight = tower().CurrentAngle() - before;
    ASSERT_NE(fingerRight, 0.0f);
    struct Case {
        const char* how;
        bool right;
        bool stick;
    };
    for (const Case c : {Case{"D", true, false}, Case{"A", false, false}, Case{"stick right", true, true},
                         Case{"stick left", false, true}}) {
        SCOPED_TRACE(c.how);
        before = tower().CurrentAngle();
        if (c.stick) {
            Input::feed(InputEvent::axis(PadAxis::LeftX, c.right ? 0.8f : -0.8f));
        } else {
            driver.key(c.right ? Key::D : Key::A, true);
        }
        driver.step(20);
        if (c.stick) {
            Input::feed(InputEvent::axis(PadAxis::LeftX, 0.0f));
        } else {
            driver.key(c.right ? Key::D : Key::A, false);
        }
        driver.step(30);
        const float turned = tower().CurrentAngle() - before;
        EXPECT_GT(std::fabs(turned), 5.0f);
        EXPECT_EQ(turned > 0.0f, (fingerRight > 0.0f) == c.right);
    }
    // Paused, the keys turn nothing.
    GameState::state = GameState::State::Pause;
    before = tower().CurrentAngle();
    driver.key(Key::D, true);
    driver.step(20);
    driver.key(Key::D, false);
    EXPECT_EQ(tower().CurrentAngle(), before);
}

}  // namespace
}  // namespace helix_test
