/*
 * Empties SDL's event queue once per pump and turns what it finds into input for the game. Pads
 * see each event first; what they leave is sorted by type and handed to the feed, which remembers
 * the held mouse button, fingers and arrows between pumps. Close and size events act on the engine
 * and the window instead. The tilt step runs after the queue is empty, so it works from this
 * frame's arrow state.
 */
#include "engine/platform/EventPump.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/SdlLibrary.h"

namespace vt {
namespace {

// A pump exists only for an open window, which has loaded SDL.
const SdlLibrary& sdl() { return SdlLibrary::get(); }

// False means the game has no use for the key; `out` is then left as it was and the caller drops
// the event.
bool keyOf(SDL_Keycode code, Key& out) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: out = Key::Escape; return true;
        case SDLK_LEFT: out = Key::Left; return true;
        case SDLK_RIGHT: out = Key::Right; return true;
        case SDLK_UP: out = Key::Up; return true;
        case SDLK_DOWN: out = Key::Down; return true;
        case SDLK_SPACE: out = Key::Space; return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: out = Key::Enter; return true;
        case SDLK_a: out = Key::A; return true;
        case SDLK_d: out = Key::D; return true;
        default: return false;
    }
}

}  // namespace

EventPump::EventPump(GameWindow& window) : window_(window) {
    // Touches and the mouse are reported once each, not also as each other.
    sdl().SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    sdl().SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    std::string why;
    // A failed start is logged and no more: the pads then decline each event, and mouse, touch and
    // keys work as usual.
    if (!pads_.start(&why)) Log::errorf("%s", why.c_str());
}

// Window units and drawable pixels differ on high-density displays. With a 480 x 800 window and a
// 960 x 1600 drawable the scale is 2, so window point (10, 0) becomes (21, 1599).
Vec2 EventPump::toPixels(float windowX, float windowY) const {
    int ww = 0, wh = 0;
    sdl().GetWindowSize(window_.sdlWindow(), &ww, &wh);
    // A side reported as 0 gets scale 1 instead of a division by zero.
    const float sx = ww > 0 ? static_cast<float>(window_.drawableWidth()) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(window_.drawableHeight()) / static_cast<float>(wh) : 1.0f;
    // The centre of the pixel under the pointer, counted from the bottom.
    return {(windowX + 0.5f) * sx, static_cast<float>(window_.drawableHeight()) - (windowY + 0.5f) * sy};
}

void EventPump::pump(Engine& engine, float deltaSeconds) {
    using T = InputEvent::Type;
    const InputFeed::Out out{engine, sink};
    resized_ = false;
    SDL_Event e;
    while (sdl().PollEvent(&e)) {
        if (pads_.handle(e, out)) continue;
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
                    // refreshSize stands on the left so that it runs for each size event; a later
                    // event that changes nothing cannot clear an earlier true.
                    resized_ = window_.refreshSize() || resized_;
                }
                break;
            case SDL_MOUSEMOTION: {
                feed_.mouseMove(out, toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                feed_.mouseButton(out, button, e.type == SDL_MOUSEBUTTONDOWN,
                                  toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives finger positions as fractions of the window, so they scale by the
                // drawable directly, without toPixels. On a drawable 1600 high, y 0.25 from the
                // top becomes 1200 from the bottom.
                const float px = e.tfinger.x * static_cast<float>(window_.drawableWidth());
                const float py = (1.0f - e.tfinger.y) * static_cast<float>(window_.drawableHeight());
                const T type = e.type == SDL_FINGERDOWN ? T::TouchDown : e.type == SDL_FINGERUP ? T::TouchUp : T::TouchMove;
                feed_.touch(out, e.tfinger.fingerId, type, Vec2{px, py});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Auto-repeat is dropped, so holding a key gives one KeyDown.
                if (e.key.repeat) break;
                Key key{};
                if (!keyOf(e.key.keysym.sym, key)) break;
                feed_.key(out, key, e.type == SDL_KEYDOWN);
                break;
            }
            default: break;
        }
    }
    // The arrow keys stand in for tilting the phone.
    feed_.tiltTowardsArrows(out, tiltRate, deltaSeconds);
}

}  // namespace vt
