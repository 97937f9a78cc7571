#pragma once
// The hall's small start menu: the ticket count, a button for the classic lane and one for the
// current crazy level. Each press sets the lane's mode flags and loads the lane scene with the
// shared loading rule. The full hall (shop, lottery, level chooser, settings) grows from here.
#include "engine/core/Behaviour.h"
#include "game/foundation/SceneLoadProgress.h"

namespace vt {
class UILabel;
}

class HallMenu final : public vt::Behaviour {
public:
    static inline HallMenu* instance = nullptr;

    // Starts the lane in classic mode, or at the profile's current crazy level.
    void Hall_ClassicBtnClick();
    void Hall_CrazyBtnClick();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void loadLane();

    SceneLoadProgress progress_;
    bool sceneLoadOnce_ = true;
    vt::UILabel* ticketsLabel_ = nullptr;
    vt::UILabel* crazyLevelLabel_ = nullptr;
};
