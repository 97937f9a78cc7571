#include "app/bots/BotFinger.h"

#include "engine/input/Input.h"

void BotFinger::stroke(const HallGesture& g, std::uint64_t frame) {
    using Type = vt::InputEvent::Type;
    const std::uint64_t f0 = frame + 1;
    const int frames = g.frames < 1 ? 1 : g.frames;
    events_.emplace_back(f0, vt::InputEvent::touch(Type::TouchDown, 0, g.from.x, g.from.y));
    for (int i = 1; i < frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        const vt::Vec2 at = g.from + (g.to - g.from) * t;
        events_.emplace_back(f0 + static_cast<std::uint64_t>(i), vt::InputEvent::touch(Type::TouchMove, 0, at.x, at.y));
    }
    events_.emplace_back(f0 + static_cast<std::uint64_t>(frames), vt::InputEvent::touch(Type::TouchUp, 0, g.to.x, g.to.y));
}

void BotFinger::feed(std::uint64_t frame) {
    while (!events_.empty() && events_.front().first <= frame) {
        vt::Input::feed(events_.front().second);
        events_.pop_front();
    }
}
