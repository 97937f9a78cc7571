/*
 * Restarts the shared pattern when enabled, then on each update advances it by the game clock
 * before switching the four rows to match.
 */
#include "game/lane/RoadLightControler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace vt;

void RoadLightControler::OnEnable() {
    RoadLightState::InitLightState();
    RoadLightState::Restart(Time::time());
}

void RoadLightControler::Update() {
    RoadLightState::Advance(Time::time());
    ShowRow(lightsLeft1);
    ShowRow(lightsLeft2);
    ShowRow(lightsRight1);
    ShowRow(lightsRight2);
}

void RoadLightControler::ShowRow(const std::vector<Ref<GameObject>>& row) const {
    // A row with fewer lights is shown as far as it goes; extra lights are left alone.
    const int count = std::min(static_cast<int>(row.size()), lightNumber);
    for (int i = 0; i < count; ++i) {
        GameObject* light = row[static_cast<std::size_t>(i)].get();
        // Row order is the reverse of pattern order: light 4 shows position 0.
        const bool on = RoadLightState::IsOn(lightNumber - 1 - i);
        if (light && light->activeSelf() != on) light->setActive(on);
    }
}
