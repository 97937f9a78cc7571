#pragma once
// A bot's finger: strokes queued frame by frame and fed to the input as the frames come.
#include <cstdint>
#include <deque>
#include <utility>

#include "app/bots/HallGesture.h"
#include "engine/input/InputEvent.h"

class BotFinger {
public:
    // Queues a stroke to begin on the frame after `frame`.
    void stroke(const HallGesture& g, std::uint64_t frame);
    // Feeds the events due by `frame`.
    void feed(std::uint64_t frame);
    bool busy() const { return !events_.empty(); }

private:
    std::deque<std::pair<std::uint64_t, vt::InputEvent>> events_;
};
