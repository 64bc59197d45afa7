#pragma once

#include <cstdint>
#include <type_traits>

namespace engine {

/// Identity of a live object: a slot and the version of that slot when the object took it.
struct HandleId {
    std::uint32_t index = 0;
    std::uint32_t version = 0;  ///< 0 names nothing

    explicit operator bool() const { return version != 0; }
    friend bool operator==(HandleId, HandleId) = default;
};

/// Base of everything that a Ref can point at: scene objects, components, scenes and shared game objects.
/// Its slot is versioned, so a Ref to it reads as empty once it is gone, even when the memory is reused.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId Id() const { return id_; }

    /// The live object of an id, or nullptr once it has been destroyed.
    static Object* Find(HandleId id);

private:
    HandleId id_;
};

namespace handles {

struct Slot {
    Object* object = nullptr;
    std::uint32_t version = 1;
};

/// The slots as every look-up reads them; constant-initialised, so it reads as empty before the first object and
/// a look-up needs no guard of its own. Only objects coming and going write it.
struct SlotTable {
    const Slot* slots = nullptr;
    std::uint32_t size = 0;
};
inline constinit SlotTable table;

}  // namespace handles

// Behind every Ref's Get: inline, for it is asked many times an object a frame.
inline Object* Object::Find(HandleId id) {
    if (!id || id.index >= handles::table.size) return nullptr;
    const handles::Slot& slot = handles::table.slots[id.index];
    return slot.version == id.version ? slot.object : nullptr;
}

/// A versioned weak handle. It never keeps its target alive and reads as empty once the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        const Object* base = target ? Base(target) : nullptr;
        if (base) id_ = base->Id();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        Object* object = Object::Find(id_);
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(object);
        } else {
            return dynamic_cast<T*>(object);  // an interface that objects implement
        }
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    /// The same target seen as a derived type, or an empty Ref when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    HandleId Id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    static const Object* Base(const T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }

    HandleId id_;
};

}  // namespace engine
