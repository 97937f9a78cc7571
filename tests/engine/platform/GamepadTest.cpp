// Game pads through the platform's real path: an SDL virtual game controller, plugged in and pulled
// out while the game runs, read by Gamepads into the game's pad events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Gamepads.h"
#include "engine/platform/VirtualGamepad.h"

namespace vt {
namespace {

// Each test gets its own engine and pad reader, and its steps go through poll(), which hands
// events back to the test without feeding them to Input.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        // A skip here also keeps the test body from running, so a machine where pads can't start
        // reports the reason and not a failure.
        if (!pads.start(&why)) GTEST_SKIP() << why;
    }
    // Polls until nothing new arrives, keeping what came.
    std::vector<InputEvent> poll() {
        std::vector<InputEvent> got;
        const InputFeed::Sink sink = [&](const InputEvent& e) { got.push_back(e); };
        const InputFeed::Out out{engine, sink};
        // Four rounds every time, whether or not a round brings events; all of them append to the
        // same list, in order of arrival.
        for (int i = 0; i < 4; ++i) pads.poll(out);
        return got;
    }
    static int count(const std::vector<InputEvent>& events, InputEvent::Type type, int id = -1) {
        int n = 0;
        // A negative id matches every id: a PadButtonDown with id 3 counts for id -1 or 3, but not
        // for 2.
        for (const InputEvent& e : events) n += e.type == type && (id < 0 || e.id == id) ? 1 : 0;
        return n;
    }

    Engine engine;
    Gamepads pads;
};

TEST_F(GamepadTest, APadPluggedInWhileTheGameRunsArrivesAndLeavesLettingGoOfWhatItHeld) {
    using T = InputEvent::Type;
    // Takes up the events of pads already present, so the single PadAdded expected below can only
    // be the virtual pad's.
    poll();
    const int before = pads.connected();
    VirtualGamepad pad;
    std::string why;
    ASSERT_TRUE(pad.attach(&why)) << why;
    auto events = poll();
    EXPECT_EQ(count(events, T::PadAdded), 1);
    EXPECT_EQ(pads.connected(), before + 1);

    // Through the engine's input: the pad's A held, then the pad pulled out with it still held.
    pad.setButton(PadButton::A, true);
    // Input learns of the press only through this feed, and the frame after it comes before the
    // button is read.
    for (const InputEvent& e : poll()) Input::feed(e);
    engine.frame(1.0 / 60.0);
    EXPECT_TRUE(Input::getPadButton(PadButton::A));
    EXPECT_EQ(Input::lastDevice(), InputDevice::Pad);
    pad.detach();
    events = poll();
    EXPECT_EQ(count(events, T::PadRemoved), 1);
    EXPECT_EQ(pads.connected(), before);
    // The test never sets A to false, so the release seen below has to come from the events of the
    // removal.
    for (const InputEvent& e : events) Input::feed(e);
    engine.frame(1.0 / 60.0);
    EXPECT_FALSE(Input::getPadButton(PadButton::A));
    EXPECT_TRUE(Input::getPadButtonUp(PadButton::A)) << "a pad pulled out lets go";
}

TEST_F(GamepadTest, ButtonsAndAxesComeAsThePadsLayoutWithTheSticksPointingUp) {
    using T = InputEvent::Type;
    VirtualGamepad pad;
    std::string why;
    ASSERT_TRUE(pad.attach(&why)) << why;
    poll();
    for (int b = 0; b < static_cast<int>(PadButton::Count); ++b) {
        SCOPED_TRACE(b);
        pad.setButton(static_cast<PadButton>(b), true);
        auto events = poll();
        EXPECT_EQ(count(events, T::PadButtonDown, b), 1);
        EXPECT_EQ(count(events, T::PadButtonDown), 1) << "one button, one press";
        pad.setButton(static_cast<PadButton>(b), false);
        EXPECT_EQ(count(poll(), T::PadButtonUp, b), 1);
    }
    struct Case {
        PadAxis axis;
        float value;
    };
    for (const Case c : {Case{PadAxis::LeftX, -1.0f}, Case{PadAxis::LeftY, 1.0f}, Case{PadAxis::LeftY, -0.5f},
                         Case{PadAxis::RightX, 0.75f}, Case{PadAxis::RightY, 1.0f}, Case{PadAxis::TriggerRight, 1.0f},
                         Case{PadAxis::TriggerLeft, 0.5f}}) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        pad.setAxis(c.axis, c.value);
        // Lies outside the range of the values tried, so an axis that sends no event fails the
        // check; if several arrive, the last one counts.
        float last = -9.0f;
        for (const InputEvent& e : poll()) {
            if (e.type == T::PadAxis && e.id == static_cast<int>(c.axis)) last = e.x;
        }
        EXPECT_NEAR(last, c.value, 0.01f);
    }
}

}  // namespace
}  // namespace vt
