#pragma once
// One helix round: the tower is built for the level, the ball bounces from floor to floor, every floor
// it drops through breaks and scores (more for each one in a row without a bounce), an obstacle ends
// the round and the goal at the foot of the tower passes the level.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {
class Camera;
class Material;
}  // namespace vt

class Helix_GameController final : public vt::Behaviour {
public:
    static Helix_GameController* instance;
    // Points and tickets of a broken floor, times the floors broken in a row.
    static constexpr int kFloorScore = 20;
    static constexpr int kFloorTickets = 3;
    static constexpr float kEndSoundDelay = 0.2f;
    static constexpr float kEndWindowDelay = 0.5f;

    int _currentLoftIndex = 1;
    int _currentRoundWinTickets = 0;
    vt::Ref<vt::Camera> _mainCam;
    vt::Ref<vt::Camera> _uiCam;
    int _currentLevelIndex = 1;
    int _doubleBonux = 0;
    int _totalScore = 0;
    // Floors broken this round, for the run's report.
    int floorsBroken = 0;

    // Set by the scene builder: the floors' material, the breaking pieces' material, the colours.
    std::shared_ptr<vt::Material> floorMat;
    std::shared_ptr<vt::Material> floorBrokenMat;
    std::vector<vt::Color> _floorColorList;

    void Reset();
    void PauseGame();
    void GameOver();
    void PassLevel();
    void BeginMoveCam();
    void StopMoveCam();
    void InitBounceEffect(vt::Vec3 pos);
    void InitBrokenEffect(vt::Vec3 pos, bool whetherHasObstacle);

    // The round's reward as stored: its tickets times (1 + the equipped ball's bonus), cut toward zero.
    int RewardTickets() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // A world point as a point in the overlay's space.
    bool ToOverlay(vt::Vec3 world, vt::Vec3& overlay) const;
    void BreakFloor(int index);
    void ReportRound(bool passed);
    vt::Coroutine WaitToShowGameOver();
    vt::Coroutine WaitToShowPassLevel();

    bool _startedOnce = false;
    vt::CoroutineId _roundEnd{};
};
