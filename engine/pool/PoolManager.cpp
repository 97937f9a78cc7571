/*
 * Maps pool names to pools, so code can reach a pool without holding a pointer to it. A SpawnPool
 * adds itself as it wakes and removes itself as it is destroyed; lookups and despawns read the
 * same map. An entry's reference can read as null, which counts as no pool.
 */
#include "engine/pool/PoolManager.h"

#include <functional>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/pool/SpawnPool.h"

namespace vt {
namespace {

using Registry = std::map<std::string, Ref<SpawnPool>, std::less<>>;

Registry& registry() {
    static Registry pools;
    return pools;
}

}  // namespace

SpawnPool* PoolManager::find(std::string_view poolName) {
    const Registry& pools = registry();
    const auto it = pools.find(poolName);
    return it == pools.end() ? nullptr : it->second.get();
}

std::vector<std::string> PoolManager::poolNames() {
    std::vector<std::string> names;
    for (const auto& [name, pool] : registry()) {
        if (pool) names.push_back(name);
    }
    return names;
}

bool PoolManager::despawn(GameObject* item) {
    if (!item) return false;
    for (const auto& [name, ref] : registry()) {
        SpawnPool* pool = ref.get();
        // The first pool that owns the item decides the result; false from it means the item was
        // already despawned.
        if (pool && pool->owns(item)) return pool->despawn(item);
    }
    Log::warningf("PoolManager: no live pool holds \"%s\"; it is only switched off", item->name().c_str());
    item->setActive(false);
    return false;
}

bool PoolManager::add(SpawnPool& pool) {
    Registry& pools = registry();
    const auto it = pools.find(pool.poolName());
    // Only another live pool blocks the name; a dead entry is taken over, and the same pool may
    // add itself again.
    if (it != pools.end() && it->second && it->second.get() != &pool) {
        Log::errorf("PoolManager: a pool named \"%s\" is already live; the new one is not listed",
                    pool.poolName().c_str());
        return false;
    }
    pools[pool.poolName()] = &pool;
    return true;
}

void PoolManager::remove(const SpawnPool& pool) {
    Registry& pools = registry();
    const auto it = pools.find(pool.poolName());
    if (it != pools.end() && (!it->second || it->second.get() == &pool)) pools.erase(it);
}

}  // namespace vt
