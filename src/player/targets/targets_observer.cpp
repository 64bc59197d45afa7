#include "player/targets/targets_observer.h"

#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene_object.h"
#include "player/targets/interaction_button.h"

#include <glm/geometric.hpp>

#include <limits>

namespace greyfen {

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
    auto world = engine::PhysicsSystem::WorldFor(Owner());
    if (!world) return targetsInRadius;
    world->OverlapCircle(Owner().Position(), radius, engine::kAllLayers, overlapping_);
    for (engine::Collider* collider : overlapping_) {
        if (!collider) continue;
        engine::SceneObject& object = collider->Owner();
        if (checkExistence && (collider->Destroying() || object.Destroying())) continue;
        if (&object == &Owner()) continue;
        T* component = object.template GetComponent<T>();
        if (!component && checkExistence) continue;
        if (!IsCorrectTarget(component)) continue;
        if (!component->IsTargeted() && !IgnoreNotTargeted()) continue;
        targetsInRadius.emplace_back(component);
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
    for (const engine::Ref<T>& entry : found) {
        T* target = entry.Get();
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
