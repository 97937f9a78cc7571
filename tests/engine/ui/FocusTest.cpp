// The focus of keys and pads: where it starts, how arrows, the d-pad and the stick move it in screen
// order, that it presses a button as a finger does (pressed look while held, one click on letting go,
// nothing under a mask), and that its ring follows it and hides after a touch.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIFocusRing.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UITestFixture.h"

namespace vt {
namespace {

// Builds a small grid of buttons with a focus ring and drives it through fed input events. The
// helpers feed an event and then run a frame, since the focus reacts while a frame runs; tests
// read the result from the focused object's name, the click counters and the ring's sprite.
// SetUp's last frame settles the scene, so a test can start with a key at once. The focus itself
// belongs to UI::system(), not to this class.
class FocusTest : public UITestFixture {
protected:
    // A 3 x 2 grid of buttons: top row L, M, R at y 100; bottom row BL, BR at y -100.
    void SetUp() override {
        const std::pair<const char*, Vec2> places[] = {{"L", {-150, 100}}, {"M", {0, 100}}, {"R", {150, 100}},
                                                       {"BL", {-100, -100}}, {"BR", {100, -100}}};
        // A std::map never moves its entries, so the counter address given to a button stays good
        // while later names are added. It also leaves a zero counter for every button, which lets
        // a test loop over all of them.
        for (const auto& [name, at] : places) buttons[name] = makeButton(name, at, Vec2{100, 60}, 1, &clicks[name]);
        GameObject* ring = GameObject::create("Ring", &root->gameObject());
        ring->addComponent<UIPanel>()->setDepth(50);
        ringSprite = ring->addComponent<UISprite>("UI_White");
        // The margin is added on both sides: around a 100 x 60 button the ring measures 110 x 70.
        ring->addComponent<UIFocusRing>()->margin = Vec2{5.0f, 5.0f};
        frame();
    }
    UIFocus& focus() { return UI::system().focus(); }
    std::string focusedName() {
        // With no focus this gives an empty name, so a test that expects a button fails on the
        // comparison instead of reading through null.
        const UIBoxCollider* c = focus().focused();
        return c ? c->gameObject().name() : "";
    }
    void key(Key k, bool down) { Input::feed(InputEvent::key(down ? T::KeyDown : T::KeyUp, k)); }
    // Down and up get a frame each, so the press is seen as held before it is let go; the click
    // belongs to the second frame.
    void press(Key k) {
        key(k, true);
        frame();
        key(k, false);
        frame();
    }
    void pad(PadButton b) {
        Input::feed(InputEvent::pad(T::PadButtonDown, b));
        frame();
        Input::feed(InputEvent::pad(T::PadButtonUp, b));
        frame();
    }

    std::map<std::string, UIButton*> buttons;
    std::map<std::string, int> clicks;
    UISprite* ringSprite = nullptr;
};

TEST_F(FocusTest, TheFirstKeyShowsTheFocusOnTheMainButtonElseTheTopLeftOne) {
    EXPECT_FALSE(focus().shown()) << "no key yet: no focus shown";
    EXPECT_FALSE(ringSprite->enabled());
    press(Key::Down);
    EXPECT_TRUE(focus().shown());
    EXPECT_EQ(focusedName(), "L") << "the highest, then leftmost; the first key only shows it";

    // A main button takes the focus whenever the focus must be placed anew.
    buttons["BR"]->focusFirst = true;
    // Switching L off forces the focus to be placed anew. By position alone M would be next, being
    // in the top row and left of R, so landing on BR shows that focusFirst outranks position.
    buttons["L"]->gameObject().setActive(false);
    frame();
    EXPECT_EQ(focusedName(), "BR");
}

TEST_F(FocusTest, ArrowsAndTheDpadMoveTheFocusInScreenOrder) {
    press(Key::Up);  // shows it on L
    struct Step {
        Key key;
        const char* to;
    };
    // Steps with no button on that side stay put: Right on R, Left on L. Between rows the nearer
    // column wins: from R at x 150, BR is 50 away and BL 250; from BL at x -100, L is 50 away and
    // M 100. The walk ends on L, where the pad's steps begin.
    for (const Step s : {Step{Key::Right, "M"}, Step{Key::Right, "R"}, Step{Key::Right, "R"}, Step{Key::Down, "BR"},
                         Step{Key::Left, "BL"}, Step{Key::Up, "L"}, Step{Key::Left, "L"}}) {
        press(s.key);
        EXPECT_EQ(focusedName(), s.to);
    }
    // Down from M is a tie, BL and BR both lying 100 to the side; the left one is expected.
    for (const auto& [button, to] : {std::pair{PadButton::DpadRight, "M"}, std::pair{PadButton::DpadDown, "BL"},
                                     std::pair{PadButton::DpadRight, "BR"}}) {
        pad(button);
        EXPECT_EQ(focusedName(), to);
    }
    EXPECT_EQ(Input::lastDevice(), InputDevice::Pad);
}

TEST_F(FocusTest, AStickHeldToOneSideStepsOnceThenRepeats) {
    press(Key::Up);
    Input::feed(InputEvent::axis(PadAxis::LeftX, 0.9f));
    frame();
    EXPECT_EQ(focusedName(), "M");
    // Delay in seconds times 60 frames a second. A delay of 0.4 s would be 24 frames: 21 here stay
    // short of it and the 6 below go past it. R ends the row, so a second repeat would not show.
    frame(static_cast<int>(focus().repeatDelay * 60.0f) - 3);
    EXPECT_EQ(focusedName(), "M") << "no second step before the repeat delay";
    frame(6);
    EXPECT_EQ(focusedName(), "R");
    // A small leftover tilt of 0.1 must count as let go, so that the push down that follows is a
    // step of its own.
    Input::feed(InputEvent::axis(PadAxis::LeftX, 0.1f));
    frame();
    Input::feed(InputEvent::axis(PadAxis::LeftY, -1.0f));  // down: the stick's y points up
    frame();
    EXPECT_EQ(focusedName(), "BR");
}

TEST_F(FocusTest, EnterSpaceAndPadAPressAsAFingerDoesClickingOnceOnLettingGo) {
    press(Key::Up);
    struct Case {
        const char* how;
        InputEvent down, up;
    };
    const Case cases[] = {
        {"Enter", InputEvent::key(T::KeyDown, Key::Enter), InputEvent::key(T::KeyUp, Key::Enter)},
        {"Space", InputEvent::key(T::KeyDown, Key::Space), InputEvent::key(T::KeyUp, Key::Space)},
        {"pad A", InputEvent::pad(T::PadButtonDown, PadButton::A), InputEvent::pad(T::PadButtonUp, PadButton::A)},
    };
    // The counter of L runs on through the cases, so the expected count grows by one in each
    // rather than starting over.
    int expected = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Input::feed(c.down);
        frame();
        EXPECT_TRUE(buttons["L"]->isPressed()) << "held, it shows its pressed look";
        EXPECT_EQ(clicks["L"], expected) << "no click before letting go";
        // Held for more frames, the press must not repeat: an extra click would show in the count
        // after letting go.
        frame(5);
        Input::feed(c.up);
        frame();
        EXPECT_FALSE(buttons["L"]->isPressed());
        EXPECT_EQ(clicks["L"], ++expected);
    }
    // Moving away while held lets go without a click.
    key(Key::Enter, true);
    frame();
    // The focus goes from L to M while Enter is still down, so the release belongs to neither: L
    // keeps its count and M stays at zero.
    press(Key::Right);
    key(Key::Enter, false);
    frame();
    EXPECT_EQ(clicks["L"], expected);
    EXPECT_EQ(clicks["M"], 0);
}

TEST_F(FocusTest, AMaskHidesTheButtonsBeneathItAndAWindowsButtonsTakeTheFocus) {
    press(Key::Up);
    press(Key::Right);
    ASSERT_EQ(focusedName(), "M");
    // A window with a full-screen mask and one button of its own.
    GameObject* window = GameObject::create("Window", &root->gameObject());
    window->addComponent<UIPanel>()->setDepth(10);
    GameObject* shade = GameObject::create("Shade", window);
    shade->addComponent<UISprite>("UI_White")->setSize(Vec2{480, 800});
    // The shade has a collider but no button, so it covers the grid without being a place for the
    // focus to go.
    shade->addComponent<UIBoxCollider>()->fullScreen = true;
    int ok = 0;
    makeButton("OK", Vec2{0, -250}, Vec2{120, 60}, 5, &ok, window);
    frame();
    EXPECT_EQ(focusedName(), "OK") << "the focus leaves what the mask covers";
    // All five grid buttons lie above OK, so Up would find one at once if the mask did not count.
    for (const Key k : {Key::Up, Key::Left, Key::Right}) {
        press(k);
        EXPECT_EQ(focusedName(), "OK") << "nothing under the mask is reached";
    }
    press(Key::Enter);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(clicks["M"], 0);
    window->setActive(false);
    frame();
    // The focus was on M before the window opened; it is placed anew by position, not put back
    // where it was.
    EXPECT_EQ(focusedName(), "L") << "back to the screen's first button once the window closes";
}

TEST_F(FocusTest, TheRingSitsOverTheFocusedButtonAndHidesAfterATouchOrWhenTheGameTakesTheKeys) {
    press(Key::Up);
    press(Key::Right);
    ASSERT_EQ(focusedName(), "M");
    EXPECT_TRUE(ringSprite->enabled());
    // The ring is a child of the root, so its local position can be compared directly with M's
    // place in the grid.
    const Vec3 at = ringSprite->gameObject().transform().localPosition();
    EXPECT_NEAR(at.x, 0.0f, 0.01f);
    EXPECT_NEAR(at.y, 100.0f, 0.01f);
    EXPECT_NEAR(ringSprite->size().x, 110.0f, 0.01f);
    EXPECT_NEAR(ringSprite->size().y, 70.0f, 0.01f);

    // This point is clear of every button: BR, the nearest, ends at x 150 and y -130.
    tap(Vec2{200, -300});  // a touch on empty space
    EXPECT_FALSE(focus().shown());
    EXPECT_FALSE(ringSprite->enabled());
    press(Key::Enter);
    EXPECT_EQ(clicks["M"], 1) << "after a touch, Enter still presses the button it had";

    focus().enabled = false;
    // Two leaks are covered at once: if Right still moved the focus, Enter would click R; if Enter
    // alone still worked, M would reach 2.
    press(Key::Right);
    press(Key::Enter);
    EXPECT_FALSE(ringSprite->enabled());
    EXPECT_EQ(clicks["M"], 1);
    EXPECT_EQ(clicks["R"], 0);
    // The switch sits on the system's focus, not on this fixture, so it is set back before the
    // test ends.
    focus().enabled = true;
}

TEST_F(FocusTest, StepsPastTheLastButtonInViewScrollTheListOnToTheRest) {
    // L at y 100 is higher than Row0 at y 80 and would take the first focus, so the grid is
    // switched off to leave the rows alone.
    for (auto& [name, b] : buttons) b->gameObject().setActive(false);
    // A list of ten rows in a window showing three.
    GameObject* view = GameObject::create("List", &root->gameObject());
    auto* panel = view->addComponent<UIPanel>();
    panel->setClipping(true);
    // The window spans y -120 to 120. Rows stand 80 apart and are 60 high, so those at 80, 0 and
    // -80 fit, while Row3 at -160 reaches up to -130 and is wholly outside.
    panel->setClipRegion(Rect{-100, -120, 200, 240});
    auto* scroll = view->addComponent<UIScrollView>();
    std::map<int, int> rowClicks;
    for (int i = 0; i < 10; ++i) makeButton("Row" + std::to_string(i), Vec2{0, 80.0f - 80.0f * i}, Vec2{180, 60}, 1, &rowClicks[i], view);
    frame();
    press(Key::Down);
    ASSERT_EQ(focusedName(), "Row0");
    // From Row3 on, the next row starts out of view, so the step has to scroll the list as well as
    // move the focus.
    for (int i = 1; i < 10; ++i) {
        press(Key::Down);
        EXPECT_EQ(focusedName(), "Row" + std::to_string(i));
    }
    press(Key::Down);
    EXPECT_EQ(focusedName(), "Row9") << "the list ends there";
    // Squaring drops the sign: the offset must be under one unit in either direction.
    EXPECT_LT(scroll->constrainOffset().y * scroll->constrainOffset().y, 1.0f) << "and was never pulled past its end";
    press(Key::Enter);
    EXPECT_EQ(rowClicks[9], 1);
    // Nine presses, for the nine steps from Row9 up to Row0.
    for (int i = 8; i >= 0; --i) press(Key::Up);
    EXPECT_EQ(focusedName(), "Row0") << "and back up to the first";
}

// A slider below the grid, as a settings row: its bar, a filled foreground and its change list.
TEST_F(FocusTest, AFocusedSliderStepsItsValueThroughItsChangeListAndTheOtherArrowsMoveOn) {
    struct Case {
        const char* how;
        int numberOfSteps;
        std::function<void(bool more)> step;
        float expected;  // from 0.5, one step up then two down
    };
    auto arrow = [this](bool more) { press(more ? Key::Right : Key::Left); };
    auto dpad = [this](bool more) { pad(more ? PadButton::DpadRight : PadButton::DpadLeft); };
    // The stick is centred again within the call, so two calls to the same side are two steps and
    // no repeat is involved.
    auto stick = [this](bool more) {
        Input::feed(InputEvent::axis(PadAxis::LeftX, more ? 0.9f : -0.9f));
        frame();
        Input::feed(InputEvent::axis(PadAxis::LeftX, 0.0f));
        frame();
    };
    // Without fixed steps an arrow moves the value by 0.1: 0.5, 0.6, 0.5, 0.4. Five steps means
    // five stops with four gaps of 0.25: 0.5, 0.75, 0.5, 0.25.
    for (const Case& c : {Case{"arrows", 0, arrow, 0.4f}, Case{"d-pad", 0, dpad, 0.4f}, Case{"stick", 0, stick, 0.4f},
                          Case{"arrows on five steps", 5, arrow, 0.25f}}) {
        SCOPED_TRACE(c.how);
        GameObject* o = GameObject::create("Volume", &root->gameObject());
        o->transform().setLocalPosition(Vec3{0.0f, -250.0f, 0.0f});
        o->addComponent<UISprite>("UI_White")->setSize(Vec2{200, 20});
        o->addComponent<UIBoxCollider>(Vec2{0.0f}, Vec2{220.0f, 44.0f});
        auto* slider = o->addComponent<UISlider>();
        slider->numberOfSteps = c.numberOfSteps;
        slider->setValueWithoutNotify(0.5f);
        std::vector<float> changes;
        slider->addOnChange([&](float v) { changes.push_back(v); });
        frame();

        press(Key::Down);  // shows the focus on L
        // In the first pass the way is L, BL, Volume. Later passes begin where the last one's Up
        // left the focus; nothing lies below the slider, so spare presses leave it there.
        press(Key::Down);
        press(Key::Down);
        ASSERT_EQ(focusedName(), "Volume") << "a slider takes the focus like a button";
        c.step(true);
        EXPECT_EQ(focusedName(), "Volume") << "a step along the bar keeps the focus";
        c.step(false);
        c.step(false);
        ASSERT_EQ(changes.size(), 3u) << "each step is one change, through the change list";
        const float up = c.numberOfSteps ? 0.75f : 0.6f;
        EXPECT_NEAR(changes[0], up, 1e-5f);
        EXPECT_NEAR(slider->value(), c.expected, 1e-5f);
        for (Key k : {Key::Enter, Key::Space}) press(k);
        EXPECT_EQ(changes.size(), 3u) << "pressing leaves the value as it is";
        // The same keys click a focused button, so this also shows that none of them reached the
        // grid.
        for (const auto& [name, n] : clicks) EXPECT_EQ(n, 0) << name;
        // Stepped past its end, it stays at the end and says nothing more.
        for (int i = 0; i < 12; ++i) arrow(false);
        // Compared exactly, as the value must stop at zero itself. At most four steps are needed
        // from 0.4, so the twelve presses go well past the end.
        EXPECT_EQ(slider->value(), 0.0f);
        const std::size_t atEnd = changes.size();
        arrow(false);
        EXPECT_EQ(changes.size(), atEnd);
        press(Key::Up);
        EXPECT_NE(focusedName(), "Volume") << "Up moves on";
        // The next pass makes its own Volume in the same place, and this slider's callback refers
        // to this pass's list, so it goes before the pass ends.
        GameObject::destroy(o);
        frame();
    }
}

}  // namespace
}  // namespace vt
