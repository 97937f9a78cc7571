#pragma once
// The chasing lights along the lane: four rows of five lights, a pair running along each row from its
// last light to its first. All rows of the scene follow the one shared pattern, so they run in step.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/lane/RoadLightState.h"

namespace vt {
class GameObject;
}

class RoadLightControler final : public vt::Behaviour {
public:
    static constexpr int lightNumber = RoadLightState::LIGHT_NUMBER;

    std::vector<vt::Ref<vt::GameObject>> lightsLeft1;
    std::vector<vt::Ref<vt::GameObject>> lightsLeft2;
    std::vector<vt::Ref<vt::GameObject>> lightsRight1;
    std::vector<vt::Ref<vt::GameObject>> lightsRight2;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ShowRow(const std::vector<vt::Ref<vt::GameObject>>& row) const;
};
