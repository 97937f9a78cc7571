#pragma once
// The helix bot (`--autoplay helix:N`): it plays level N (1-based, as the hall shows it) through
// horizontal drags only. It reads the tower as it is drawn (the segments' meshes and turns, the swing
// of the obstacles, the ball's height), looks a few seconds ahead for a turn of the tower that drops the
// ball through the floor it is bouncing on without an obstacle coming under it, and drags the tower
// there. When the round ends it closes the rate dialog if one is offered, then presses Next Level on a
// pass and Exit on a fail, where the buttons are drawn.
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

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
    explicit HelixBot(int level);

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
    void addRuns(const helix::HelixLevelAnalysis::Ring& cells, std::vector<float>& out) const;
    bool landingReachable(int through, float y, float v, float dragNow, float angle, const std::array<float, 21>& lowest) const;
    void drag(float target);
    void feedDue();
    int floorUnderBall() const;

    WindowReader reader_;
    int level_ = 1;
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
};
