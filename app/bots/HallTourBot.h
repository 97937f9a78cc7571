#pragma once
// tour: walks through every window of the hall as a curious player would, through touches only. It
// opens the settings (moves the sound slider, flips tilt steering, opens the two pages), the level
// chooser (takes the first gift, scrolls down the levels and back), the rate dialog (rates), and
// takes the free gift when it is ready, coming back to the main window each time through the
// window's own Back (or answer) button. It lingers a moment in each window, for the screenshots.
#include <functional>
#include <string>
#include <vector>

#include "app/bots/BotFinger.h"
#include "engine/platform/Bot.h"

namespace vt {
class GameObject;
}

class HallTourBot final : public vt::Bot {
public:
    HallTourBot();

    void beforeFrame() override;
    bool finished() const override { return next_ >= steps_.size(); }
    double lastProgressTime() const override { return lastProgress_; }
    std::string status() const override;

private:
    struct Step {
        std::string what;
        std::function<bool()> done;  // does its part and says when it is over
    };

    void add(std::string what, std::function<bool()> done);
    // Steps built from the pieces below.
    void open(const std::string& what, const char* window, const char* button, const char* opened);
    void back(const std::string& what, const char* window, const char* button, const char* closed);
    void linger(double seconds);

    bool tap(vt::GameObject* object);
    bool mainShown() const;

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    BotFinger finger_;
    std::uint64_t frame_ = 0;
    double lastProgress_ = 0.0;
    double stepStarted_ = 0.0;
    bool acted_ = false;        // the current step has made its stroke
    bool gravityBefore_ = false;
};
