#pragma once
// A bot's finger: strokes queued frame by frame and fed to the input as the frames come. It presses a
// button where the UI kit draws it (only once nothing else would take the press there) and drags a
// list the way a thumb does.
#include <cstdint>
#include <deque>
#include <utility>

#include "app/bots/HallGesture.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace vt {
class GameObject;
}

class BotFinger {
public:
    // Queues a stroke to begin on the frame after `frame`.
    void stroke(const HallGesture& g, std::uint64_t frame);
    // Presses `button` on the frames after `frame` if a press at its place would reach it; false
    // (nothing queued) otherwise, or while a stroke is under way.
    bool press(const vt::GameObject* button, std::uint64_t frame);
    // A drag from `from` by `by` pixels over `frames` frames after `frame`, held still a moment at
    // its end and released there.
    void drag(vt::Vec2 from, vt::Vec2 by, int frames, std::uint64_t frame);
    // Feeds the events due by `frame`.
    void feed(std::uint64_t frame);
    bool busy() const { return !events_.empty(); }

private:
    std::deque<std::pair<std::uint64_t, vt::InputEvent>> events_;
};
