#pragma once
// The helix bots. They play through horizontal drags only. They read the tower as it is drawn (the
// segments' meshes and turns, the swing of the obstacles, the ball's height), look a few seconds ahead
// for a turn of the tower that drops the ball through the floor it is bouncing on without an obstacle
// coming under it, and drag the tower there. When a round ends they close the rate dialog if one is
// offered, then press the round-end window's buttons where they are drawn.
//   helix:N         level N (1-based, as the hall shows it): Next Level on a pass (done once the next
//                   level has faded in), Exit on a fail
//   helix-run:K     from the profile's current level on, through Next Level until K levels are passed
//                   (done once the level after them has faded in), Retry after a fail (at most three
//                   tries a level, then Exit)
//   either with ":human" after it (helix:12:human, helix-run:5:human): the same plan played by a
//                   person's thumb (HelixHand): every drag comes a reaction time after what it answers,
//                   strays in length and speed, and now and then overshoots
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/bots/HelixHand.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "app/bots/WindowReader.h"
#include "engine/platform/Bot.h"

namespace vt {
class GameObject;
}
#include "game/helix/HelixLevelAnalysis.h"

class HelixBot final : public vt::Bot {
public:
    enum class Plan { Level, Run };
    static constexpr int kTriesPerLevel = 3;

    // `count`: the level of helix:N, the levels to pass of helix-run:K. `human`: every drag goes
    // through a person's thumb.
    HelixBot(Plan plan, int count, bool human = false);

    void beforeFrame() override;
    bool finished() const override { return finished_; }
    double lastProgressTime() const override { return lastProgress_; }
    std::string status() const override;

    // What the bot makes of one floor of the tower as drawn (local angles of the floor).
    struct FloorView {
        float height = 0.0f;
        bool built = false;                // has segments
        helix::HelixLevelAnalysis::Ring solid{};  // covered by a normal segment
        helix::HelixLevelAnalysis::Ring red{};    // may be covered by a flat obstacle
        helix::HelixLevelAnalysis::Ring block{};  // may be covered by a raised obstacle
        bool goal = false;                 // the golden ring at the foot
    };

private:
    struct Outcome {
        bool dies = false;
        bool passes = false;
        float passTime = 1e9f;
        float deathTime = 1e9f;
    };

    void progress();
    void read();
    void readRings(int floor);
    void play();
    void roundOver();
    bool press(const char* window, const char* button);
    Outcome simulate(float target) const;
    std::vector<float> candidates() const;
    float gapTurn(int k) const;
    void addRuns(const helix::HelixLevelAnalysis::Ring& cells, std::vector<float>& out) const;
    bool landingReachable(int through, float y, float v, float dragNow, float angle, const std::array<float, 21>& lowest) const;
    void drag(float target);
    // A drag that turns the tower by `turn` degrees over `frames` frames.
    void dragBy(float turn, int frames);
    // The human thumb carries out a drag planned a reaction time ago, toward `goal`.
    void thumbDrag(float goal);
    std::uint64_t reactionFrames();
    void feedDue();
    int floorUnderBall() const;

    WindowReader reader_;
    Plan plan_ = Plan::Level;
    int count_ = 1;
    bool human_ = false;
    HelixHand hand_;
    int level_ = 1;
    int passed_ = 0;  // levels passed (helix-run)
    int tries_ = 0;   // rounds lost at the current level (helix-run)
    std::deque<std::pair<std::uint64_t, vt::InputEvent>> finger_;
    std::uint64_t frame_ = 0;
    double lastProgress_ = 0.0;
    bool finished_ = false;
    bool pressed_ = false;
    bool roundEnded_ = false;
    int roundsEnded_ = 0;
    std::string doing_ = "waiting for the tower";

    // The drawn state, read each frame.
    std::vector<FloorView> floors_;
    float ballY_ = 0.0f;
    float ballV_ = 0.0f;
    float ballDrag_ = 2.0f;
    float ballHalfArc_ = 7.0f;
    float drawnYaw_ = 0.0f;
    float ballAngle_ = 180.0f;
    vt::Ref<vt::GameObject> tower_;
    vt::Ref<vt::GameObject> ball_;
    std::array<vt::Ref<vt::GameObject>, 21> lofts_{};
    float unwrapped_ = 0.0f;   // the tower's turn followed frame to frame, not wrapped
    float target_ = 0.0f;      // where the bot last sent the tower, in the same measure
    bool tracking_ = false;
    std::array<float, 21> lowestSeen_{};
    int floorsPassedSeen_ = 0;
    std::uint64_t nextPlanFrame_ = 0;
    std::uint64_t shotFrame_ = 0;
    // The human thumb: a drag seen to be needed and not yet begun, and the stillness after a new
    // floor comes under the ball.
    bool dragPending_ = false;
    float dragGoal_ = 0.0f;
    std::uint64_t dragDue_ = 0;
    std::uint64_t stillUntil_ = 0;
    std::uint64_t floorSince_ = 0;  // when the ball came down on the floor it bounces on
};
