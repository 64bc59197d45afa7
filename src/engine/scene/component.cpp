/*
 * Implements what components share: enabling, destruction, routines, class indexes and the record
 * of changed drawn components. Destroy only marks, unlists and queues a component, while the
 * destructor removes what is left of it from the scene's list and the change record. In
 * drawing_changes, Tell and Forget collect, Told gives the cleaned list, and Take empties it for
 * the next round. Class indexes live in one table for the whole process, behind a mutex.
 */
#include "engine/scene/component.h"

#include "engine/scene/drawing_changes.h"

#include "engine/scene/engine.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {
namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates the name with malloc, hence free as the deleter. If it fails, the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? name.get() : type.name();
}

}  // namespace

Component::~Component() {
    if (listed_ && owner_) owner_->GetScene().Unlist(*this);
    if (kinds_ & kDrawnKind) drawing_changes::Forget(*this);
}

namespace drawing_changes {
namespace {

/// Told as they come, cheaply, since moving objects tell of their drawn components every frame; the components
/// that went since the last taking are struck out when the list is read.
struct Changes {
    std::vector<const Component*> told;
    std::unordered_set<const Component*> gone;
    bool overflowed = false;
};
/// Without a drawing that takes them, changes stop being kept past this many.
constexpr std::size_t kMostTold = std::size_t{1} << 18;

/// Never destroyed: components that outlive the others at exit still leave it.
Changes& Changed() {
    static auto* changes = new Changes;
    return *changes;
}

}  // namespace

void Tell(const Component& component) {
    if (!(component.Kinds() & Component::kDrawnKind)) return;
    Changes& changes = Changed();
    // A full list is dropped whole, so Told is then incomplete. Overflowed stays true until Take,
    // and a reader must check it before relying on the list.
    if (changes.told.size() >= kMostTold) {
        changes.told.clear();
        changes.gone.clear();
        changes.overflowed = true;
    }
    changes.told.push_back(&component);
}

std::span<const Component* const> Told() {
    Changes& changes = Changed();
    if (!changes.gone.empty()) {
        // One pass strikes out all the gone components, instead of a search of the list at each
        // destruction. Duplicates stay: a component told twice appears twice.
        std::erase_if(changes.told, [&](const Component* told) { return changes.gone.contains(told); });
        changes.gone.clear();
    }
    // The span views the list itself, so a later Tell or Take can invalidate it.
    return changes.told;
}

bool Overflowed() { return Changed().overflowed; }

void Take() {
    Changes& changes = Changed();
    changes.told.clear();
    changes.gone.clear();
    changes.overflowed = false;
}

void Forget(const Component& component) {
    Changes& changes = Changed();
    // With nothing told there is nothing to strike out, and gone need not grow.
    if (changes.told.empty()) return;
    if (changes.gone.size() >= kMostTold) {
        changes.told.clear();
        changes.gone.clear();
        changes.overflowed = true;
        return;
    }
    changes.gone.insert(&component);
}

}  // namespace drawing_changes

namespace {

struct ClassIndexes {
    std::mutex guard;
    std::unordered_map<std::type_index, std::uint32_t> indexes;
    std::vector<const std::type_info*> classes{nullptr};  ///< by index; 0 stands for "not given yet"
};

ClassIndexes& Indexes() {
    static ClassIndexes indexes;
    return indexes;
}

}  // namespace

std::uint32_t Component::ClassIndexOf(const std::type_info& type) {
    ClassIndexes& all = Indexes();
    const std::lock_guard lock(all.guard);
    // The next index is the table's size. The null entry at the front makes the first class 1; a
    // known class keeps its index. One lock covers the map and the vector, so both always agree.
    const auto [at, fresh] = all.indexes.try_emplace(type, static_cast<std::uint32_t>(all.classes.size()));
    if (fresh) all.classes.push_back(&type);
    return at->second;
}

// Tells whether the index belongs to the object's exact class: one that still carries its base
// class's index gives false. ClassIndex is read before locking because the mutex is not recursive
// and ClassIndexOf takes it too.
bool Component::OfItsClass() const {
    const std::uint32_t index = ClassIndex();
    ClassIndexes& all = Indexes();
    const std::lock_guard lock(all.guard);
    return index < all.classes.size() && *all.classes[index] == typeid(*this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The flag changes before Lifecycle is told, so ActiveAndEnabled already gives the new state
    // there.
    enabled_ = enabled;
    if (owner_) Lifecycle::EnabledChanged(*this);
}

bool Component::ActiveAndEnabled() const {
    return enabled_ && created_ && !destroying_ && owner_ && owner_->ActiveInHierarchy();
}

void Component::Destroy() {
    if (destroying_) return;
    // Set first, so that a repeated Destroy returns at once and ActiveAndEnabled is false from
    // here on, though the object lives until the engine handles its queue.
    destroying_ = true;
    if (listed_) owner_->GetScene().Unlist(*this);
    Engine::Current().QueueDestroy(*this);
}

std::string Component::LogName() const {
    return (owner_ ? owner_->Path() : std::string("(detached)")) + " (" + TypeName(typeid(*this)) + ")";
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // Needs an owner active in the hierarchy, but does not look at the component's own enabled
    // flag. A refusal returns an empty handle.
    if (!owner_ || !owner_->ActiveInHierarchy() || destroying_) {
        Log::Warning("{}: a routine cannot start while the object is hidden", LogName());
        return {};
    }
    return Engine::Current().GetScheduler().Start(std::move(routine), Id(), true, LogName());
}

RoutineHandle Component::StartTask(Task<> task) {
    // Unlike a routine, a task also starts on a hidden or detached component; only one being
    // destroyed is refused, without a warning.
    if (destroying_) return {};
    return Engine::Current().GetScheduler().Start(std::move(task), Id(), false, LogName());
}

void Component::StopRoutine(RoutineHandle routine) { Engine::Current().GetScheduler().Stop(routine); }

void Component::StopAllRoutines() { Engine::Current().GetScheduler().StopOwnedBy(Id(), false); }

}  // namespace engine
