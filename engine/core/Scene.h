#pragma once
// A loaded scene: a name and its root objects, which it owns.
#include <memory>
#include <string>
#include <vector>

namespace vt {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::size_t rootCount() const { return roots_.size(); }
    GameObject* root(std::size_t index) const { return roots_[index].get(); }
    // Roots in order; the list may change while the game runs, so copy it before walking it when
    // objects may be added or destroyed meanwhile.
    std::vector<GameObject*> roots() const;
    // The first root of that name.
    GameObject* findRoot(std::string_view name) const;

private:
    friend class GameObject;
    friend class Engine;
    void adopt(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> release(GameObject* root);
    void destroyAll();

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace vt
