// The run report's account of a round: its tickets are the tickets the holes paid in that round.
#include <nlohmann/json.hpp>

#include "tests/game/lane/LaneFixture.h"

namespace lane_test {
namespace {

// Tickets a hole pays with the multiplier at 1 when it is not flashing.
int ticketsOfHole(int hole) { return hole == 1 || hole == 2 ? 2 : hole >= 3 && hole <= 5 ? 1 : 0; }

TEST_F(LaneFixture, TheReportedRoundsTicketsAreTheTicketsWonInTheRound) {
    startLane();
    GameDate::saveToTalTickets(500);
    flash({}, {});
    // Two balls that scored before (a 100 and a 30), then the round's last two launched by the finger.
    round().JudgeBallEnter(1);
    round().JudgeBallEnter(5);
    round().VantrelCount = 2;
    for (int launch = 0; launch < 2; ++launch) {
        ASSERT_TRUE(waitForBall());
        swipeAtSpeed(launch == 0 ? -20.0f : 15.0f, 560.0f);
    }
    ASSERT_TRUE(driver.stepUntil([&] { return GameState::state == GameState::State::GameOver; }, 60 * 12));
    // The round is over and its end screen asked for.
    driver.stepUntil([&] { return round().showFinalUI; }, 60 * 4);
    driver.step(5);
    int expected = ticketsOfHole(1) + ticketsOfHole(5);
    for (const auto& l : vt::RunReport::document()["launches"]) {
        if (l["hole"].is_number_integer()) expected += ticketsOfHole(l["hole"].get<int>());
    }
    const auto& rounds = vt::RunReport::document()["rounds"];
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0]["tickets"].get<int>(), expected);
    EXPECT_EQ(rounds[0]["tickets"].get<int>(), round().currentRoundWinTickets);
    EXPECT_EQ(rounds[0]["balls_launched"], 2);
}

}  // namespace
}  // namespace lane_test
