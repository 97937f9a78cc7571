#pragma once
// A named pool of templates, living on its own object (the pool's root). Spawning hands out a
// despawned instance of the template when there is one, and makes a new one only when there is not;
// despawning deactivates the object and puts it back under the root, untouched otherwise: it comes
// back from the next spawn exactly as it was left, and the caller resets what it needs. Behaviours on
// pooled objects see OnEnable at every spawn and OnDisable at every despawn; Awake runs once, at the
// first spawn (preloaded instances sleep until then).
//
// The pool owns its instances: those under the root die with it, while those spawned under other
// parents are forgotten when they die. A pool is registered under its name with `PoolManager` while
// it is awake.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/pool/PoolTemplate.h"
#include "engine/pool/SpawnOptions.h"

namespace vt {

class GameObject;

class SpawnPool final : public Behaviour {
public:
    explicit SpawnPool(std::string poolName) : poolName_(std::move(poolName)) {}
    ~SpawnPool() override;

    const std::string& poolName() const { return poolName_; }

    // Appends a template and preloads its instances. Returns its list position, or -1 when it is
    // refused (no name, a name already listed, or no prefab; logged).
    int addTemplate(PoolTemplate entry);
    int templateCount() const { return static_cast<int>(templates_.size()); }
    // The list position of a template, or -1.
    int templateIndex(std::string_view name) const;

    // An instance of the template, or nullptr (logged) when the pool has no such template.
    GameObject* spawn(std::string_view templateName, const SpawnOptions& options = {});
    GameObject* spawn(int templateIndex, const SpawnOptions& options = {});

    // Returns the object to the pool. False (logged) when it did not come from this pool or is
    // already despawned.
    bool despawn(GameObject* item);
    // The same after `seconds` of game time; a despawn in the meantime cancels it.
    bool despawn(GameObject* item, float seconds);
    void despawnAll();

    // Makes `count` more instances of the template, despawned. Returns how many were made.
    int preload(std::string_view templateName, int count);

    bool owns(const GameObject* item) const;
    bool isSpawned(const GameObject* item) const;
    int spawnedCount() const;
    int despawnedCount() const;

    void Update() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    struct Item {
        Ref<GameObject> object;
        int templateIndex = 0;
        bool spawned = false;
    };
    struct PendingDespawn {
        Ref<GameObject> object;
        float secondsLeft = 0.0f;
    };

    GameObject* takeDespawned(int templateIndex);
    GameObject* makeInstance(int templateIndex, GameObject& parent);
    Item* findItem(const GameObject* item);
    const Item* findItem(const GameObject* item) const;
    void cancelPending(const GameObject* item);

    std::string poolName_;
    std::vector<PoolTemplate> templates_;
    std::vector<Item> items_;
    std::vector<PendingDespawn> pending_;
    bool registered_ = false;
};

}  // namespace vt
