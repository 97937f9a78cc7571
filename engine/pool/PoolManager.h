#pragma once
// The process-wide list of pools by name. A pool is listed while it is awake and leaves the list when
// it dies, so a pool survives a scene change exactly when its root object does (the lane's effect
// pools hang under a root kept across scenes).
#include <string>
#include <string_view>
#include <vector>

namespace vt {

class GameObject;
class SpawnPool;

class PoolManager {
public:
    // The live pool of that name, or nullptr.
    static SpawnPool* find(std::string_view poolName);
    static std::vector<std::string> poolNames();
    // Returns `item` to whichever listed pool owns it. An object no live pool owns (its pool died) is
    // deactivated and the call logged.
    static bool despawn(GameObject* item);

private:
    friend class SpawnPool;
    static bool add(SpawnPool& pool);
    static void remove(const SpawnPool& pool);
};

}  // namespace vt
