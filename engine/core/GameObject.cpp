/*
 * Keeps the object tree: parents own their children through unique_ptr, scenes own the roots, and
 * parent_ and scene_ point back up without owning. Two things decide whether components go live:
 * activeInHierarchy_, cached and pushed down the tree by refreshActive, and born_, set by birth.
 * Moving an object passes its unique_ptr from one list to another, so raw pointers to it stay
 * valid. Destroying only marks and queues; the engine does the rest later.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace vt {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Clearing in the destructor's body means the name, transform and lists still exist while the
// components' destructors run.
GameObject::~GameObject() {
    // The object's own components go first, then its children.
    components_.clear();
    children_.clear();
}

GameObject* GameObject::create(std::string name, GameObject* parent) {
    // The constructor is private, so make_unique cannot call it. The raw pointer taken next stays
    // good after ownership moves to the parent or scene.
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    Engine& engine = Engine::current();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(owned));
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        engine.sceneForNewObjects().adopt(std::move(owned));
        raw->activeInHierarchy_ = true;
    }
    // Registered only once it is linked and its active flag is set, so the engine sees it in its
    // final place.
    engine.registerNewObject(raw);
    return raw;
}

void GameObject::setLayerRecursively(int layer) {
    layer_ = layer;
    for (auto& c : children_) c->setLayerRecursively(layer);
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// A child's state depends only on its own flag and its parent's state, so an unchanged result ends
// the walk: below a switched-off parent, setActive changes activeSelf_ and nothing else.
void GameObject::refreshActive(bool parentActive) {
    const bool nowActive = parentActive && activeSelf_;
    if (nowActive == activeInHierarchy_) return;
    activeInHierarchy_ = nowActive;
    // Components wake only once the object is born, but the children follow at once: an object
    // switched off before it wakes (a preloaded pool item) must not wake its children active.
    if (born_) {
        for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLive();
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

void GameObject::birth() {
    if (born_) return;
    // Set before the loop so that a component attached while the others wake is refreshed by
    // attach instead of being skipped there.
    born_ = true;
    // Indexing, with the size read again each turn, survives the list growing during the calls;
    // iterators might not.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->refreshLive();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->birth();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    Component::bumpTreeVersion();
    if (born_) raw->refreshLive();
}

// Shuts down this object's components before those of its children. Nothing leaves the lists here;
// memory goes with the owning unique_ptr.
void GameObject::destroyTree() {
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->destroyNow();
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->destroyTree();
}

// A linear search. An object with neither parent nor scene also gets 0.
int GameObject::siblingIndex() const {
    if (parent_) {
        for (std::size_t i = 0; i < parent_->children_.size(); ++i) {
            if (parent_->children_[i].get() == this) return static_cast<int>(i);
        }
    } else if (scene_) {
        for (std::size_t i = 0; i < scene_->roots_.size(); ++i) {
            if (scene_->roots_[i].get() == this) return static_cast<int>(i);
        }
    }
    return 0;
}

void GameObject::setSiblingIndex(int index) {
    auto move = [this, index](std::vector<std::unique_ptr<GameObject>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        if (it == list.end()) return;
        std::unique_ptr<GameObject> self = std::move(*it);
        list.erase(it);
        // The index counts places after removal: in A, B, C, D, moving A to 2 leaves B, C, D and
        // inserts before D, giving B, C, A, D. Clamping sends negative values to the front and
        // large ones to the end.
        const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), std::move(self));
        Component::bumpTreeVersion();
    };
    if (parent_) {
        move(parent_->children_);
    } else if (scene_) {
        move(scene_->roots_);
    }
}

bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == ancestor) return true;
    }
    return false;
}

// Hands ownership to the caller, so dropping the result deletes the child. Gives nullptr when it
// is not a direct child.
std::unique_ptr<GameObject> GameObject::detachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](const auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::setParent(GameObject* newParent, bool keepWorld) {
    if (newParent == parent_ && (newParent || scene_)) return;
    // A cycle would make the tree own itself and the climbs along parent_ never end.
    if (newParent == this || (newParent && newParent->isChildOf(this))) {
        Log::errorf("GameObject: cannot put \"%s\" under its own descendant", name_.c_str());
        return;
    }
    // World values and the home scene are found through the parent chain, so they must be read
    // before detaching cuts it.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    Scene* home = scene();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->detachChild(this);
    } else if (scene_) {
        self = scene_->release(this);
    }
    if (!self) return;
    Component::bumpTreeVersion();

    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(std::move(self));
    } else {
        Scene* target = home ? home : &Engine::current().sceneForNewObjects();
        target->adopt(std::move(self));
    }
    if (keepWorld) {
        const Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3{1.0f};
        // Divides by the size of the parent's scale, kept above zero, then restores its sign:
        // world 6 under parent -2 gives 6 / 2 * -1 = -3, and -3 * -2 is 6 again.
        transform_.setLocalScale(worldScale / glm::max(glm::abs(parentScale), Vec3{1e-6f}) * glm::sign(parentScale));
        transform_.setRotation(worldRot);
        transform_.setPosition(worldPos);
    } else {
        transform_.markWorldDirty();
    }
    transform_.markParentChanged();
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

// Takes one name per turn and the first child that matches, active or not, without trying a later
// namesake if the rest of the path fails. An empty path gives nullptr.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& c : at->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return at == this ? nullptr : const_cast<GameObject*>(at);
}

GameObject* GameObject::find(std::string_view name) {
    GameObject* found = nullptr;
    // The walk cannot be stopped early, so `!found` keeps the first match while the remaining
    // objects are still visited.
    Engine::current().forEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy_ && o.name_ == name) found = &o;
    });
    return found;
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    Engine::current().forEachObject([&](GameObject& o) {
        if (!found && o.activeInHierarchy_ && o.tag_ == tag) found = &o;
    });
    return found;
}

// Only roots hold scene_, hence the climb.
Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->parent_) root = root->parent_;
    return root->scene_;
}

void GameObject::destroy(GameObject* object) {
    if (!object || object->pendingDestroy_) return;
    // The flag makes repeated calls harmless: an object is queued once.
    object->pendingDestroy_ = true;
    Engine::current().queueDestroy(object);
}

void GameObject::destroy(Component* component) {
    if (!component || component->destroyed_) return;
    Engine::current().queueDestroy(component);
}

void GameObject::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // Ownership by scene exists only at the root, so passing a child moves its whole tree.
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    Engine& engine = Engine::current();
    if (root->scene_ == &engine.persistentScene()) return;
    if (!root->scene_) return;
    std::unique_ptr<GameObject> owned = root->scene_->release(root);
    if (owned) engine.persistentScene().adopt(std::move(owned));
}

}  // namespace vt
