#pragma once
// Prefabs are factory functions that build an object tree. Instantiating one builds the whole tree
// first and then wakes it, so behaviours find their children by name in Awake.
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace vt {

using Prefab = std::function<GameObject*(GameObject* parent)>;

inline GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr) {
    if (!prefab) return nullptr;
    Engine& engine = Engine::current();
    engine.beginBuild();
    GameObject* made = prefab(parent);
    engine.endBuild();
    return made;
}

// Builds objects in place as one unit: they wake together when the scope ends.
class BuildScope {
public:
    BuildScope() { Engine::current().beginBuild(); }
    ~BuildScope() { Engine::current().endBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace vt
