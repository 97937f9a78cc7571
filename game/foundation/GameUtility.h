#pragma once
// Finding a named object anywhere below a parent: first among its own children, then in each child's
// subtree in order, depth first.
#include <string_view>

#include "engine/core/GameObject.h"

class GameUtility {
public:
    GameUtility() = delete;

    // The first object named `_childName` below `target`, or nullptr.
    static vt::GameObject* FindDeepChild(const vt::GameObject* target, std::string_view _childName);

    // The same search, giving that object's component of kind T, or nullptr.
    template <class T>
    static T* FindDeepChild(const vt::GameObject* target, std::string_view _childName) {
        vt::GameObject* found = FindDeepChild(target, _childName);
        return found ? found->getComponent<T>() : nullptr;
    }
};
