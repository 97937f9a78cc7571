#pragma once
// The player's game pads, in the layout of a common console pad: on the desktop through SDL's game
// controller support, in the browser through the page's Gamepad API. Pads may come and go while the
// game runs (hot-plugging); each one's buttons, sticks and triggers reach the game as pad events, its
// arrival and leaving as PadAdded and PadRemoved (a pad that leaves lets go of all it held). Sticks
// come as -1..1 with y up, triggers as 0..1; every pad feeds the same state.
#include <string>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/platform/InputFeed.h"

#ifndef __EMSCRIPTEN__
union SDL_Event;
#endif

namespace vt {

class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Starts the platform's pad support (on the desktop it loads SDL if no window did); false, with
    // `error`, where there is none. Pads already plugged in arrive at the next poll.
    bool start(std::string* error = nullptr);
    bool started() const { return started_; }

    // Reads what the pads did since the last poll. A window's event pump hands SDL's events to
    // `handle` instead; `poll` is for a game with no window, where no pump reads them.
    void poll(const InputFeed::Out& out);
#ifndef __EMSCRIPTEN__
    // One SDL event: true when it was a pad's (and has been handled).
    bool handle(const SDL_Event& event, const InputFeed::Out& out);
#endif

    int connected() const { return static_cast<int>(pads_.size()); }
    // How many Gamepads are reading pads now (a window's pump has one): another reader would take
    // their events.
    static int running() { return running_; }

private:
    struct Pad {
        void* handle = nullptr;  // the platform's pad
        long id = 0;             // the platform's number for it
        // The browser's pads are read as state: what was last sent.
        bool held[static_cast<int>(PadButton::Count)] = {};
        float axes[static_cast<int>(PadAxis::Count)] = {};
    };
    bool started_ = false;
    std::vector<Pad> pads_;
    static inline int running_ = 0;
};

}  // namespace vt
