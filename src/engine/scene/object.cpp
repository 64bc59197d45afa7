#include "engine/scene/object.h"

#include <vector>

namespace engine {
namespace {

using handles::Slot;
using handles::table;

// Slot 0 is never handed out, so a zero id is always empty. The storage is never freed: objects that outlive
// the program's other statics still give their slots back.
std::vector<Slot>& Slots() {
    static auto* slots = new std::vector<Slot>(1);
    return *slots;
}

std::vector<std::uint32_t>& FreeSlots() {
    static auto* free = new std::vector<std::uint32_t>;
    return *free;
}

}  // namespace

Object::Object() {
    auto& slots = Slots();
    auto& free = FreeSlots();
    std::uint32_t index;
    if (free.empty()) {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        table = {slots.data(), static_cast<std::uint32_t>(slots.size())};  // the storage may have moved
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

}  // namespace engine
