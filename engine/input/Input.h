#pragma once
// What the player is doing this frame: touches, the mouse, keys, game pads and the accelerometer.
// Events fed during a frame take effect at the start of the next one, so every behaviour sees the
// same state. It also tells which kind of input the player used last (a screen that shows key help,
// the focus over a window's buttons), and a pad's buttons and sticks as the game needs them.
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace vt {

// What the player last pressed with: the pointer (touch or mouse), the keyboard, or a game pad.
enum class InputDevice : std::uint8_t { Pointer, Keys, Pad };

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f};
    Vec2 deltaPosition{0.0f};  // movement since the last frame
    float deltaTime = 0.0f;     // time since the last change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

class InputSystem final : public EngineSystem {
public:
    void feed(const InputEvent& event) { queued_.push_back(event); }
    void beginFrame() override;
    int order() const override { return -100; }

    // Called at the start of each frame with the events that arrived since the last (for recording).
    void onFrameEvents(std::function<void(const std::vector<InputEvent>&)> observer) { observer_ = std::move(observer); }

    const std::vector<Touch>& touches() const { return visible_; }
    bool multiTouchEnabled = true;
    Vec3 acceleration{0.0f, 0.0f, -1.0f};
    Vec2 mousePosition{0.0f};
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    bool keyHeld[static_cast<int>(Key::Count)] = {};
    bool keyDown[static_cast<int>(Key::Count)] = {};
    bool keyUp[static_cast<int>(Key::Count)] = {};
    bool padHeld[static_cast<int>(PadButton::Count)] = {};
    bool padDown[static_cast<int>(PadButton::Count)] = {};
    bool padUp[static_cast<int>(PadButton::Count)] = {};
    float padAxis[static_cast<int>(PadAxis::Count)] = {};
    int padsConnected = 0;
    InputDevice lastDevice = InputDevice::Pointer;
    // A stick or trigger past this counts as a press of the pad.
    static constexpr float kAxisPress = 0.5f;

private:
    struct Finger {
        Touch touch;
        bool changedThisFrame = false;
        float lastChange = 0.0f;
    };
    Finger* finger(int id);
    // Applies one event; false when it must wait for the next frame.
    bool apply(const InputEvent& e, float now);

    std::vector<InputEvent> queued_;
    std::vector<InputEvent> arrived_;
    std::vector<InputEvent> deferred_;
    std::vector<Finger> fingers_;
    std::vector<Touch> visible_;
    std::function<void(const std::vector<InputEvent>&)> observer_;
};

class Input {
public:
    static InputSystem& system();
    static void feed(const InputEvent& event) { system().feed(event); }

    static int touchCount() { return static_cast<int>(system().touches().size()); }
    static const Touch& getTouch(int index) { return system().touches()[static_cast<std::size_t>(index)]; }
    static const std::vector<Touch>& touches() { return system().touches(); }
    static bool multiTouchEnabled() { return system().multiTouchEnabled; }
    static void setMultiTouchEnabled(bool on) { system().multiTouchEnabled = on; }

    static Vec3 acceleration() { return system().acceleration; }
    static Vec2 mousePosition() { return system().mousePosition; }
    static bool getMouseButton(int b) { return b >= 0 && b < 3 && system().mouseHeld[b]; }
    static bool getMouseButtonDown(int b) { return b >= 0 && b < 3 && system().mouseDown[b]; }
    static bool getMouseButtonUp(int b) { return b >= 0 && b < 3 && system().mouseUp[b]; }
    static bool getKey(Key k) { return system().keyHeld[static_cast<int>(k)]; }
    static bool getKeyDown(Key k) { return system().keyDown[static_cast<int>(k)]; }
    static bool getKeyUp(Key k) { return system().keyUp[static_cast<int>(k)]; }
    static bool getPadButton(PadButton b) { return system().padHeld[static_cast<int>(b)]; }
    static bool getPadButtonDown(PadButton b) { return system().padDown[static_cast<int>(b)]; }
    static bool getPadButtonUp(PadButton b) { return system().padUp[static_cast<int>(b)]; }
    static float padAxis(PadAxis a) { return system().padAxis[static_cast<int>(a)]; }
    static InputDevice lastDevice() { return system().lastDevice; }
    // The phone's back key (Escape on the desktop, B on a pad), pressed this frame.
    static bool backPressed() { return getKeyDown(Key::Escape) || getPadButtonDown(PadButton::B); }
};

}  // namespace vt
