#include "game/hall/SnowFall.h"

#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
// A fixed fraction for flake i and property k, unrelated from one property to the next (so the
// flakes do not line up).
float spread(std::size_t i, int k) {
    std::uint32_t h = static_cast<std::uint32_t>(i) * 2654435761u ^ (static_cast<std::uint32_t>(k) + 1u) * 2246822519u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    h *= 3266489917u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}
}  // namespace

void SnowFall::Start() {
    const vt::GameObject& self = gameObject();
    flakes_.resize(self.childCount());
    for (std::size_t i = 0; i < flakes_.size(); ++i) {
        Flake& f = flakes_[i];
        f.x = (spread(i, 0) * 2.0f - 1.0f) * halfWidth;
        f.y = bottom + spread(i, 1) * (top - bottom);
        f.speed = 28.0f + spread(i, 2) * 46.0f;
        f.sway = 6.0f + spread(i, 3) * 16.0f;
        f.phase = spread(i, 4) * 6.2831853f;
    }
}

void SnowFall::Update() {
    // Real time: the snow falls on while a window fades in or the game is slowed.
    const float dt = vt::Time::unscaledDeltaTime();
    time_ += dt;
    const vt::GameObject& self = gameObject();
    for (std::size_t i = 0; i < flakes_.size() && i < self.childCount(); ++i) {
        Flake& f = flakes_[i];
        f.y -= f.speed * dt;
        if (f.y < bottom) f.y += top - bottom;
        const float x = f.x + std::sin(time_ * 0.9f + f.phase) * f.sway;
        self.child(i)->transform().setLocalPosition(vt::Vec3{x, f.y, 0.0f});
    }
}
