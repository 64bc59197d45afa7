/*
 * Connects a unit to the registry of live units and keeps its faction the same on every client.
 * The container hands over the registry, Start asks to join it and OnDestroy asks to leave. Both
 * requests go through one method, which edits the registry directly or sends a buffered call
 * carrying the unit's view id. The receiving handlers turn that id back into a unit and edit their
 * own registry. A faction change follows the same two routes, but travels as a name.
 */
#include "world/units/entity.h"

#include "core/saves/faction_helper.h"
#include "core/state_machine/state_machine.h"
#include "engine/animation/animator.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "quests/fractions/fraction.h"
#include "world/targets/faction_changes.h"
#include "world/units/scene_units.h"

namespace greyfen {
namespace {

bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

bool Connected() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->IsConnected();
}

/// The unit of the view with that id in any loaded scene, or nullptr.
Entity* UnitOfView(int viewId) {
    engine::RoomService* rooms = engine::RoomService::Find();
    engine::NetworkView* view = rooms ? rooms->FindView(viewId) : nullptr;
    return view ? view->Owner().GetComponent<Entity>() : nullptr;
}

}  // namespace

void Entity::Describe(engine::Schema<Entity>& schema) {
    schema.Optional("doll", &Entity::doll);
    schema.Optional("rigidbody2D", &Entity::rigidbody2D);
    schema.Optional("animator", &Entity::animator);
    schema.Optional("stateMachine", &Entity::_stateMachine);
    schema.Optional("EntityName", &Entity::EntityName);
    schema.Optional("IsNoticeBoard", &Entity::IsNoticeBoard);
    schema.Optional("IsSpawnedLocally", &Entity::IsSpawnedLocally);
    schema.Optional("fraction", &Entity::fraction);
    schema.Remote("AddUnit", &Entity::AddUnit);
    schema.Remote("RemoveUnit", &Entity::RemoveUnit);
    schema.Remote("InitFaction", &Entity::InitFaction);
}

Entity::~Entity() = default;

glm::vec2 Entity::GetPosition() const { return Owner().Position(); }

void Entity::Init(SceneUnits* units) { units_ = units; }

SceneUnits* Entity::Units() const { return units_.Get(); }

void Entity::SetUnits(SceneUnits* units) { units_ = units; }

engine::NetworkView* Entity::View() const { return Owner().GetComponent<engine::NetworkView>(); }

// Without a registry in the container units_ stays as it was, and while it is empty local
// registration and the handlers do nothing.
void Entity::Inject(engine::Container& container) {
    if (auto* units = container.TryResolve<SceneUnits>()) Init(units);
}

void Entity::Start() { SceneUnitSubscriber(false); }

void Entity::OnDestroy() { SceneUnitSubscriber(true); }

void Entity::SceneUnitSubscriber(bool RemoveMode) {
    engine::NetworkView* view = View();
    // One of the three is enough for the local route: a unit without a view has no id to send, and
    // one spawned locally is registered by each client for itself.
    if (!InRoom() || IsSpawnedLocally || !view) {
        SceneUnits* units = Units();
        if (!units) return;
        if (RemoveMode)
            units->RemoveUnit(this);
        else
            units->AddUnit(this);
        return;
    }
    const int viewId = static_cast<int>(view->ViewId());
    // The id is sent because a pointer means nothing on another client.
    view->Call(RemoveMode ? "RemoveUnit" : "AddUnit", engine::protocol::CallTarget::allBuffered, viewId);
}

void Entity::AddUnit(int viewId) {
    Entity* unit = UnitOfView(viewId);
    // The registry is this copy's own while the unit comes from the id. A repeated call does no
    // harm, since SceneUnits ignores a unit that is already listed.
    if (unit && Units()) Units()->AddUnit(unit);
}

void Entity::RemoveUnit(int viewId) {
    Entity* unit = UnitOfView(viewId);
    if (unit && Units()) Units()->RemoveUnit(unit);
}

void Entity::SetFraction(std::shared_ptr<const ::greyfen::Fraction> value) {
    engine::NetworkView* view = View();
    // This branch does not write the field itself; InitFaction does when the call is delivered.
    if (Connected() && InRoom() && view) {
        view->Call("InitFaction", engine::protocol::CallTarget::allBuffered,
                   value ? value->fractionName : std::string());
        return;
    }
    fraction = std::move(value);
    // Counted after the faction is stored, so code that notices the new count reads the new
    // faction.
    ++FactionChanges();
}

void Entity::InitFaction(const std::string& name) {
    fraction = FactionHelper::GetFractionByName(name);
    ++FactionChanges();
}

}  // namespace greyfen
