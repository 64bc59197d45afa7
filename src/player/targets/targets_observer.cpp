#include "player/targets/targets_observer.h"

#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_set.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/attachments.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "player/targets/interaction_button.h"
#include "world/targets/faction_changes.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <type_traits>

namespace greyfen {

namespace {

/// The kind's set of colliders serves a kind of target only while many observers of it scan, as the last frame's
/// count tells: below that, each scan searches the world by itself. Either way a scan finds the same.
template <class T>
bool SharedPays(std::int64_t frame) {
    /// Scans of one frame from which the set is used.
    constexpr int kShared = 8;
    static std::int64_t counted = -1;
    static int now = 0;
    static int last = 0;
    if (frame != counted) {
        last = frame == counted + 1 ? now : 0;
        now = 0;
        counted = frame;
    }
    ++now;
    return last >= kShared;
}

/// What each collider of the kind's set carries of kind T: the first such component of its object,
/// kept by the collider's slot so that a scan need neither look through the object's components nor cast again
/// for a unit that it met before. An entry holds while its collider is the same and its object has gained no
/// component: while no component was attached anywhere since it was made, or else while the object's number of
/// components and its last one are the same (a component comes at the end). A target of an entry counts while
/// it lives and is not going; else the entry is made again. Components are kept by handle, so none freed since
/// is ever read.
template <class T>
class KindTable {
public:
    struct Found {
        T* target = nullptr;
        engine::Ref<T> handle;
        engine::Component* component = nullptr;  ///< the target as a component
        /// Whether another component of kind T followed it on the object, which may take its place when it goes.
        bool several = false;
    };

    static KindTable& Shared() {
        static KindTable table;
        return table;
    }

    /// slot: the collider's in the kind's ColliderSet; attachments: ComponentAttachments() now.
    Found Of(const engine::Collider& collider, std::uint32_t slot, std::uint64_t attachments) {
        if (slot >= entries_.size()) entries_.resize(slot + 1);
        Entry& entry = entries_[slot];
        if (entry.collider == collider.CreationIndex() && Unchanged(entry, collider, attachments)) {
            if (!entry.handle.Id()) return {};
            if (engine::Object* live = engine::Object::Find(entry.handle.Id()))
                if (auto* component = static_cast<engine::Component*>(live); !component->Destroying())
                    return {entry.target, entry.handle, component, entry.several};
        }
        const engine::SceneObject& object = collider.Owner();
        const std::size_t count = object.ComponentCount();
        entry = {collider.CreationIndex(), attachments, count, LastOf(object), nullptr, {}, false};
        const auto carries = [&](std::size_t i) {
            engine::Component& component = object.ComponentAt(i);
            return engine::ComponentAs<T>(&component) && !component.Destroying();
        };
        for (std::size_t i = 0; i < count; ++i) {
            if (!carries(i)) continue;
            engine::Component& component = object.ComponentAt(i);
            entry.target = engine::ComponentAs<T>(&component);
            entry.handle = engine::Ref<T>(entry.target);
            for (std::size_t later = i + 1; later < count && !entry.several; ++later) entry.several = carries(later);
            return {entry.target, entry.handle, &component, entry.several};
        }
        return {};
    }

private:
    struct Entry {
        std::uint64_t collider = 0;  ///< its CreationIndex; 0 before the slot is first used
        std::uint64_t attachments = 0;
        std::size_t count = 0;
        engine::HandleId last;
        T* target = nullptr;
        engine::Ref<T> handle;
        bool several = false;
    };

    static engine::HandleId LastOf(const engine::SceneObject& object) {
        const std::size_t count = object.ComponentCount();
        return count ? object.ComponentAt(count - 1).Id() : engine::HandleId{};
    }

    /// Whether the entry's object has gained no component since the entry was made; notes the attachments seen.
    static bool Unchanged(Entry& entry, const engine::Collider& collider, std::uint64_t attachments) {
        if (entry.attachments == attachments) return true;
        const engine::SceneObject& object = collider.Owner();
        if (object.ComponentCount() != entry.count || LastOf(object) != entry.last) return false;
        entry.attachments = attachments;
        return true;
    }

    std::vector<Entry> entries_;
};

/// The colliders that carry a component of kind T in the scene's default world, for the scans of that kind, with
/// what each carried as the table found it when they were chosen. They are chosen again when the world changed or
/// a component was attached anywhere. Until then a member's chosen component, while it lives and is not going, is
/// still the first of its kind on its object: the components before it that were not of the kind or were going
/// are still so.
template <class T>
class KindSet {
public:
    static KindSet& Shared() {
        static KindSet set;
        return set;
    }

    /// Chooses the members again when the world or the attachments changed since.
    void Refresh(const engine::PhysicsWorld& world, KindTable<T>& table, std::uint64_t attachments) {
        if (set_.Holds(world, attachments)) return;
        carried_.clear();
        owners_.clear();
        tagged_ = false;
        set_.Refresh(world, attachments, [&](engine::Collider& collider, std::uint32_t slot) {
            auto found = table.Of(collider, slot, attachments);
            if (!found.target) return false;
            carried_.push_back(std::move(found));
            owners_.push_back(&collider.Owner());
            return true;
        });
    }

    const engine::ColliderSet& Set() const { return set_; }
    /// What the member carries of kind T now: its chosen component unless that is going.
    typename KindTable<T>::Found Carried(std::size_t member, KindTable<T>& table, std::uint64_t attachments) const {
        const auto& chosen = carried_[member];
        if (engine::Object::Find(chosen.handle.Id()) && !chosen.component->Destroying()) return chosen;
        return table.Of(*set_.Member(member), set_.SlotOf(member), attachments);
    }

    /// The member's object (a component's object is its own for life).
    engine::SceneObject& OwnerOf(std::size_t member) const { return *owners_[member]; }

    /// The set's tags that the observer seeks, for a search by ForEachMetNearest after this Refresh. Each member
    /// of a set of enemy targets is tagged by the faction of what it carries (a bit for each of the first factions
    /// met, one more for the rest), none when it carries nothing, every tag when another target of its object may
    /// take its place in the frame; tagged again at each frame, after a choice and after any faction changed. The
    /// observer seeks every tag but those of the factions that it refuses whole.
    std::uint64_t SoughtBy(TargetsObserver<T>& observer, KindTable<T>& table, std::uint64_t attachments,
                           std::int64_t frame) {
        if constexpr (!std::is_same_v<T, IEnemyTarget>) {
            return engine::ColliderSet::kEveryTag;
        } else {
            TagByFaction(table, attachments, frame);
            std::uint64_t sought = kOtherFactions;
            for (std::size_t i = 0; i < factions_.size(); ++i) {
                // A faction gone since is sought: whoever held it holds another now.
                const auto faction = factions_[i].held.lock();
                if ((factions_[i].met && !faction) || !observer.RefusesEveryOf(faction.get()))
                    sought |= std::uint64_t{1} << i;
            }
            return sought;
        }
    }

private:
    /// The tag of the factions past the first 63 met.
    static constexpr std::uint64_t kOtherFactions = std::uint64_t{1} << 63;

    void TagByFaction(KindTable<T>& table, std::uint64_t attachments, std::int64_t frame) {
        const std::uint64_t changes = FactionChanges();
        if (tagged_ && taggedFrame_ == frame && taggedChanges_ == changes) return;
        factions_.clear();
        set_.Tag([&](std::size_t member) -> std::uint64_t {
            const auto carried = Carried(member, table, attachments);
            if (!carried.target) return 0;  // taken by no observer
            if (carried.several) return engine::ColliderSet::kEveryTag;
            const auto& faction = carried.target->Fraction();
            for (std::size_t i = 0; i < factions_.size(); ++i)
                if (factions_[i].met == faction.get()) return std::uint64_t{1} << i;
            if (factions_.size() == 63) return kOtherFactions;
            factions_.push_back({faction.get(), faction});
            return std::uint64_t{1} << (factions_.size() - 1);
        });
        tagged_ = true;
        taggedFrame_ = frame;
        taggedChanges_ = changes;
    }

    engine::ColliderSet set_;
    std::vector<typename KindTable<T>::Found> carried_;
    std::vector<engine::SceneObject*> owners_;
    /// The factions of the tags, by bit (nullptr for none), and when the members were tagged.
    struct Tagged {
        const Fraction* met;
        std::weak_ptr<const Fraction> held;
    };
    std::vector<Tagged> factions_;
    bool tagged_ = false;
    std::int64_t taggedFrame_ = 0;
    std::uint64_t taggedChanges_ = 0;
};

/// The kind's set, chosen again where the world or the components changed, when the scans of kind T in that world
/// search it (the default world's, while many scan: see SharedPays); else nullptr.
template <class T>
KindSet<T>* SharedSetFor(const engine::PhysicsWorld& world, std::uint64_t attachments) {
    engine::Engine& engine = engine::Engine::Current();
    if (&world != &engine::PhysicsSystem::Of(engine).DefaultWorld() || !SharedPays<T>(engine.GetTime().frameCount))
        return nullptr;
    KindSet<T>& kind = KindSet<T>::Shared();
    kind.Refresh(world, KindTable<T>::Shared(), attachments);
    return &kind;
}

/// Whether the observer takes what a member of the kind's set carries: the tests of a scan in the order that spares
/// the most reading. Most units that a circle meets are refused by what their own component says or by the
/// observer's judgement of it, so whether the collider or its object is going (two more objects to read) is asked
/// last. Nothing that they read changes during a scan.
template <class T>
bool Takes(TargetsObserver<T>& observer, const KindSet<T>& kind, std::size_t member,
           const typename KindTable<T>::Found& carried, bool checkExistence) {
    if (!carried.target || !(carried.target->IsTargeted() || observer.IgnoreNotTargeted()) ||
        !observer.IsCorrectTarget(carried.target))
        return false;
    return !checkExistence || (!kind.Set().Member(member)->Destroying() && !kind.OwnerOf(member).Destroying());
}

}  // namespace

template <class T>
void TargetsObserver<T>::Describe(engine::Schema<TargetsObserver<T>>& schema) {
    schema.Optional("DefaultRadius", &TargetsObserver::defaultRadius_);
    schema.Optional("Tag", &TargetsObserver::tag_);
    schema.Optional("networkView", &TargetsObserver::networkView);
}

template <class T>
TargetsObserver<T>::~TargetsObserver() = default;

template <class T>
std::vector<typename TargetsObserver<T>::Scanned>& TargetsObserver<T>::LatestScan() {
    thread_local std::vector<Scanned> scanned;
    return scanned;
}

template <class T>
void TargetsObserver<T>::SetCurrentTarget(ITarget* value) {
    if (_currentTarget.Get() == value) return;
    previousTarget = _currentTarget;
    _currentTarget = value;
    OnCurrentTargetChanged.Raise(value);
}

template <class T>
bool TargetsObserver<T>::EvaluatesHere() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || !rooms->IsConnected()) return true;
    const engine::NetworkView* view = networkView.Get();
    return !view || view->IsMine();
}

template <class T>
void TargetsObserver<T>::Start() {
    StartRoutine(GetClosestTargetRoutine());
}

template <class T>
engine::Routine TargetsObserver<T>::GetClosestTargetRoutine() {
    while (true) {
        if (!EvaluatesHere()) co_await engine::NextFrame();
        SetCurrentTarget(ChooseTarget());
        co_await engine::NextFrame();
    }
}

template <class T>
T* TargetsObserver<T>::CountedOn(engine::Collider* collider, bool checkExistence) {
    // What the unit says of itself, then whether this observer takes it. A missing component never counts (every
    // observer refuses it).
    T* component = collider ? collider->Owner().template GetComponent<T>() : nullptr;
    if (!component) return nullptr;
    engine::SceneObject& object = collider->Owner();
    if (checkExistence && (collider->Destroying() || object.Destroying())) return nullptr;
    if (&object == &Owner()) return nullptr;
    if (!(component->IsTargeted() || IgnoreNotTargeted()) || !IsCorrectTarget(component)) return nullptr;
    return component;
}

template <class T>
const std::vector<engine::Ref<T>>& TargetsObserver<T>::Scan(float radius, bool checkExistence) {
    targetsInRadius.clear();
    std::vector<Scanned>& scanned = LatestScan();
    scanned.clear();
    auto world = engine::PhysicsSystem::WorldFor(Owner());
    if (!world) return targetsInRadius;
    const glm::vec2 center = Owner().Position();
    const auto add = [&](T* component, const engine::Ref<T>* handle) {
        targetsInRadius.push_back(handle ? *handle : engine::Ref<T>(component));
        scanned.push_back({component, targetsInRadius.back().Id()});
    };
    const std::uint64_t attachments = engine::ComponentAttachments();
    if (KindSet<T>* kind = SharedSetFor<T>(*world, attachments)) {
        // The kind's set holds the colliders that carry a T; it tests those near the circle with the world's own
        // tests and in its own order, so the result is that of a search of the whole world. What each unit that
        // the circle meets carries is read again (a component may have gone since the choice), and only those are
        // judged.
        KindTable<T>& table = KindTable<T>::Shared();
        const engine::ColliderSet& set = kind->Set();
        // What each kept member carries, by member: one list for every scan of the kind, as no scan runs
        // within another.
        static std::vector<typename KindTable<T>::Found> kept;
        kept.resize(set.Size());
        static std::vector<std::size_t> found;
        set.OverlapCircle(*world, center, radius, engine::kAllLayers, found, [&](std::size_t member) {
            if (&kind->OwnerOf(member) == &Owner()) return false;
            const auto carried = kind->Carried(member, table, attachments);
            if (!Takes(*this, *kind, member, carried, checkExistence)) return false;
            kept[member] = carried;
            return true;
        });
        for (std::size_t member : found) add(kept[member].target, &kept[member].handle);
        return targetsInRadius;
    }
    world->OverlapCircle(center, radius, engine::kAllLayers, overlapping_);
    for (engine::Collider* collider : overlapping_)
        if (T* component = CountedOn(collider, checkExistence)) add(component, nullptr);
    return targetsInRadius;
}

template <class T>
T* TargetsObserver<T>::NearestInRadius(float radius, bool checkExistence) {
    auto world = engine::PhysicsSystem::WorldFor(Owner());
    if (!world) return nullptr;
    const glm::vec2 center = Owner().Position();
    T* choice = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const std::uint64_t attachments = engine::ComponentAttachments();
    if (KindSet<T>* kind = SharedSetFor<T>(*world, attachments)) {
        // The members that the circle meets come in no order: of those equally near, the scan would list first the
        // one nearer by the set's distance, then the older collider.
        KindTable<T>& table = KindTable<T>::Shared();
        const engine::ColliderSet& set = kind->Set();
        float chosenMet = 0;
        std::size_t chosen = 0;
        const auto listedBefore = [&](std::size_t member, float met) {
            if (met != chosenMet) return met < chosenMet;
            return set.Member(member)->CreationIndex() < set.Member(chosen)->CreationIndex();
        };
        // Nearest first: once no unit farther than the choice could replace it, the rest of the circle is left;
        // where only units of factions that the observer refuses stand is passed over.
        const std::uint64_t sought =
            kind->SoughtBy(*this, table, attachments, engine::Engine::Current().GetTime().frameCount);
        const auto consider = [&](std::size_t member, float met) {
            const engine::SceneObject& object = kind->OwnerOf(member);
            if (&object == &Owner()) return best;
            // Only a unit that would replace the choice is looked at and judged. A unit, as the training dummy,
            // stands where its object stands, and a member's object is there as long as the set holds (its
            // collider would go with it).
            const float distance = glm::distance(center, object.Position());
            if (!(distance < best) && !(choice && distance == best && listedBefore(member, met))) return best;
            const auto carried = kind->Carried(member, table, attachments);
            if (!Takes(*this, *kind, member, carried, checkExistence)) return best;
            choice = carried.target;
            best = distance;
            chosenMet = met;
            chosen = member;
            return best;
        };
        set.ForEachMetNearest(*world, center, radius, engine::kAllLayers, consider, sought);
        return choice;
    }
    world->OverlapCircle(center, radius, engine::kAllLayers, overlapping_);
    for (engine::Collider* collider : overlapping_) {
        T* component = CountedOn(collider, checkExistence);
        if (!component) continue;
        if (const float distance = glm::distance(center, component->GetPosition()); distance < best) {
            choice = component;
            best = distance;
        }
    }
    return choice;
}

template <class T>
const std::vector<engine::Ref<T>>& TargetsObserver<T>::GetTargetsInRadius() {
    if (Destroying() || Owner().Destroying()) {
        static const std::vector<engine::Ref<T>> none;
        return none;
    }
    return Scan(DefaultRadius() * (isAlreadyAmplified ? 5.0f : 1.0f), true);
}

template <class T>
T* TargetsObserver<T>::GetClosestTarget() {
    // Every scan fills this anew: when it holds entries after the call below, a scan ran within it.
    const std::vector<Scanned>& scanned = LatestScan();
    LatestScan().clear();
    const std::vector<engine::Ref<T>>& found = GetTargetsInRadius();
    const glm::vec2 here = Owner().Position();
    T* choice = nullptr;
    int choicePriority = 0;
    float best = std::numeric_limits<float>::infinity();
    // The HUD's button belongs to this client's own character: a copy of another player's never points it at
    // what stands near that player.
    const bool refreshes = EvaluatesHere();
    // An entry that is still the one that a scan of this call made is the target that the scan found alive: nothing
    // is freed before the frame ends, so the scan's own pointer spares the look-up through the handle. The list
    // is shared: what the loop calls may scan again, so each entry is checked where it is read.
    const bool fromScan = &found == &targetsInRadius && scanned.size() == found.size();
    for (std::size_t i = 0; i < found.size(); ++i) {
        const engine::HandleId id = found[i].Id();
        T* target = fromScan && id && i < scanned.size() && scanned[i].id == id ? scanned[i].target : found[i].Get();
        if (!target) continue;
        const float distance = glm::distance(here, target->GetPosition());
        if (!choice) {
            if (distance < best) {
                choice = target;
                choicePriority = target->Priority();
                best = distance;
            }
        } else if (const int priority = target->Priority(); priority > choicePriority || distance < best) {
            if (refreshes) RefreshInteractionButton(target);
            choice = target;
            choicePriority = priority;
            best = distance;
        }
    }
    return choice;
}

template <class T>
void TargetsObserver<T>::StartRadiusRoutine() {
    if (isAlreadyAmplified) return;
    StartRoutine(Amplify());
}

template <class T>
engine::Routine TargetsObserver<T>::Amplify() {
    isAlreadyAmplified = true;
    co_await engine::Seconds(6);
    isAlreadyAmplified = false;
}

template class TargetsObserver<ITarget>;
template class TargetsObserver<IEnemyTarget>;
template class TargetsObserver<IInteractable>;

}  // namespace greyfen
