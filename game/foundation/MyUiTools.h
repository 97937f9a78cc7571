#pragma once
// Showing and hiding objects, one or a list in order. A missing object is a scene-building fault: it
// is logged and skipped.
#include <span>

namespace vt {
class GameObject;
}

class MyUiTools {
public:
    MyUiTools() = delete;

    static void EnableUIGameObject(vt::GameObject* obj);
    static void DisableUIGameObject(vt::GameObject* obj);
    static void EnableUIGameObject(std::span<vt::GameObject* const> objs);
    static void DisableUIGameObject(std::span<vt::GameObject* const> objs);
};
