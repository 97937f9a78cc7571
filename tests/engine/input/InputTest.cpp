/*
 * Checks how fed input events turn into the state a game reads each frame. Tests queue events with
 * Input::feed() and then run engine.frame(), which applies them; touches, keys and acceleration
 * are read afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace vt {
namespace {

constexpr double kFrame = 1.0 / 60.0;
using T = InputEvent::Type;

TEST(Input, TouchGoesThroughItsPhasesOncePerFrame) {
    Engine engine;
    Input::feed(InputEvent::touch(T::TouchDown, 0, 100, 200));
    engine.frame(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);

    // With no new event the finger is still down, so it counts as stationary and does not begin
    // again.
    engine.frame(kFrame);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);

    Input::feed(InputEvent::touch(T::TouchMove, 0, 100, 230));
    Input::feed(InputEvent::touch(T::TouchMove, 0, 100, 260));
    engine.frame(kFrame);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::getTouch(0).deltaPosition.y, 60.0f);  // both moves of the frame add up

    Input::feed(InputEvent::touch(T::TouchUp, 0, 100, 270));
    engine.frame(kFrame);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    // Ended lasts a single frame, after which the touch is gone from the list.
    engine.frame(kFrame);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, AFlickWithinOneFrameIsSeenAsBeganThenEnded) {
    Engine engine;
    Input::feed(InputEvent::touch(T::TouchDown, 0, 10, 10));
    Input::feed(InputEvent::touch(T::TouchMove, 0, 10, 50));
    Input::feed(InputEvent::touch(T::TouchUp, 0, 10, 90));
    // All three events are waiting, but this frame shows the start alone. The end is held for the
    // next frame, so a game that polls once a frame misses neither; the final position is the 90
    // from the release.
    engine.frame(kFrame);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    engine.frame(kFrame);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::getTouch(0).position.y, 90.0f);
}

TEST(Input, SingleTouchModeShowsOnlyTheFirstFinger) {
    Engine engine;
    Input::setMultiTouchEnabled(false);
    Input::feed(InputEvent::touch(T::TouchDown, 0, 10, 10));
    Input::feed(InputEvent::touch(T::TouchDown, 1, 50, 50));
    engine.frame(kFrame);
    EXPECT_EQ(Input::touchCount(), 1);
    // The second finger was hidden, not forgotten: it appears without a new touch-down event. This
    // also puts the setting back on.
    Input::setMultiTouchEnabled(true);
    engine.frame(kFrame);
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST(Input, KeysAndAccelerometer) {
    Engine engine;
    Input::feed(InputEvent::key(T::KeyDown, Key::Escape));
    Input::feed(InputEvent::acceleration(0.5f, 0.0f, -1.0f));
    engine.frame(kFrame);
    EXPECT_TRUE(Input::backPressed());
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.5f);
    engine.frame(kFrame);
    EXPECT_FALSE(Input::backPressed());  // only on the frame it was pressed
    // No key-up was fed, so the key still counts as held although the press itself is over.
    EXPECT_TRUE(Input::getKey(Key::Escape));
}

}  // namespace
}  // namespace vt
