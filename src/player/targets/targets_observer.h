#pragma once

#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "world/targets/i_enemy_target.h"
#include "world/targets/i_interactable.h"
#include "world/targets/i_target.h"

#include <string>
#include <vector>

namespace engine {
class Collider;
class NetworkView;
}  // namespace engine

namespace greyfen {

/// Finds the targets of one kind (T is ITarget or an interface derived from it) around its object, chooses
/// one of them by priority and distance, and announces each change of the current target.
///
/// The choice rule: higher priority, or strictly nearer. A nearer entry replaces the choice even when its
/// priority is lower, so the result follows the scan order; an entry of equal priority and distance never
/// replaces an earlier one. Every replacement after the first entry refreshes the interaction button, where the
/// observer's unit is driven (offline, or the owner's copy).
template <class T>
class TargetsObserver : public engine::Component {
public:
    static void Describe(engine::Schema<TargetsObserver<T>>& schema);
    ~TargetsObserver() override;

    /// Raised with the new current target after every change.
    engine::Event<ITarget*> OnCurrentTargetChanged;

    virtual float DefaultRadius() const { return defaultRadius_; }
    virtual void SetDefaultRadius(float value) { defaultRadius_ = value; }
    virtual std::string Tag() const { return tag_; }

    ITarget* CurrentTarget() const { return _currentTarget.Get(); }
    /// Nothing when value is the current target; else remembers the current one as previousTarget, takes
    /// value and raises OnCurrentTargetChanged.
    void SetCurrentTarget(ITarget* value);
    ITarget* PreviousTarget() const { return previousTarget.Get(); }

    /// A fresh scan of the circle around the observer; returns the reused result list.
    virtual const std::vector<engine::Ref<T>>& GetTargetsInRadius();
    /// Scans and chooses (see the class comment); does not set CurrentTarget.
    T* GetClosestTarget();
    /// What the observer's own search takes as its current target each frame: GetClosestTarget's choice, which an
    /// observer may find in a shorter way.
    virtual T* ChooseTarget() { return GetClosestTarget(); }
    /// For 6 s base scans search five times the default radius; a request meanwhile is dropped.
    void StartRadiusRoutine();
    bool IsAmplified() const { return isAlreadyAmplified; }

    /// Whether a found component counts as a target of this observer.
    virtual bool IsCorrectTarget(T* comparer) = 0;
    /// Whether targets whose IsTargeted is false still count.
    virtual bool IgnoreNotTargeted() const = 0;
    /// Whether IsCorrectTarget, as it stands for the search under way, refuses every unit of that faction (nullptr:
    /// of none), so that a search for the nearest may pass over where only such units stand. Asked only of
    /// observers of enemy targets; none refuses a whole faction unless it says so.
    virtual bool RefusesEveryOf(const Fraction* /*faction*/) { return false; }

    /// The network view of the owning unit; decides ownership in a room.
    engine::Ref<engine::NetworkView> networkView;

protected:
    TargetsObserver() = default;

    void Start() override;
    /// Whether this client evaluates this frame: offline, or the owner's copy.
    bool EvaluatesHere() const;
    /// Scans the circle of that radius into targetsInRadius, skipping the observer's own object.
    const std::vector<engine::Ref<T>>& Scan(float radius, bool checkExistence);
    /// GetClosestTarget's choice over the scan of that radius, for an observer whose targets all have one priority
    /// and are nothing to interact with (so that the choice refreshes no button): the nearest that the scan would
    /// list, the first listed of those as near. Only the units that would replace the choice so far are judged,
    /// and nothing is listed or put in order.
    T* NearestInRadius(float radius, bool checkExistence);

    bool isAlreadyAmplified = false;
    std::vector<engine::Ref<T>> targetsInRadius;
    engine::Ref<ITarget> _currentTarget;
    engine::Ref<ITarget> previousTarget;

private:
    /// An entry of the last scan as the scan found it, so that the choice need not look its handle up again.
    struct Scanned {
        T* target;
        engine::HandleId id;
    };

    /// The component of kind T on the collider's object when the scan counts it (see Scan), else nullptr.
    T* CountedOn(engine::Collider* collider, bool checkExistence);

    engine::Routine GetClosestTargetRoutine();
    engine::Routine Amplify();

    /// The entries of the latest scan of any observer of kind T, for the choice that follows it: one list for
    /// all of them, as a scan's work lists are (no scan runs within another), so that the scans of a frame
    /// write into the same few lines rather than each into its own.
    static std::vector<Scanned>& LatestScan();

    float defaultRadius_ = 3;
    std::string tag_;
    // The list of the last search of the whole world, kept so that each frame's scan reuses it.
    std::vector<engine::Collider*> overlapping_;
};

extern template class TargetsObserver<ITarget>;
extern template class TargetsObserver<IEnemyTarget>;
extern template class TargetsObserver<IInteractable>;

}  // namespace greyfen
