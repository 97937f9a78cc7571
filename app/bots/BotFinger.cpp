/*
 * Turns gestures into touch events stamped with the frame they fall due on, and hands them to the
 * input when that frame comes. The gesture methods append to one queue, and feed drains it from
 * the front, so the queue has to stay in frame order. A press or drag is refused while anything is
 * still queued; a stroke is appended without that check, so its caller has to look at busy first.
 */
#include "app/bots/BotFinger.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UI.h"

void BotFinger::stroke(const HallGesture& g, std::uint64_t frame) {
    using Type = vt::InputEvent::Type;
    const std::uint64_t f0 = frame + 1;
    const int frames = g.frames < 1 ? 1 : g.frames;
    events_.emplace_back(f0, vt::InputEvent::touch(Type::TouchDown, 0, g.from.x, g.from.y));
    // The moves stop one short of the end, which the lift carries: with 4 frames the finger goes
    // down on f0, moves at 1/4, 1/2 and 3/4 of the way, and lifts on f0 + 4.
    for (int i = 1; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const vt::Vec2 at = g.from + (g.to - g.from) * t;
        events_.emplace_back(f0 + static_cast<std::uint64_t>(i), vt::InputEvent::touch(Type::TouchMove, 0, at.x, at.y));
    }
    events_.emplace_back(f0 + static_cast<std::uint64_t>(frames), vt::InputEvent::touch(Type::TouchUp, 0, g.to.x, g.to.y));
}

void BotFinger::feed(std::uint64_t frame) {
    // Overdue events go out too, in order; the loop stops at the first one still to come.
    while (!events_.empty() && events_.front().first <= frame) {
        vt::Input::feed(events_.front().second);
        events_.pop_front();
    }
}

bool BotFinger::press(const vt::GameObject* button, std::uint64_t frame) {
    using Type = vt::InputEvent::Type;
    if (busy() || !button || !button->activeInHierarchy() || !vt::UI::isPressable(*button)) return false;
    const vt::Vec2 at = vt::UI::screenPointOf(*button);
    events_.emplace_back(frame + 1, vt::InputEvent::touch(Type::TouchDown, 0, at.x, at.y));
    events_.emplace_back(frame + 3, vt::InputEvent::touch(Type::TouchUp, 0, at.x, at.y));
    return true;
}

void BotFinger::drag(vt::Vec2 from, vt::Vec2 by, int frames, std::uint64_t frame) {
    using Type = vt::InputEvent::Type;
    if (busy() || frames < 1) return;
    events_.emplace_back(frame + 1, vt::InputEvent::touch(Type::TouchDown, 0, from.x, from.y));
    for (int i = 1; i <= frames; ++i) {
        const vt::Vec2 at = from + by * (static_cast<float>(i) / static_cast<float>(frames));
        events_.emplace_back(frame + 1 + static_cast<std::uint64_t>(i), vt::InputEvent::touch(Type::TouchMove, 0, at.x, at.y));
    }
    const vt::Vec2 end = from + by;
    // Held still a moment first, so the list stops where the thumb does.
    const std::uint64_t last = frame + 1 + static_cast<std::uint64_t>(frames);
    // A drag of 12 frames asked for on frame 100 ends its moves on 113, repeats the end point on
    // 121 and lifts on 123.
    events_.emplace_back(last + 8, vt::InputEvent::touch(Type::TouchMove, 0, end.x, end.y));
    events_.emplace_back(last + 10, vt::InputEvent::touch(Type::TouchUp, 0, end.x, end.y));
}
