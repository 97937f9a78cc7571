#pragma once
// Finds the way from the hall to a mode as a player would: it looks at the hall's windows and asks for
// the next stroke on a button where the UI draws it. A window in the way is closed with its Back
// button; a crazy level is chosen in the level chooser, scrolled to first. The lane bots and the hall
// bots share it.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/bots/HallGesture.h"

namespace vt {
class GameObject;
}

class HallPilot {
public:
    enum class Goal { Classic, Crazy, Bridge, Helix, Speedball };
    // The crazy level the profile stands at, read in the hall.
    static constexpr int kCurrentLevel = -1;

    HallPilot(Goal goal, int level) : goal_(goal), level_(level) {}

    // The next stroke toward the goal, or false while the hall is busy (a press playing out, a window
    // opening, the next scene loading) or when nothing can be done (`status` says why).
    bool next(HallGesture& out);
    // The mode's button (or the level) was pressed and the hall is loading the mode.
    bool loading() const;
    const std::string& status() const { return status_; }

    // The hall is shown and takes presses: no press under way, no load, no window opening.
    static bool settled();
    // A stroke on an object where it is drawn.
    static HallGesture tapOn(const vt::GameObject& object);
    // The hall's window `name`, and its object named `child` (shown or not), or none.
    static vt::GameObject* window(std::string_view name);
    static vt::GameObject* find(std::string_view window, std::string_view child);
    // Shown in the hierarchy (its window open and nothing above it hidden).
    static bool shown(const vt::GameObject* object);

private:
    bool chooseLevel(HallGesture& out);

    Goal goal_;
    int level_ = 0;
    std::string status_ = "waiting for the hall";
    double lastPress_ = -100.0;
};
