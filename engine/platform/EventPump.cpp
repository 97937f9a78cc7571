/*
 * Drains SDL's queue once per call and passes the events it knows on, through send, with positions
 * in drawable pixels. The left button and touch fingers share one set of touch ids, tracked
 * between calls by mouseFingerDown_ and fingers_. Arrow keys also record that they are held; the
 * tilt is worked out after the queue is empty, so it moves once per pump however many events came.
 */
#include "engine/platform/EventPump.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/SdlLibrary.h"

namespace vt {
namespace {

// A pump exists only for an open window, which has loaded SDL.
const SdlLibrary& sdl() { return SdlLibrary::get(); }

// Leaves `out` untouched and answers false for a key code not listed here.
bool keyOf(SDL_Keycode code, Key& out) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: out = Key::Escape; return true;
        case SDLK_LEFT: out = Key::Left; return true;
        case SDLK_RIGHT: out = Key::Right; return true;
        case SDLK_UP: out = Key::Up; return true;
        case SDLK_DOWN: out = Key::Down; return true;
        case SDLK_SPACE: out = Key::Space; return true;
        case SDLK_RETURN: out = Key::Enter; return true;
        default: return false;
    }
}

}  // namespace

EventPump::EventPump(GameWindow& window) : window_(window) {
    // Touches and the mouse are reported once each, not also as each other.
    sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void EventPump::send(Engine& engine, const InputEvent& event) {
    if (sink) {
        sink(event);
    } else {
        engine.ensureSystem<InputSystem>().feed(event);
    }
}

// Scales window units to pixels, which differ on high-density displays: with a 400 x 300 window
// and an 800 x 600 drawable, (10, 20) becomes (21, 559).
Vec2 EventPump::toPixels(float windowX, float windowY) const {
    int ww = 0, wh = 0;
    sdl().GetWindowSize(window_.sdlWindow(), &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(window_.drawableWidth()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(window_.drawableHeight()) / static_cast<float>(wh) : 1.0f;
    // The centre of the pixel under the pointer, counted from the bottom.
    return {(windowX + 0.5f) * sx, static_cast<float>(window_.drawableHeight()) - (windowY + 0.5f) * sy};
}

// Only a finger going down may take a new id; other events get -1 when their finger is unknown.
int EventPump::fingerFor(std::int64_t sdlFinger, bool allocate) {
    for (const FingerSlot& f : fingers_) {
        if (f.sdl == sdlFinger) return f.id;
    }
    if (!allocate) return -1;
    // The lowest id neither another finger nor the mouse holds.
    int id = 0;
    // The break comes before ++id, so id is the free one: with the mouse on 0 and a finger on 1,
    // the third round ends at 2.
    for (bool taken = true; taken; ++id) {
        taken = id == 0 && mouseFingerDown_;
        for (const FingerSlot& f : fingers_) taken = taken || f.id == id;
        if (!taken) break;
    }
    fingers_.push_back(FingerSlot{sdlFinger, id});
    return id;
}

void EventPump::pump(Engine& engine, float deltaSeconds) {
    using T = InputEvent::Type;
    resized_ = false;
    SDL_Event e;
    while (sdl().PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                engine.requestQuit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.windowID != window_.windowId()) break;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    quit_ = true;
                    engine.requestQuit();
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                    // SDL can send both events for one resize; the second finds nothing changed,
                    // so the first answer is kept. refreshSize stands first so that it runs for
                    // each.
                    resized_ = window_.refreshSize() || resized_;
                }
                break;
            case SDL_MOUSEMOTION: {
                const Vec2 p = toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                send(engine, InputEvent::touch(T::MouseMove, 0, p.x, p.y));
                if (mouseFingerDown_) send(engine, InputEvent::touch(T::TouchMove, 0, p.x, p.y));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const bool down = e.type == SDL_MOUSEBUTTONDOWN;
                const Vec2 p = toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                send(engine, InputEvent::touch(down ? T::MouseDown : T::MouseUp, button, p.x, p.y));
                // A touch follows only a change of state, so a release whose press was not seen
                // here sends MouseUp alone.
                if (button == 0 && down != mouseFingerDown_) {
                    mouseFingerDown_ = down;
                    send(engine, InputEvent::touch(down ? T::TouchDown : T::TouchUp, 0, p.x, p.y));
                }
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const float px = e.tfinger.x * static_cast<float>(window_.drawableWidth());
                // SDL gives fingers as fractions counted from the top: y 0.25 on a 600 pixel
                // drawable becomes 450.
                const float py = (1.0f - e.tfinger.y) * static_cast<float>(window_.drawableHeight());
                const int id = fingerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (id < 0) break;
                const T type = e.type == SDL_FINGERDOWN ? T::TouchDown : e.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove;
                send(engine, InputEvent::touch(type, id, px, py));
                if (e.type == SDL_FINGERUP) {
                    // The slot goes only after TouchUp is sent with its id; from then on the next
                    // finger may take that id.
                    std::erase_if(fingers_, [&](const FingerSlot& f) { return f.sdl == e.tfinger.fingerId; });
                }
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // A held key repeats; only its first press is passed on.
                if (e.key.repeat) break;
                Key key{};
                if (!keyOf(e.key.keysym.sym, key)) break;
                const bool down = e.type == SDL_KEYDOWN;
                if (key == Key::Left) leftHeld_ = down;
                if (key == Key::Right) rightHeld_ = down;
                send(engine, InputEvent::key(down ? T::KeyDown : T::KeyUp, key));
                break;
            }
            default: break;
        }
    }
    // The arrow keys stand in for tilting the phone.
    const float target = (rightHeld_ ? 1.0f : 0.0f) - (leftHeld_ ? 1.0f : 0.0f);
    // Both arrows held cancel to 0. At a rate of 3 a frame of 0.1 s moves the tilt by up to 0.3.
    tilt_ = math::moveTowards(tilt_, target, tiltRate * std::max(0.0f, deltaSeconds));
    if (tilt_ != sentTilt_) {
        sentTilt_ = tilt_;
        // z completes a vector of length 1: a tilt of 0.6 gives -0.8. The max keeps rounding from
        // putting a negative number under the root.
        send(engine, InputEvent::acceleration(tilt_, 0.0f, -std::sqrt(std::max(0.0f, 1.0f - tilt_ * tilt_))));
    }
}

}  // namespace vt
