#pragma once
// The lane's autoplay bots. They look at the lane as a player would (where the ball waits, which holes
// flash, where the camera is) and play only through simulated touches: a swipe up the screen for the
// novice scheme, a drag traced along the lane for the expert one. Started in the hall, they press the
// hall's Classic or Crazy button first.
//   classic     one classic round, aiming at the flashing holes as a good player would
//   crazy:N     the same for crazy level N (0-based), aiming for what the level's targets ask
//   lane-sweep  launches across the whole range of swipe speeds and angles (drags with --expert) and
//               reports which hole each launch ended in
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Bot.h"
#include "app/bots/LaneAim.h"
#include "app/bots/LaneGesture.h"

namespace vt {
class GameObject;
}
class BallMoveController;
class GameController;

class LaneBot final : public vt::Bot {
public:
    enum class Plan { Classic, Crazy, Sweep };

    LaneBot(Plan plan, int level, bool expert);

    void beforeFrame() override;
    bool finished() const override { return finished_; }
    double lastProgressTime() const override { return lastProgress_; }
    std::string status() const override;

    // The launches the sweep makes, in order.
    static std::vector<LaneGesture> sweepGestures(bool expert);

private:
    struct Launch {
        vt::Ref<vt::GameObject> ball;
        int target = 0;
        LaneGesture gesture;
        bool learned = false;
    };

    void progress();
    void standInForTheHall();
    void pressTheHallsButton();
    void play(GameController& round);
    void launch(GameController& round, BallMoveController& ball);
    int chooseTarget(const GameController& round) const;
    float value(const GameController& round, int hole) const;
    void strokeNovice(const LaneGesture& g);
    void strokeExpert(const LaneGesture& g);
    void feedDue();
    void learnFromLandings();
    void roundOver(GameController& round);
    void finishSweep();

    Plan plan_;
    int level_ = 0;
    bool expert_ = false;
    LaneAim aim_;
    std::deque<std::pair<std::uint64_t, vt::InputEvent>> finger_;
    std::uint64_t frame_ = 0;
    double lastProgress_ = 0.0;
    double lastLaunchTime_ = -10.0;
    bool finished_ = false;
    bool roundCounted_ = false;
    bool pressedInHall_ = false;
    int launches_ = 0;
    std::vector<LaneGesture> sweep_;
    std::size_t sweepNext_ = 0;
    std::vector<Launch> pending_;
    std::string doing_ = "waiting for the lane";
};
