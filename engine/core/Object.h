#pragma once
// Base of everything that lives in a scene (objects and their components). Each object owns a slot in
// a process-wide table; a `Ref<T>` names an object by slot and generation, so a reference to an object
// that died reads as empty instead of dangling.
#include <cstdint>
#include <type_traits>

namespace vt {

struct ObjectId {
    std::uint32_t index = 0;       // 0 is never a live slot
    std::uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // The live object in a slot, or nullptr when that generation has died.
    static Object* resolve(ObjectId id);
    static std::size_t liveCount();

private:
    ObjectId id_{};
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : id_(object ? object->id() : ObjectId{}) {}  // NOLINT: implicit on purpose

    T* get() const {
        static_assert(std::is_base_of_v<Object, T>);
        return static_cast<T*>(Object::resolve(id_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { id_ = {}; }
    ObjectId id() const { return id_; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }

private:
    ObjectId id_{};
};

}  // namespace vt
