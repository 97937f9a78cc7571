#pragma once
// Keeps frames to the display's rate when nothing else does (a swap that does not wait for the
// display, as under a virtual X server or with vsync refused): each frame ends no earlier than its
// deadline, one display period after the last. A frame that ran late starts the count again from
// now, so a slow moment is never followed by a burst of quick frames.
#include <chrono>

namespace vt {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // Pacing to `hertz` frames a second (60 when the display does not say).
    explicit FramePacer(int hertz = 60);

    // The frame that ends at `now` may end once the answer has passed: sleep until then.
    Clock::time_point frameEnded(Clock::time_point now);
    Clock::duration period() const { return period_; }

private:
    Clock::duration period_;
    Clock::time_point deadline_{};
    bool started_ = false;
};

}  // namespace vt
