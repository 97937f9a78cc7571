#pragma once
// The whole game played without a pointer: keys:classic with key events only, pad:classic with a
// virtual game pad plugged in for the run (the platform's real pad path reads it). From the hall it
// moves the focus to Classic and presses it; on the lane it aims with A and D (the pad's stick or
// d-pad), holds Space (the pad's A) until the power meter shows the power it wants and lets go, for
// every ball of the round; at the round end it moves the focus to Later on the rate dialog and to Exit
// on the game over, and is done once the hall is back. It reads the screen as a player does: where
// the focus ring is, which window shows, the aim arrow and the meter. It never touches.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "app/bots/LaneAim.h"
#include "engine/platform/Bot.h"

namespace vt {
class GameObject;
class Gamepads;
class VirtualGamepad;
}  // namespace vt

class KeyPadBot final : public vt::Bot {
public:
    enum class Device { Keys, Pad };
    explicit KeyPadBot(Device device);
    ~KeyPadBot() override;

    void beforeFrame() override;
    bool finished() const override { return finished_; }
    double lastProgressTime() const override { return lastProgress_; }
    std::string status() const override { return doing_ + " (frame " + std::to_string(frame_) + ")"; }

    // The plans "keys:classic" and "pad:classic".
    static void registerAll();

private:
    // What the bot does with its hands, whichever device holds them.
    enum class Control { Up, Down, Left, Right, Press, AimLeft, AimRight, Charge };
    struct Action {
        std::uint64_t frame = 0;
        Control control = Control::Press;
        bool down = false;
    };
    void progress();
    void send(Control control, bool down);
    void tap(Control control);
    void hold(Control control, int frames);
    // Moves the focus a step toward `target` (a button's object), or presses it once focused; false
    // while the focus shows nowhere.
    bool pressWithFocus(const vt::GameObject& target);
    void inHall();
    void onLane();

    Device device_;
    std::unique_ptr<vt::Gamepads> pads_;
    std::unique_ptr<vt::VirtualGamepad> pad_;
    std::deque<Action> actions_;
    LaneAim aim_{false};
    std::uint64_t frame_ = 0;
    std::uint64_t waitUntil_ = 0;
    double lastProgress_ = 0.0;
    bool finished_ = false;
    bool pressedClassic_ = false;
    bool played_ = false;
    bool leaving_ = false;
    // The launch under way: the aim and power wanted, and whether the charge is held.
    bool aiming_ = false;
    bool charging_ = false;
    float wantAim_ = 0.0f;
    float wantPower_ = 0.0f;
    int launches_ = 0;
    double windowSince_ = -1.0;
    std::string doing_ = "waiting for the hall";
};
