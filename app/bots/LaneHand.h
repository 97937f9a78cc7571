#pragma once
// A person's hand on the lane. Nobody repeats a swipe exactly: from one swipe to the next its speed
// and direction scatter around the intended ones, the finger comes down a little to the side of where
// it meant to, the stroke takes a little more or less time, and the pause before each ball varies.
// The figures are those of a practised thumb on a phone held in portrait:
//   - speed: a spread of 12 % (standard deviation over the mean) from swipe to swipe. Repeated fast
//     aimed flicks vary their peak speed by about a tenth, and more the faster they are, since the
//     noise of a muscle's force grows with the force;
//   - direction: 4 degrees on the screen. Swiping along a line without a guide strays by a few
//     degrees; less is a steady hand on a table, more a loose one walking;
//   - touch-down: 12 pixels on the 480-pixel-wide reference screen (about 1.5 mm on a phone), the
//     scatter of a thumb put down at the same spot without looking at it;
//   - stroke time: 5 to 8 frames at 60 frames a second (80 to 135 ms), a flick's usual duration;
//   - pause before a ball: 0.2 to 0.9 s more than the lane needs, watching the last ball or not.
// Drags traced on the lane get the same spread of speed and direction and a touch-down scatter of
// 1.5 cm along the lane's width.
#include <cstdint>

#include "app/bots/LaneGesture.h"
#include "engine/core/Random.h"

class LaneHand {
public:
    static constexpr float kSpeedSpread = 0.12f;
    static constexpr float kAngleSpreadDegrees = 4.0f;
    static constexpr float kTouchSpreadPixels = 12.0f;  // on the 480-pixel-wide reference screen
    static constexpr float kTouchSpreadLane = 0.015f;   // metres across the lane, for drags
    static constexpr int kStrokeFramesMin = 5;
    static constexpr int kStrokeFramesMax = 8;
    static constexpr float kPauseMin = 0.2f;
    static constexpr float kPauseMax = 0.9f;

    explicit LaneHand(std::uint32_t seed) : random_(seed) {}

    // What the finger actually does when it means `intended`: the speed the ball will measure,
    // scattered in size and direction. A swipe's direction is an angle on the screen, where one
    // pixel sideways counts a third of one pixel up (the ball's own weights); a drag's is on the lane.
    LaneGesture swipe(const LaneGesture& intended);
    // How far from its mark the finger comes down: pixels on the reference screen for a swipe,
    // metres across the lane for a drag.
    float touchDownOffset(bool expert);
    int strokeFrames();
    float pauseSeconds();

private:
    // A draw of the standard normal distribution, cut at three deviations (a hand has limits).
    float normal();
    vt::RandomStream random_;
};
