#pragma once
// hall:classic, hall:crazy:N, hall:bridge, hall:helix: starts the mode from the hall's own buttons (a
// crazy level through the level chooser), then hands the mode to its own bot when the game has one
// ("classic", "crazy:N", "bridge", "helix:N" at the profile's helix level). Once the mode has been played and the hall is back, the
// bot waits for the hall's ticket counter to reach the stored total and is done.
#include <memory>
#include <string>

#include "app/bots/BotFinger.h"
#include "app/bots/HallPilot.h"
#include "engine/platform/Bot.h"

class HallModeBot final : public vt::Bot {
public:
    HallModeBot(HallPilot::Goal goal, int level);

    void beforeFrame() override;
    bool finished() const override { return finished_; }
    double lastProgressTime() const override { return lastProgress_; }
    std::string status() const override;

private:
    void progress();
    void inHall();
    void inMode();
    std::string modePlan() const;
    std::string modeScenePrefix() const;

    HallPilot::Goal goal_;
    int level_ = 0;
    HallPilot pilot_;
    BotFinger finger_;
    std::unique_ptr<vt::Bot> modeBot_;
    bool modeStarted_ = false;   // the mode's scene became active
    bool modeOver_ = false;      // and the hall came back (or the mode's bot finished)
    bool pressedMode_ = false;
    std::uint64_t frame_ = 0;
    double lastProgress_ = 0.0;
    bool finished_ = false;
    std::string doing_ = "waiting for the hall";
    static constexpr double kLingerSeconds = 1.0;
    double countedAt_ = -1.0;
};
