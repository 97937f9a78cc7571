#pragma once
// A player reads a window before answering it: the score, the reward, what a revive costs. A bot
// asks here before it presses a window's button; the answer is yes once that window has stayed in
// view for a moment (unscaled time, so a paused or slowed game reads at the same pace).
#include <map>
#include <string>

namespace vt {
class GameObject;
}

class WindowReader {
public:
    static constexpr double kReadSeconds = 2.0;

    // True once `window` has been in view, without a break, for kReadSeconds.
    bool hasRead(const vt::GameObject& window);

private:
    struct Seen {
        double first = 0.0;
        double last = -1.0;
    };
    std::map<std::string, Seen> seen_;
};
