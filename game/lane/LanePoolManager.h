#pragma once
// What every lane pool manager shares: the pool on its own object, the list of items it has handed
// out and not taken back, timed take-backs and taking everything back at once. The managers hang under
// the long-lived pool root, so their items survive scene changes untouched until a round resets.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/pool/SpawnOptions.h"

namespace vt {
class GameObject;
class SpawnPool;
}  // namespace vt

class LanePoolManager : public vt::Behaviour {
public:
    std::vector<vt::Ref<vt::GameObject>> listCurrent;

    vt::SpawnPool* pool() const;
    // Items handed out and not yet taken back.
    int currentCount() const { return static_cast<int>(listCurrent.size()); }

protected:
    LanePoolManager() = default;
    void Awake() override;

    // Spawns a template and lists the item; nullptr (logged by the pool) when there is no such template.
    vt::GameObject* SpawnListed(std::string_view templateName, const vt::SpawnOptions& options = {});
    vt::GameObject* SpawnListed(int templateIndex, const vt::SpawnOptions& options = {});
    // Takes the item back after `seconds` of game time, unless everything is taken back first.
    void TakeBackAfter(vt::GameObject* item, float seconds);
    // Takes one listed item back now.
    void TakeBack(vt::GameObject* item);
    // Cancels every pending take-back and returns every listed item to the pool.
    void TakeBackAll();

private:
    vt::Coroutine WaitToTakeBack(vt::Ref<vt::GameObject> item, float seconds);

    vt::Ref<vt::SpawnPool> pool_;
};
