#pragma once
// The bridge game's autoplay bots. They look at the screen as a player would: where the ball stands,
// where the next box's centre mark is drawn, how tall the bar has grown, which window is open; and
// they play only through touches: press and hold anywhere on the field, release, and press the
// dialogs' buttons where they are drawn.
//   bridge         plays one game well (aiming at each next box's mark, with a player's small
//                  errors) for up to 40 boxes, paying 200 tickets to go on after an accidental
//                  fall; then it lets a bridge fall short, declines, and leaves for the hall
//   bridge:sloppy  plays well for a few boxes, misses on purpose, takes the revive for 200 tickets
//                  once, misses again a few boxes later, declines and presses Exit on game over
//   bridge:human   one game through a person's hand (BridgeHand): it aims as the bridge plan does,
//                  but lets go with a person's timing and follows a sliding box late; after its first
//                  fall it declines to go on and presses Exit, so a report tells one game's boxes
#include <cstdint>
#include <deque>
#include <random>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/InputEvent.h"
#include "app/bots/BridgeHand.h"
#include "app/bots/WindowReader.h"
#include "engine/platform/Bot.h"

namespace vt {
class Camera;
class GameObject;
}  // namespace vt

class BridgeBot final : public vt::Bot {
public:
    enum class Plan { Good, Sloppy, Human };

    static constexpr int kGoodBoxes = 40;
    static constexpr int kSloppyFirstMiss = 5;
    static constexpr int kSloppySecondMiss = 3;

    explicit BridgeBot(Plan plan);

    void beforeFrame() override;
    bool finished() const override { return finished_; }
    double lastProgressTime() const override { return lastProgress_; }
    std::string status() const override;

private:
    enum class Step { Waiting, Holding, Rolling };

    void progress();
    void play();
    bool answerWindows();
    bool press(const vt::GameObject* window, const char* buttonName);
    // What the player sees of the box the ball stands on and the next one.
    bool lookAtThePath();
    bool wantsToMiss() const;
    void recordStep(float growth) const;
    void touch(vt::InputEvent::Type type);
    void snapshots();
    void feedDue();

    float frameSeconds() const;

    Plan plan_;
    WindowReader reader_;
    std::mt19937 aimNoise_{20261224u};
    BridgeHand hand_;
    std::deque<float> targetsSeen_;  // the next box's distance, frame by frame, the latest last
    float releaseOffset_ = 0.0f;     // seconds after the aimed moment the thumb lets go
    int lagFrames_ = 0;              // how late a sliding box is followed
    int pauseFrames_ = 0;            // the wait before pressing
    std::deque<std::pair<std::uint64_t, vt::InputEvent>> finger_;
    std::uint64_t frame_ = 0;
    double lastProgress_ = 0.0;
    bool finished_ = false;
    Step step_ = Step::Waiting;
    bool exiting_ = false;
    bool shotHolding_ = false;
    bool shotGrade_ = false;

    // ---- seen on screen this frame ----
    vt::Ref<vt::GameObject> currentBox_;
    vt::Ref<vt::GameObject> nextBox_;
    vt::Ref<vt::GameObject> pressedOn_;
    vt::Vec3 barFoot_{0.0f};
    float barHeight_ = 0.0f;  // the upright bar, as tall as it stands
    float target_ = 0.0f;     // from the bar's foot to the next mark, on the boxes' tops
    bool barUpright_ = false;
    vt::Vec2 ballOnScreen_{0.0f};

    // ---- learnt and counted ----
    float stretch_ = 1.25f;       // how much longer a bar lies than it stood
    float lastHeight_ = 0.0f;     // the bar's height the frame before
    float releasedHeight_ = 0.0f;
    float aimOffset_ = 0.0f;
    int stalledFrames_ = 0;
    int boxesPassed_ = 0;
    int missesMade_ = 0;
    int revivesTaken_ = 0;
    int stillFrames_ = 0;
    bool measuredLaidBar_ = true;
    std::string doing_ = "waiting for the bridge scene";
};
