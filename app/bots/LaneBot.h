#pragma once
// The lane's autoplay bots. They look at the lane and its screen as a player would (where the ball
// waits, which holes flash, which window shows, which buttons are drawn) and play only through
// simulated touches: a swipe up the screen for the novice scheme, a drag traced along the lane for
// the expert one, and taps where the UI kit draws a button. Started in the hall, they press the
// hall's Classic or Crazy button first; a bot made by another plan can also be handed the game once
// the lane is active (it then plays from there).
//   classic         one classic round; Cancel on the rate dialog, Exit once the count is done
//   classic:retry   the same, pressing Retry once for a second round
//   classic:double  the same, pressing Double and letting the simulated video finish
//   crazy:N         crazy level N (0-based): Next Level on a pass (done once the next level starts),
//                   Exit on a fail
//   crazy-run:K     from the stored current level on, through Next Level until K levels are passed
//                   (done once the level after them starts), Retry after a fail (at most three tries
//                   a level, then Exit)
//   speedball       one timed round from the hall's small clock button: a ball rolled as soon as
//                   one waits until the clock has run out; Cancel on the rate dialog, then Exit
//   pause-settings  pauses mid-round, moves the three sliders, presses every toggle, resumes and
//                   finishes the round
//   any of classic, speedball, crazy:N, crazy-run:K with ":human" after it (classic:human, crazy:3:human,
//                   crazy-run:5:human): the same plan played by a person's hand (LaneHand) instead
//                   of the bot's exact one. It aims the same way, but every swipe strays in speed,
//                   direction, touch-down and timing
//   lane-sweep      launches across the whole range of swipe speeds and angles (drags with --expert)
//                   and reports which hole each launch ended in, pressing Retry between rounds; the
//                   wait before each launch varies by up to a tenth of a second from seed to seed;
//                   lane-sweep:human makes each launch through a person's hand, and the report then
//                   tells what each one meant ("intended") beside what the ball measured
// A plan that presses Exit ends when "Scene_Hall" is active again.
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Bot.h"
#include "app/bots/HallPilot.h"
#include "app/bots/LaneAim.h"
#include "app/bots/LaneGesture.h"
#include "app/bots/LaneHand.h"
#include "game/screens/InGameWindowState.h"
#include "game/lane/TwinkleType.h"
#include "game/lane/Task.h"

namespace vt {
class GameObject;
}
class BallMoveController;
class GameController;
class GameSceneUIController;

class LaneBot final : public vt::Bot {
public:
    enum class Plan { Classic, ClassicRetry, ClassicDouble, Crazy, CrazyRun, PauseSettings, Sweep, Speedball };

    // `count`: the level of crazy:N, the levels to pass of crazy-run:K. `human`: every swipe goes
    // through a person's hand.
    LaneBot(Plan plan, int count, bool expert, bool human = false);

    void beforeFrame() override;
    bool finished() const override { return finished_; }
    double lastProgressTime() const override { return lastProgress_; }
    std::string status() const override;

    // The launches the sweep makes, in order: on the classic lane, or on the Pro lane, whose drags
    // reach down to its slowest launches.
    static std::vector<LaneGesture> sweepGestures(bool expert, bool pro = false);

private:
    struct Launch {
        vt::Ref<vt::GameObject> ball;
        int target = 0;
        LaneGesture gesture;
        bool learned = false;
    };
    // A gesture under way or just made: the ball must leave the foot of the lane, or the gesture
    // launched nothing.
    struct Attempt {
        vt::Ref<vt::GameObject> ball;
        int target = 0;
        LaneGesture gesture;
        std::uint64_t doneFrame = 0;
        bool active = false;
    };

    void progress();
    void standInForTheHall();
    void pressTheHallsButton();
    void play(GameController& round);
    void launch(GameController& round, BallMoveController& ball);
    void checkAttempt();
    // What a ball ending in `hole` is worth now, and that for every hole.
    float value(const GameController& round, int hole) const;
    LaneAim::PerHole worth(const GameController& round) const;
    // Whether the level still asks for the flashing holes of `kind`.
    static bool needed(const GameController& round, const Task& task, TwinkleType kind);
    // What a ball ending in `hole` is worth on a crazy level (`twinkle`: the hole flashes `kind`).
    float crazyValue(const GameController& round, const Task& task, int hole, bool twinkle, TwinkleType kind) const;
    // What a hit on a flashing hole the level does not need is worth: it draws three new ones.
    float redrawWorth(const GameController& round, const Task& task, float share) const;
    // The crazy level's targets as its task panel shows them; none in classic rounds.
    const Task* crazyTargets() const;
    void strokeNovice(const LaneGesture& g, int frames, float touchOffset);
    void strokeExpert(const LaneGesture& g, float touchOffset);
    void feedDue();
    void learnFromLandings();
    void finishSweep();

    // ---- the screen ----
    bool crazyPlan() const { return plan_ == Plan::Crazy || plan_ == Plan::CrazyRun; }
    // A tap on the named button below `window`, when it is drawn and can be pressed.
    bool tap(const char* window, const char* button);
    // Drags a slider's thumb to `value` (0..1).
    bool dragSlider(const char* slider, float value);
    void roundEnd(GameSceneUIController& screen);
    void onWindow(GameSceneUIController& screen, bool passLevel);
    void pauseSettings(GameSceneUIController& screen);
    void roundOverWithoutScreen(GameController& round);

    Plan plan_;
    int count_ = 0;
    bool expert_ = false;
    bool human_ = false;
    LaneHand hand_;
    double gapAfterLaunch_ = 0.0;  // the wait before the next ball, from the last launch
    // The sweep's own draws: a launch's outcome depends on the moment it is made as well as on the
    // gesture, so repeated sweeps make each gesture at a different moment of the lane's clock.
    vt::RandomStream sweepMoments_;
    LaneAim aim_;
    HallPilot hall_;
    std::deque<std::pair<std::uint64_t, vt::InputEvent>> finger_;
    std::uint64_t frame_ = 0;
    std::uint64_t waitUntil_ = 0;  // no new decision before this frame (a tap's answer takes a moment)
    double lastProgress_ = 0.0;
    double lastLaunchTime_ = -10.0;
    bool finished_ = false;
    bool pressedInHall_ = false;
    bool playedLane_ = false;
    // The lane's own measurements are in use (the aim, and the sweep's launches), once the bot knows
    // which lane it plays.
    bool laneKnown_ = false;
    bool pro_ = false;
    int launches_ = 0;
    int refused_ = 0;
    std::vector<LaneGesture> sweep_;
    std::size_t sweepNext_ = 0;
    std::vector<Launch> pending_;
    Attempt attempt_;
    // Round ends and what the plan did at them.
    int retries_ = 0;
    bool doublePressed_ = false;
    double doublePressedAt_ = 0.0;
    bool doubleCounted_ = false;
    int levelsPassed_ = 0;
    std::map<int, int> tries_;
    int nextLevelTo_ = -1;  // crazy:N: the level Next Level was pressed for
    bool leaving_ = false;
    InGameWindowState seenWindow_ = InGameWindowState::Null;
    double seenSince_ = 0.0;
    bool tutorialShown_ = false;
    double tutorialSince_ = -10.0;
    // pause-settings
    int pauseStep_ = 0;
    bool pausePressed_ = false;
    std::string doing_ = "waiting for the lane";
};
