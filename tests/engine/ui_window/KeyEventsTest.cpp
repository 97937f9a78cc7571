// Keys and pads through a real window's event pump: SDL's key events become the game's keys (the
// focus presses a button with them) and a virtual game pad plugged in while the window is open is
// read by the same pump.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/EventPump.h"
#include "engine/platform/SdlLibrary.h"
#include "engine/platform/VirtualGamepad.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UIBoxCollider.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "tests/engine/WindowFixture.h"

namespace vt {
namespace {

// A fixture that feeds input through the same route a real window uses. Each test queues key
// events or changes the virtual pad and then calls frame(), which pumps the window's events into
// the engine before running one engine frame, so Input can be checked straight after it.
// WindowFixture supplies the window and the engine, and SetUp adds the pump on top. When stopped()
// is true SetUp leaves pump_ null, so a test has to return before its first frame().
class KeyEventsTest : public testing::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        if (stopped()) return;
        Resources::setAssetsDir(VANTREL_ASSETS);
        pump_ = std::make_unique<EventPump>(*window_);
    }
    void TearDown() override {
        // The pump was built on the base fixture's window, so it goes first, in the reverse of
        // SetUp's order. Resetting a null pump_ after a stopped SetUp does nothing.
        pump_.reset();
        WindowFixture::TearDown();
    }
    // An SDL key event, as the window system would send it.
    static void sdlKey(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.windowID = window_->windowId();
        e.key.keysym.sym = code;
        // SDL copies the event into its queue, so the local may go out of scope before the pump
        // reads it.
        SdlLibrary::get().PushEvent(&e);
    }
    void frame() {
        pump_->pump(*engine_, static_cast<float>(kFrame));
        engine_->frame(kFrame);
    }

    std::unique_ptr<EventPump> pump_;
};

TEST_F(KeyEventsTest, SdlKeysReachTheGameAndTheFocusPressesAButtonWithThem) {
    if (stopped()) return;
    struct Case {
        SDL_Keycode code;
        Key key;
    };
    // Return and the keypad's Enter both arrive as Key::Enter. Each case releases its key before
    // the next begins, so the second Enter is again a fresh press for getKeyDown.
    for (const Case c : {Case{SDLK_a, Key::A}, Case{SDLK_d, Key::D}, Case{SDLK_SPACE, Key::Space}, Case{SDLK_RETURN, Key::Enter},
                         Case{SDLK_KP_ENTER, Key::Enter}, Case{SDLK_UP, Key::Up}, Case{SDLK_ESCAPE, Key::Escape}}) {
        SCOPED_TRACE(c.code);
        sdlKey(c.code, true);
        frame();
        EXPECT_TRUE(Input::getKeyDown(c.key));
        EXPECT_TRUE(Input::getKey(c.key));
        sdlKey(c.code, false);
        frame();
        EXPECT_TRUE(Input::getKeyUp(c.key));
        EXPECT_EQ(Input::lastDevice(), InputDevice::Keys);
    }

    UIRoot* root = UIRoot::create();
    GameObject* o = GameObject::create("Play", &root->gameObject());
    o->addComponent<UISprite>("UI_White")->setSize(Vec2{200, 80});
    o->addComponent<UIBoxCollider>();
    int clicks = 0;
    o->addComponent<UIButton>()->addOnClick([&] { ++clicks; });
    frame();
    sdlKey(SDLK_RETURN, true);
    frame();
    sdlKey(SDLK_RETURN, false);
    frame();
    EXPECT_EQ(clicks, 1) << "Enter pressed the one button through the focus";
}

TEST_F(KeyEventsTest, APadPluggedInWhileTheWindowIsOpenIsReadByItsPump) {
    if (stopped()) return;
    VirtualGamepad pad;
    std::string why;
    if (!pad.attach(&why)) GTEST_SKIP() << why;
    for (int i = 0; i < 5; ++i) frame();
    // At least one rather than exactly one, since the machine may have pads of its own.
    EXPECT_GE(pump_->gamepads().connected(), 1);
    pad.setButton(PadButton::B, true);
    frame();
    EXPECT_TRUE(Input::backPressed()) << "a pad's B is the back key";
    pad.setButton(PadButton::B, false);
    pad.setAxis(PadAxis::TriggerRight, 1.0f);
    frame();
    EXPECT_NEAR(Input::padAxis(PadAxis::TriggerRight), 1.0f, 0.01f);
    // The trigger is still fully pulled here, so the zero expected below can only come from the
    // pad's removal.
    pad.detach();
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_EQ(Input::padAxis(PadAxis::TriggerRight), 0.0f) << "a pad pulled out lets go";
}

}  // namespace
}  // namespace vt
