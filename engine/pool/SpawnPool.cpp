/*
 * Recycles game objects through one list, items_, which records the template and spawned state of
 * each instance. A spawn wakes a despawned instance or else builds one; a despawn clears the flag,
 * switches the object off and parents it to the pool again. Delayed despawns wait in pending_,
 * which Update counts down. Behaviours may call back into the pool while being switched on or off,
 * so flags and lists are updated before those switches.
 */
#include "engine/pool/SpawnPool.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/pool/PoolManager.h"

namespace vt {

// Covers a pool destroyed without OnDestroy having run; after OnDestroy the flag is false and this
// does nothing.
SpawnPool::~SpawnPool() {
    if (registered_) PoolManager::remove(*this);
}

// The flag stays false when another live pool has the name; this pool can still spawn, but
// PoolManager does not list it.
void SpawnPool::Awake() { registered_ = PoolManager::add(*this); }

void SpawnPool::OnDestroy() {
    if (registered_) PoolManager::remove(*this);
    registered_ = false;
}

// ---------------------------------------------------------------- templates

int SpawnPool::addTemplate(PoolTemplate entry) {
    if (entry.name.empty() || !entry.prefab) {
        Log::errorf("Pool \"%s\": a template needs a name and a prefab", poolName_.c_str());
        return -1;
    }
    if (templateIndex(entry.name) >= 0) {
        Log::errorf("Pool \"%s\" already lists a template \"%s\"", poolName_.c_str(), entry.name.c_str());
        return -1;
    }
    const int count = entry.preloadCount;
    templates_.push_back(std::move(entry));
    const int index = static_cast<int>(templates_.size()) - 1;
    // Instances that fail here do not undo the template; it stays listed and its index is
    // returned.
    if (count > 0) preload(templates_.back().name, count);
    return index;
}

int SpawnPool::templateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < templates_.size(); ++i) {
        if (templates_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int SpawnPool::preload(std::string_view templateName, int count) {
    const int index = templateIndex(templateName);
    if (index < 0) {
        Log::errorf("Pool \"%s\" has no template \"%.*s\" to preload", poolName_.c_str(),
                    static_cast<int>(templateName.size()), templateName.data());
        return 0;
    }
    int made = 0;
    // A count of zero or less makes nothing, and the first failure ends the loop, so `made` is the
    // number really added.
    for (; made < count; ++made) {
        // Made and switched off before they wake, so their behaviours sleep until the first spawn.
        BuildScope scope;
        GameObject* item = makeInstance(index, gameObject());
        if (!item) break;
        item->setActive(false);
        items_.push_back(Item{item, index, false});
    }
    return made;
}

GameObject* SpawnPool::makeInstance(int templateIndex, GameObject& parent) {
    const PoolTemplate& entry = templates_[static_cast<std::size_t>(templateIndex)];
    GameObject* made = instantiate(entry.prefab, &parent);
    if (!made) {
        Log::errorf("Pool \"%s\": template \"%s\" made no object", poolName_.c_str(), entry.name.c_str());
        return nullptr;
    }
    // A prefab that ignored the parent it was given is put in its place.
    if (made->parent() != &parent) made->setParent(&parent, false);
    return made;
}

// ---------------------------------------------------------------- spawning

GameObject* SpawnPool::spawn(std::string_view templateName, const SpawnOptions& options) {
    const int index = templateIndex(templateName);
    if (index < 0) {
        Log::errorf("Pool \"%s\" has no template \"%.*s\"", poolName_.c_str(), static_cast<int>(templateName.size()),
                    templateName.data());
        return nullptr;
    }
    return spawn(index, options);
}

GameObject* SpawnPool::spawn(int templateIndex, const SpawnOptions& options) {
    if (templateIndex < 0 || templateIndex >= static_cast<int>(templates_.size())) {
        Log::errorf("Pool \"%s\" has no template at list position %d", poolName_.c_str(), templateIndex);
        return nullptr;
    }
    GameObject& parent = options.parent ? *options.parent : gameObject();
    auto place = [&options](GameObject& item) {
        if (options.position) item.transform().setPosition(*options.position);
        if (options.rotation) item.transform().setRotation(*options.rotation);
    };

    // 1. A despawned instance: moved and placed while still asleep, so OnEnable sees it in place.
    if (GameObject* item = takeDespawned(templateIndex)) {
        item->setParent(&parent, false);
        place(*item);
        // takeDespawned has already marked the entry as spawned, so a despawn called from OnEnable
        // is accepted.
        item->setActive(true);
        return item;
    }

    // 2. None left: a new one, placed before it wakes.
    GameObject* item = nullptr;
    {
        BuildScope scope;
        item = makeInstance(templateIndex, parent);
        if (!item) return nullptr;
        place(*item);
        // Listed before the scope ends, so the pool already knows the object when it wakes.
        items_.push_back(Item{item, templateIndex, true});
    }
    return item;
}

GameObject* SpawnPool::takeDespawned(int templateIndex) {
    // Instances that died (a scene took them with it) are forgotten on the way.
    GameObject* found = nullptr;
    // Walks from the end: with three entries, i is 2, 1, 0. If entries 1 and 2 are both free for
    // this template, 2 is taken. Marking it at once keeps a nested spawn from taking it again.
    for (std::size_t i = items_.size(); i-- > 0 && !found;) {
        Item& entry = items_[i];
        if (entry.spawned || entry.templateIndex != templateIndex) continue;
        if (GameObject* object = entry.object.get()) {
            entry.spawned = true;
            found = object;
        }
    }
    // Runs after the loop, because erasing moves entries and would break the `entry` reference. It
    // drops dead entries of every template and is the only place where items_ shrinks.
    std::erase_if(items_, [](const Item& entry) { return !entry.object; });
    return found;
}

// ---------------------------------------------------------------- despawning

bool SpawnPool::despawn(GameObject* item) {
    if (!item) return false;
    Item* entry = findItem(item);
    if (!entry) {
        Log::errorf("Pool \"%s\": \"%s\" did not come from this pool", poolName_.c_str(), item->name().c_str());
        return false;
    }
    if (!entry->spawned) {
        Log::warningf("Pool \"%s\": \"%s\" is already despawned", poolName_.c_str(), item->name().c_str());
        return false;
    }
    // Cleared before OnDisable can run, so a despawn of the same object from there stops at the
    // check above instead of recursing. `entry` must not be used after the switch-off, because a
    // spawn from OnDisable can reallocate items_.
    entry->spawned = false;
    cancelPending(item);
    // OnDisable runs where the object stood; then it goes home.
    item->setActive(false);
    item->setParent(&gameObject(), false);
    return true;
}

bool SpawnPool::despawn(GameObject* item, float seconds) {
    if (seconds <= 0.0f) return despawn(item);
    if (!item) return false;
    if (!isSpawned(item)) {
        Log::errorf("Pool \"%s\": \"%s\" is not spawned from this pool; no delayed despawn", poolName_.c_str(),
                    item->name().c_str());
        return false;
    }
    // One countdown per object: a second call replaces the time left. If 5 seconds are asked for
    // and, 2 seconds later, 1 second, the object goes after about 3 seconds, not 5.
    for (PendingDespawn& p : pending_) {
        if (p.object.id() == item->id()) {
            p.secondsLeft = seconds;
            return true;
        }
    }
    pending_.push_back(PendingDespawn{item, seconds});
    return true;
}

void SpawnPool::Update() {
    if (pending_.empty()) return;
    const float dt = Time::deltaTime();
    for (std::size_t i = 0; i < pending_.size();) {
        pending_[i].secondsLeft -= dt;
        if (pending_[i].secondsLeft > 0.0f) {
            ++i;
            continue;
        }
        GameObject* item = pending_[i].object.get();
        // Erased before the despawn, which can itself change pending_. i stays, since the next
        // entry has moved into this slot. With 0.05 seconds left and frames of 0.02, the entry
        // gets here on the third Update.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(i));
        if (item) despawn(item);
    }
}

void SpawnPool::despawnAll() {
    pending_.clear();
    // OnDisable may spawn again; what it spawns stays out.
    const std::size_t count = items_.size();
    // `count` leaves out entries appended during the loop; the second test is needed because a
    // spawn from OnDisable can erase dead entries and shorten the list.
    for (std::size_t i = 0; i < count && i < items_.size(); ++i) {
        if (!items_[i].spawned) continue;
        if (GameObject* item = items_[i].object.get()) despawn(item);
    }
}

void SpawnPool::cancelPending(const GameObject* item) {
    std::erase_if(pending_, [item](const PendingDespawn& p) { return p.object.id() == item->id(); });
}

// ---------------------------------------------------------------- queries

SpawnPool::Item* SpawnPool::findItem(const GameObject* item) {
    if (!item) return nullptr;
    for (Item& entry : items_) {
        if (entry.object.id() == item->id()) return &entry;
    }
    return nullptr;
}

const SpawnPool::Item* SpawnPool::findItem(const GameObject* item) const {
    if (!item) return nullptr;
    for (const Item& entry : items_) {
        if (entry.object.id() == item->id()) return &entry;
    }
    return nullptr;
}

bool SpawnPool::owns(const GameObject* item) const { return findItem(item) != nullptr; }

bool SpawnPool::isSpawned(const GameObject* item) const {
    const Item* entry = findItem(item);
    return entry && entry->spawned;
}

// Dead instances stay in items_ until the next search for a despawned one, so the reference is
// tested as well as the flag.
int SpawnPool::spawnedCount() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Item& e) { return e.spawned && e.object; }));
}

int SpawnPool::despawnedCount() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Item& e) { return !e.spawned && e.object; }));
}

}  // namespace vt
