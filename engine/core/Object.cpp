/*
 * Gives each live object an id made of a slot index and a generation, so an id can outlive its
 * object and then resolve to null. Construction takes a freed slot or appends one, and destruction
 * returns it. The table has no lock.
 */
#include "engine/core/Object.h"

#include <vector>

namespace vt {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots = std::vector<Slot>(1);  // slot 0 stays empty
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

SlotTable& table() {
    static SlotTable t;
    return t;
}

}  // namespace

Object::Object() {
    SlotTable& t = table();
    std::uint32_t index = 0;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
    ++t.live;
}

Object::~Object() {
    SlotTable& t = table();
    Slot& slot = t.slots[id_.index];
    slot.object = nullptr;
    // If slot 5 held generation 1, its next user gets generation 2, so the old id {5, 1} no longer
    // matches.
    ++slot.generation;
    t.freeSlots.push_back(id_.index);
    --t.live;
}

Object* Object::resolve(ObjectId id) {
    const SlotTable& t = table();
    // Index 0 is never handed out, so it serves as the null id.
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

std::size_t Object::liveCount() { return table().live; }

}  // namespace vt
