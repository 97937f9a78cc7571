#pragma once
// One entry of a pool's list of templates: the name it is spawned by, the prefab that makes its
// instances, and how many instances are made up front.
#include <string>

#include "engine/core/Prefab.h"

namespace vt {

struct PoolTemplate {
    std::string name;
    Prefab prefab;
    int preloadCount = 0;
};

}  // namespace vt
