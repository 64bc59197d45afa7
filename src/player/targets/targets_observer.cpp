#include "player/targets/targets_observer.h"

#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene_object.h"
#include "player/targets/interaction_button.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace greyfen {

template <class T>
struct TargetGridEntry {
    engine::Collider* collider;
    /// The first component of kind T of the collider's object when the grid was built, as that component and as a
    /// handle, so that a scan need neither look through the object's components nor cast again.
    engine::Component* component;
    T* target;
    engine::Ref<T> handle;
    /// The box around the collider's shapes, widened by the grid's margin.
    glm::vec2 lower, upper;
};

namespace {

/// The colliders of the default physics world whose objects carry a target of kind T, sorted into square cells.
/// One grid serves every observer of that kind. It is built again on the first scan of each frame and whenever
/// the world has changed since (a step, a collider come or gone), so that it holds every collider that a scan
/// of the world's own could find a T on.
template <class T>
class TargetGrid {
public:
    using Entry = TargetGridEntry<T>;

    /// Whether the grid pays this frame: it costs a pass over the world's colliders, so it serves a kind only
    /// while many observers of it scan, as the last frame's count tells. Either way a scan finds the same.
    static bool Pays(std::int64_t frame) {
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

    /// The world's grid as the world is now.
    static TargetGrid& For(const engine::PhysicsWorld& world, std::int64_t frame) {
        static TargetGrid grid;
        if (grid.version_ != world.Version() || grid.frame_ != frame) grid.Build(world, frame);
        return grid;
    }

    /// Every entry whose box may meet the circle, each once, with its collider at the same place of colliders.
    void Near(glm::vec2 center, float radius, std::vector<engine::Collider*>& colliders,
              std::vector<const Entry*>& entries) {
        colliders.clear();
        entries.clear();
        ++stamp_;
        // Beyond the reach from the circle's centre a box holds nothing that the circle meets.
        const float reachSquared = (radius + kMargin) * (radius + kMargin);
        const auto take = [&](std::uint32_t index) {
            if (seen_[index] == stamp_) return;
            seen_[index] = stamp_;
            const Entry& entry = entries_[index];
            const glm::vec2 gap = center - glm::clamp(center, entry.lower, entry.upper);
            if (glm::dot(gap, gap) > reachSquared) return;
            colliders.push_back(entries_[index].collider);
            entries.push_back(&entries_[index]);
        };
        for (std::uint32_t index : everywhere_) take(index);
        const glm::vec2 reach(radius + kMargin, radius + kMargin);
        const auto cells = CellRange(center - reach, center + reach);
        if (!cells) {
            for (std::uint32_t index = 0; index < entries_.size(); ++index) take(index);
            return;
        }
        const auto [lower, upper] = *cells;
        for (std::int64_t y = lower.y; y <= upper.y; ++y) {
            const std::uint64_t last = Key(upper.x, y);
            auto at = std::lower_bound(cells_.begin(), cells_.end(),
                                       std::pair<std::uint64_t, std::uint32_t>{Key(lower.x, y), 0});
            for (; at != cells_.end() && at->first <= last; ++at) take(at->second);
        }
    }

private:
    /// Scans of one frame from which a grid is kept.
    static constexpr int kShared = 8;
    /// The side of a cell, in world units: about a unit's size, well under a sight circle.
    static constexpr float kCell = 4;
    /// Room around every box, beyond the tolerance of the physics' own tests.
    static constexpr float kMargin = 0.25f;
    /// A box or a circle over more cells than this is searched as a whole instead.
    static constexpr std::int64_t kMostCells = 4096;

    struct Cells {
        glm::i64vec2 lower, upper;
    };

    static std::uint64_t Key(std::int64_t x, std::int64_t y) {
        return (static_cast<std::uint64_t>(y + (std::int64_t{1} << 31)) << 32) |
               static_cast<std::uint32_t>(x + (std::int64_t{1} << 31));
    }

    /// The cells that a box covers, or nothing when it is not finite or covers too many.
    static std::optional<Cells> CellRange(glm::vec2 lower, glm::vec2 upper) {
        constexpr float kFarthest = 1e8f;
        if (!(std::abs(lower.x) < kFarthest && std::abs(lower.y) < kFarthest && std::abs(upper.x) < kFarthest &&
              std::abs(upper.y) < kFarthest))
            return std::nullopt;
        const Cells cells{{static_cast<std::int64_t>(std::floor(lower.x / kCell)),
                           static_cast<std::int64_t>(std::floor(lower.y / kCell))},
                          {static_cast<std::int64_t>(std::floor(upper.x / kCell)),
                           static_cast<std::int64_t>(std::floor(upper.y / kCell))}};
        if ((cells.upper.x - cells.lower.x + 1) * (cells.upper.y - cells.lower.y + 1) > kMostCells) return std::nullopt;
        return cells;
    }

    void Build(const engine::PhysicsWorld& world, std::int64_t frame) {
        version_ = world.Version();
        frame_ = frame;
        entries_.clear();
        cells_.clear();
        everywhere_.clear();
        world.Colliders(bounds_);
        for (const engine::ColliderBounds& bounds : bounds_) {
            engine::SceneObject& object = bounds.collider->Owner();
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                engine::Component& component = object.ComponentAt(i);
                T* target = engine::ComponentAs<T>(&component);
                if (!target || component.Destroying()) continue;
                const auto index = static_cast<std::uint32_t>(entries_.size());
                const glm::vec2 margin(kMargin, kMargin);
                entries_.push_back({bounds.collider, &component, target, engine::Ref<T>(target), bounds.lower - margin,
                                    bounds.upper + margin});
                if (const auto cells = CellRange(bounds.lower - margin, bounds.upper + margin)) {
                    for (std::int64_t y = cells->lower.y; y <= cells->upper.y; ++y)
                        for (std::int64_t x = cells->lower.x; x <= cells->upper.x; ++x)
                            cells_.emplace_back(Key(x, y), index);
                } else {
                    everywhere_.push_back(index);
                }
                break;
            }
        }
        std::sort(cells_.begin(), cells_.end());
        seen_.assign(entries_.size(), 0);
        stamp_ = 0;
    }

    std::uint64_t version_ = 0;
    std::int64_t frame_ = -1;
    std::vector<engine::ColliderBounds> bounds_;
    std::vector<Entry> entries_;
    /// (cell, entry) for every cell that an entry's box touches, by cell.
    std::vector<std::pair<std::uint64_t, std::uint32_t>> cells_;
    /// Entries too large for the cells.
    std::vector<std::uint32_t> everywhere_;
    std::vector<std::uint32_t> seen_;
    std::uint32_t stamp_ = 0;
};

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
        SetCurrentTarget(GetClosestTarget());
        co_await engine::NextFrame();
    }
}

template <class T>
const std::vector<engine::Ref<T>>& TargetsObserver<T>::Scan(float radius, bool checkExistence) {
    targetsInRadius.clear();
    scanned_.clear();
    auto world = engine::PhysicsSystem::WorldFor(Owner());
    if (!world) return targetsInRadius;
    const glm::vec2 center = Owner().Position();
    // Whether a unit counts, in two parts: what the unit says of itself, then whether this observer takes it.
    // Nothing that they read changes during a scan, so the grid's way may ask them in another order. A missing
    // component never counts (every observer refuses it).
    const auto standsFor = [&](engine::Collider* collider, T* component) {
        if (!collider || !component) return false;
        engine::SceneObject& object = collider->Owner();
        if (checkExistence && (collider->Destroying() || object.Destroying())) return false;
        if (&object == &Owner()) return false;
        return component->IsTargeted() || IgnoreNotTargeted();
    };
    const auto accepts = [&](engine::Collider* collider, T* component) {
        return standsFor(collider, component) && IsCorrectTarget(component);
    };
    const auto add = [&](T* component, const engine::Ref<T>* handle) {
        targetsInRadius.push_back(handle ? *handle : engine::Ref<T>(component));
        scanned_.push_back({component, targetsInRadius.back().Id()});
    };
    engine::Engine& engine = engine::Engine::Current();
    const std::int64_t frame = engine.GetTime().frameCount;
    if (world.get() == &engine::PhysicsSystem::Of(engine).DefaultWorld() && TargetGrid<T>::Pays(frame)) {
        // The shared grid gives the few colliders that carry a T near the circle; the world tests those alone,
        // with its own tests and in its own order, so the result is that of a search of the whole world. What a
        // unit says of itself is asked first, and whether this observer takes it only of those the circle meets.
        TargetGrid<T>::For(*world, frame).Near(center, radius, overlapping_, near_);
        nearTargets_.clear();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < near_.size(); ++i) {
            const TargetGridEntry<T>& entry = *near_[i];
            // A component going since the grid was built leaves the object's next one of kind T, if any.
            T* component =
                entry.component->Destroying() ? entry.collider->Owner().template GetComponent<T>() : entry.target;
            if (!standsFor(entry.collider, component)) continue;
            overlapping_[kept] = entry.collider;
            near_[kept] = &entry;
            nearTargets_.push_back(component);
            ++kept;
        }
        overlapping_.resize(kept);
        near_.resize(kept);
        world->OverlapCircleAmong(center, radius, engine::kAllLayers, overlapping_, found_,
                                  [&](std::size_t index) { return IsCorrectTarget(nearTargets_[index]); });
        for (std::size_t index : found_) {
            T* component = nearTargets_[index];
            add(component, component == near_[index]->target ? &near_[index]->handle : nullptr);
        }
        return targetsInRadius;
    }
    world->OverlapCircle(center, radius, engine::kAllLayers, overlapping_);
    for (engine::Collider* collider : overlapping_) {
        T* component = collider ? collider->Owner().template GetComponent<T>() : nullptr;
        if (accepts(collider, component)) add(component, nullptr);
    }
    return targetsInRadius;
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
    const std::vector<engine::Ref<T>>& found = GetTargetsInRadius();
    const glm::vec2 here = Owner().Position();
    T* choice = nullptr;
    float best = std::numeric_limits<float>::infinity();
    // The HUD's button belongs to this client's own character: a copy of another player's never points it at
    // what stands near that player.
    const bool refreshes = EvaluatesHere();
    // An entry that is still the one the scan made, of a live object, is the target that the scan found: the
    // scan's own pointer spares the look-up through the handle.
    const bool scanned = &found == &targetsInRadius && scanned_.size() == found.size();
    for (std::size_t i = 0; i < found.size(); ++i) {
        const engine::HandleId id = found[i].Id();
        T* target =
            scanned && id && scanned_[i].id == id && engine::Object::Find(id) ? scanned_[i].target : found[i].Get();
        if (!target) continue;
        const float distance = glm::distance(here, target->GetPosition());
        if (!choice) {
            if (distance < best) {
                choice = target;
                best = distance;
            }
        } else if (target->Priority() > choice->Priority() || distance < best) {
            if (refreshes) RefreshInteractionButton(target);
            choice = target;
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
