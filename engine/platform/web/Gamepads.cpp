/*
 * Turns the browser's snapshots of its game pads into input events by comparing each one with the
 * state remembered from earlier polls. After a successful start, each poll takes a fresh sample,
 * announces new pads, sends the buttons and axes that changed, and finally reports the pads that
 * are gone. Before that, polling does nothing.
 */
#include "engine/platform/Gamepads.h"

#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace vt {
namespace {

// The page's standard pad layout: button numbers of A, B, X, Y, Back, Start, the shoulders and the
// d-pad; the triggers are buttons 6 and 7 and come as axes.
struct ButtonSlot {
    int index;
    PadButton button;
};
constexpr ButtonSlot kButtons[] = {{0, PadButton::A},      {1, PadButton::B},      {2, PadButton::X},
                                   {3, PadButton::Y},      {8, PadButton::Back},   {9, PadButton::Start},
                                   {4, PadButton::LeftShoulder}, {5, PadButton::RightShoulder},
                                   {12, PadButton::DpadUp}, {13, PadButton::DpadDown}, {14, PadButton::DpadLeft},
                                   {15, PadButton::DpadRight}};
// A stick's small wobble is no motion.
constexpr float kAxisStep = 0.01f;

}  // namespace

// Balances the increment in start; an instance that never started must not lower the count.
Gamepads::~Gamepads() {
    if (started_) --running_;
}

bool Gamepads::start(std::string* error) {
    if (started_) return true;
    // Sampling doubles as the test for the API, and a failed start leaves the count alone.
    if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) {
        if (error) *error = "game pads are not available: this browser has no Gamepad API";
        return false;
    }
    started_ = true;
    ++running_;
    return true;
}

void Gamepads::poll(const InputFeed::Out& out) {
    using T = InputEvent::Type;
    // The status calls below read from the latest sample, so it has to be taken first.
    if (!started_ || emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
    const int count = emscripten_get_num_gamepads();
    std::vector<long> seen;
    for (int i = 0; i < count; ++i) {
        EmscriptenGamepadEvent state{};
        // An empty slot can lie between used ones, so the loop goes on. A skipped pad is missing
        // from `seen` and is removed below.
        if (emscripten_get_gamepad_status(i, &state) != EMSCRIPTEN_RESULT_SUCCESS || !state.connected) continue;
        seen.push_back(i);
        auto it = std::find_if(pads_.begin(), pads_.end(), [i](const Pad& p) { return p.id == i; });
        if (it == pads_.end()) {
            Pad p;
            p.id = i;
            pads_.push_back(p);
            // push_back may move the list's storage, so the iterator is taken anew.
            it = pads_.end() - 1;
            out(InputEvent{T::PadAdded, i, 0.0f, 0.0f, 0.0f});
        }
        Pad& pad = *it;
        for (const ButtonSlot& s : kButtons) {
            if (s.index >= state.numButtons) continue;
            const bool down = state.digitalButton[s.index] != 0;
            // A reference, so the new state is remembered: a button held for ten polls gives one
            // PadButtonDown.
            bool& held = pad.held[static_cast<int>(s.button)];
            if (down != held) {
                held = down;
                out(InputEvent::pad(down ? T::PadButtonDown : T::PadButtonUp, s.button));
            }
        }
        // Starts at zero, so an axis this pad lacks reads as centred or let go.
        float values[static_cast<int>(PadAxis::Count)] = {};
        for (int a = 0; a < 4 && a < state.numAxes; ++a) values[a] = static_cast<float>(state.axis[a]);
        // The page's sticks point down for a growing y; the game's point up.
        values[static_cast<int>(PadAxis::LeftY)] = -values[static_cast<int>(PadAxis::LeftY)];
        values[static_cast<int>(PadAxis::RightY)] = -values[static_cast<int>(PadAxis::RightY)];
        // More than 7 buttons means that both 6 and 7 exist.
        if (state.numButtons > 7) {
            values[static_cast<int>(PadAxis::TriggerLeft)] = static_cast<float>(state.analogButton[6]);
            values[static_cast<int>(PadAxis::TriggerRight)] = static_cast<float>(state.analogButton[7]);
        }
        for (int a = 0; a < static_cast<int>(PadAxis::Count); ++a) {
            const float v = std::clamp(values[a], -1.0f, 1.0f);
            // Compared with the last value sent, so slow drift adds up: from 0.500, 0.506 is held
            // back and 0.511 is sent. The second test lets a stick return to exact zero even from
            // 0.008, a smaller step.
            if (std::fabs(v - pad.axes[a]) >= kAxisStep || (v == 0.0f && pad.axes[a] != 0.0f)) {
                pad.axes[a] = v;
                out(InputEvent::axis(static_cast<PadAxis>(a), v));
            }
        }
    }
    // Pads the page no longer has.
    for (auto it = pads_.begin(); it != pads_.end();) {
        if (std::find(seen.begin(), seen.end(), it->id) != seen.end()) {
            ++it;
            continue;
        }
        out(InputEvent{T::PadRemoved, static_cast<int>(it->id), 0.0f, 0.0f, 0.0f});
        // The remembered state goes too, so a pad coming back at this index is announced as new.
        it = pads_.erase(it);
    }
}

}  // namespace vt
