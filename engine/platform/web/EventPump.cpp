#include "engine/platform/EventPump.h"

#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/GameWindow.h"

// The page's events, as the desktop's: the left mouse button is finger 0 (and the mouse), touches get
// the lowest free ids, positions are pixels of the canvas with the origin at the bottom left; Escape
// is the back key and the arrow keys tilt; the page's game pads are read once a frame. The browser calls the handlers between frames; they queue
// what happened and `pump` hands it to the game at the start of the next frame, in order.
namespace vt {
namespace {

constexpr const char* kCanvas = "#canvas";

enum class Raw { MouseDown, MouseUp, MouseMove, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp };

struct RawEvent {
    Raw kind = Raw::MouseMove;
    int button = 0;
    long id = 0;  // the browser's touch identifier
    float x = 0.0f;  // CSS pixels from the page's visible top left
    float y = 0.0f;
    Key key = Key::Escape;
};

std::vector<RawEvent>& queue() {
    static std::vector<RawEvent> events;
    return events;
}

bool keyOf(const char* code, Key& out) {
    struct Pair {
        const char* code;
        Key key;
    };
    static constexpr Pair kKeys[] = {{"Escape", Key::Escape}, {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right},
                                     {"ArrowUp", Key::Up},    {"ArrowDown", Key::Down}, {"Space", Key::Space},
                                     {"Enter", Key::Enter},   {"NumpadEnter", Key::Enter}, {"KeyA", Key::A},
                                     {"KeyD", Key::D}};
    for (const Pair& p : kKeys) {
        if (std::strcmp(code, p.code) == 0) {
            out = p.key;
            return true;
        }
    }
    return false;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    RawEvent r;
    r.kind = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? Raw::MouseDown : type == EMSCRIPTEN_EVENT_MOUSEUP ? Raw::MouseUp : Raw::MouseMove;
    r.button = e->button == 0 ? 0 : e->button == 2 ? 1 : 2;
    // Wherever the pointer is, so a drag that leaves the canvas goes on.
    r.x = static_cast<float>(e->clientX);
    r.y = static_cast<float>(e->clientY);
    queue().push_back(r);
    // A press on the canvas selects nothing and scrolls nothing.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    const Raw kind = type == EMSCRIPTEN_EVENT_TOUCHSTART ? Raw::TouchDown
                     : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? Raw::TouchMove
                                                          : Raw::TouchUp;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        RawEvent r;
        r.kind = kind;
        r.id = t.identifier;
        r.x = static_cast<float>(t.clientX);
        r.y = static_cast<float>(t.clientY);
        queue().push_back(r);
    }
    // Taken by the game: no scrolling, zooming or the mouse events a browser makes up from touches.
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    Key key{};
    if (!keyOf(e->code, key)) return EM_FALSE;
    if (!e->repeat) {
        RawEvent r;
        r.kind = type == EMSCRIPTEN_EVENT_KEYDOWN ? Raw::KeyDown : Raw::KeyUp;
        r.key = key;
        queue().push_back(r);
    }
    return EM_TRUE;  // the arrow keys and space do not scroll the page
}

// The canvas's place on the page: left, top, width and height in CSS pixels.
EM_JS(void, canvasRect, (double* out), {
    const canvas = document.getElementById("canvas");
    const r = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    HEAPF64[(out >> 3) + 0] = r.left;
    HEAPF64[(out >> 3) + 1] = r.top;
    HEAPF64[(out >> 3) + 2] = r.width;
    HEAPF64[(out >> 3) + 3] = r.height;
});

double canvasPlace[4] = {0.0, 0.0, 0.0, 0.0};

}  // namespace

EventPump::EventPump(GameWindow& window) : window_(window) {
    const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, onMouse);
    emscripten_set_mouseup_callback(document, nullptr, EM_FALSE, onMouse);
    emscripten_set_mousemove_callback(document, nullptr, EM_FALSE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
    // A browser without the Gamepad API plays with the rest.
    pads_.start();
}

Vec2 EventPump::toPixels(float clientX, float clientY) const {
    const double cssWidth = canvasPlace[2], cssHeight = canvasPlace[3];
    const float sx = cssWidth > 0.0 ? static_cast<float>(window_.drawableWidth() / cssWidth) : 1.0f;
    const float sy = cssHeight > 0.0 ? static_cast<float>(window_.drawableHeight() / cssHeight) : 1.0f;
    const float cssX = clientX - static_cast<float>(canvasPlace[0]);
    const float cssY = clientY - static_cast<float>(canvasPlace[1]);
    // The centre of the pixel under the pointer, counted from the bottom.
    return {(cssX + 0.5f) * sx, static_cast<float>(window_.drawableHeight()) - (cssY + 0.5f) * sy};
}

void EventPump::pump(Engine& engine, float deltaSeconds) {
    using T = InputEvent::Type;
    const InputFeed::Out out{engine, sink};
    resized_ = window_.refreshSize();
    // Two lists trade places every frame, so an idle frame allocates nothing.
    static std::vector<RawEvent> events;
    events.clear();
    events.swap(queue());
    if (!events.empty()) canvasRect(canvasPlace);
    for (const RawEvent& r : events) {
        switch (r.kind) {
            case Raw::MouseMove: feed_.mouseMove(out, toPixels(r.x, r.y)); break;
            case Raw::MouseDown:
            case Raw::MouseUp: feed_.mouseButton(out, r.button, r.kind == Raw::MouseDown, toPixels(r.x, r.y)); break;
            case Raw::TouchDown:
            case Raw::TouchMove:
            case Raw::TouchUp: {
                const T type = r.kind == Raw::TouchDown ? T::TouchDown : r.kind == Raw::TouchUp ? T::TouchUp : T::TouchMove;
                feed_.touch(out, r.id, type, toPixels(r.x, r.y));
                break;
            }
            case Raw::KeyDown:
            case Raw::KeyUp: feed_.key(out, r.key, r.kind == Raw::KeyDown); break;
        }
    }
    pads_.poll(out);
    // The arrow keys stand in for tilting the phone.
    feed_.tiltTowardsArrows(out, tiltRate, deltaSeconds);
}

}  // namespace vt
