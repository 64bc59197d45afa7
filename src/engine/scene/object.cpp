#include "engine/scene/object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t version = 1;
};

// Slot 0 is never handed out, so a zero id is always empty.
std::vector<Slot>& Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}

std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (free.empty()) {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = free.back();
        free.pop_back();
    }
    slots[index].object = this;
    id_ = {index, slots[index].version};
}

Object::~Object() {
    Slot& slot = Slots()[id_.index];
    slot.object = nullptr;
    if (++slot.version == 0) slot.version = 1;  // skip the empty version on wrap-around
    FreeSlots().push_back(id_.index);
}

Object* Object::Find(HandleId id) {
    if (!id) return nullptr;
    const auto& slots = Slots();
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.version == id.version ? slot.object : nullptr;
}

}  // namespace engine
