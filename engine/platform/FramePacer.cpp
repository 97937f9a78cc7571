/*
 * Moves a deadline on by one period per frame and returns it, or now when the frame is already
 * late.
 */
#include "engine/platform/FramePacer.h"

namespace vt {
namespace {

constexpr int kSlowestDisplay = 24;
constexpr int kFastestDisplay = 500;

}  // namespace

// Rates outside 24 to 500, such as the 0 of an unknown display, become 60.
FramePacer::FramePacer(int hertz)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
          1.0 / (hertz >= kSlowestDisplay && hertz <= kFastestDisplay ? hertz : 60)))) {}

FramePacer::Clock::time_point FramePacer::frameEnded(Clock::time_point now) {
    if (!started_) {
        started_ = true;
        deadline_ = now;
        return now;
    }
    deadline_ += period_;
    if (now >= deadline_) deadline_ = now;  // late: no catching up
    return deadline_;
}

}  // namespace vt
