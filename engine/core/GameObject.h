#pragma once
// A named object in a scene: tag, layer, active flag, ordered children and components. The parent
// owns its children; root objects belong to their scene. Destroy is deferred to the end of the frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace vt {

class Scene;

class GameObject final : public Object {
public:
    // A new object under `parent`, or at the root of the scene being built (while a scene or prefab
    // is being built), else of the active scene.
    static GameObject* create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }
    void setLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    GameObject* child(std::size_t index) const { return children_[index].get(); }
    // Moves this object under `newParent` (nullptr: to its scene's root). With `keepWorld` its world
    // placement is kept, else its local values.
    void setParent(GameObject* newParent, bool keepWorld = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const GameObject* ancestor) const;

    // A direct child by name, or a path of names separated by '/'.
    GameObject* findChild(std::string_view nameOrPath) const;
    // The first active object of that name in any loaded scene.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& c : children_) {
            if (T* t = c->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        }
        for (const auto& c : children_) c->getComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_) {
            if (T* t = o->getComponent<T>()) return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene* scene() const;
    bool isPendingDestroy() const { return pendingDestroy_; }
    // True once its components have woken (objects made while a scene or prefab is being built wake
    // together when the build ends).
    bool isBorn() const { return born_; }

    // Deferred to the end of the frame; the object keeps working until then.
    static void destroy(GameObject* object);
    static void destroy(Component* component);
    // Keeps a root object (and everything below it) alive across scene loads.
    static void dontDestroyOnLoad(GameObject* object);

private:
    friend class Engine;
    friend class Scene;
    friend class Component;
    explicit GameObject(std::string name);

    void attach(std::unique_ptr<Component> component);
    void refreshActive(bool parentActive);
    void birth();
    void destroyTree();
    std::unique_ptr<GameObject> detachChild(GameObject* child);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool born_ = false;
    bool pendingDestroy_ = false;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace vt
