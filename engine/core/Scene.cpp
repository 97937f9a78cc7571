/*
 * Owns a scene's root objects and hands them in and out. Adopting and releasing keep a root's
 * scene pointer in step with the list, and teardown empties the list before it ends any root's
 * lifecycle.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace vt {

Scene::~Scene() { destroyAll(); }

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

GameObject* Scene::findRoot(std::string_view name) const {
    for (const auto& r : roots_) {
        if (r->name() == name) return r.get();
    }
    return nullptr;
}

void Scene::adopt(std::unique_ptr<GameObject> root) {
    root->scene_ = this;
    roots_.push_back(std::move(root));
}

// Null when the object isn't a root of this scene. Otherwise the caller becomes the owner, and
// dropping the result deletes the object.
std::unique_ptr<GameObject> Scene::release(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](const auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
    owned->scene_ = nullptr;
    return owned;
}

void Scene::destroyAll() {
    // Each root's lifecycle ends before any memory goes, so OnDestroy may still look at siblings.
    std::vector<std::unique_ptr<GameObject>> doomed = std::move(roots_);
    // The list is already empty while destroyTree runs, so code called from there finds none of
    // the old roots through this scene.
    roots_.clear();
    for (auto& r : doomed) r->destroyTree();
    doomed.clear();
}

}  // namespace vt
