#pragma once
// A finger for the hall's bots: it presses a button where the UI kit draws it (only once nothing
// else would take the press there) and drags a list the way a thumb does. Touches are queued by
// frame and fed before each frame.
#include <cstdint>
#include <deque>
#include <string_view>
#include <utility>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace vt {
class GameObject;
}

class HallFinger {
public:
    // Before every frame: the touches due now.
    void beforeFrame();
    bool busy() const { return !touches_.empty(); }

    // Presses `button` if a press at its place would reach it; false (nothing queued) otherwise.
    bool press(const vt::GameObject* button);
    // A drag from `from` by `by` pixels over `frames` frames, released where it ends.
    void drag(vt::Vec2 from, vt::Vec2 by, int frames);

    // The hall's object named `child` inside its window `window` (shown or not), or none.
    static vt::GameObject* find(std::string_view window, std::string_view child);
    static vt::GameObject* window(std::string_view name);
    // Shown in the hierarchy (its window open and nothing above it hidden).
    static bool shown(const vt::GameObject* object);

private:
    std::uint64_t frame_ = 0;
    std::deque<std::pair<std::uint64_t, vt::InputEvent>> touches_;
};
