#pragma once
// Hands out the score pop-ups ("ScoreGetItem" template) and takes each back 1.5 s after it showed.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace vt {
class GameObject;
class SpawnPool;
}  // namespace vt

class ScoreGetPoolManager final : public vt::Behaviour {
public:
    static inline ScoreGetPoolManager* instance = nullptr;
    static constexpr const char* kTemplateName = "ScoreGetItem";
    static constexpr float kShowSeconds = 1.5f;

    std::vector<vt::Ref<vt::GameObject>> listCurrent;

    // A pop-up showing `score` at world position `startPos` (a point of the overlay camera's space).
    vt::GameObject* InitScoreGetLevelInfo(vt::Vec3 startPos, int score);
    void retry();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    vt::Coroutine WaitToTakeBack(vt::Ref<vt::GameObject> item);
    void TakeBack(vt::GameObject* item);

    vt::Ref<vt::SpawnPool> pool_;
};
