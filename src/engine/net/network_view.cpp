/*
 * Ties a scene object to the room service and delivers remote calls to its components. With a
 * service present, control, ownership changes and calls are handed to it; without one, the view
 * counts as controlled locally and calls run directly through Dispatch. Dispatch looks up the
 * method in each component's schema, so a component takes part only by declaring the call there.
 */
#include "engine/net/network_view.h"

#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"

namespace engine {
namespace {

// Accepts ids from 1 up to, but not including, kViewBlock; zero and negative ids are refused.
void ReadSceneViewId(const nlohmann::json& value, std::int64_t& field, FieldReader& reader) {
    if (!value.is_number_integer()) reader.Fail("expected a whole number");
    const auto id = value.get<std::int64_t>();
    if (id < 1 || id >= protocol::kViewBlock)
        reader.Fail(fmt::format("a view placed in a scene takes an id from 1 to {}", protocol::kViewBlock - 1));
    field = id;
}

/// A method's name as it came, maybe from a peer, for log lines: quoted, readable, short.
std::string Shown(std::string_view method) { return NetValue(method).Describe(60); }

// The project's own registry takes precedence; the shared one serves when no engine exists or the
// project has registered none.
const ComponentRegistry& Registry() {
    if (Engine::Exists())
        if (const auto* registry = Engine::Current().ProjectContext().TryResolve<ComponentRegistry>()) return *registry;
    return ComponentRegistry::Shared();
}

}  // namespace

void NetworkView::Describe(Schema<NetworkView>& schema) {
    schema.Optional("viewId", &NetworkView::viewId_, &ReadSceneViewId);
}

bool NetworkView::IsMine() const {
    const RoomService* service = RoomService::Find();
    return !service || service->Controls(*this);
}

// Answers 0 without a service, the same number that a locally dispatched call carries as its
// sender.
int NetworkView::ControllerNumber() const {
    const RoomService* service = RoomService::Find();
    return service ? service->ControllerOf(*this) : 0;
}

void NetworkView::TransferOwnership(int newOwner) {
    if (RoomService* service = RoomService::Find())
        service->SendTransfer(*this, newOwner);
    else
        ownerNumber_ = newOwner;
}

void NetworkView::CallWith(std::string_view method, protocol::CallTarget target, NetArray arguments, bool supersede,
                           int player, bool latest) {
    using protocol::CallTarget;
    if (RoomService* service = RoomService::Find()) {
        service->SendCall(*this, method, target, std::move(arguments), supersede, player, latest);
        return;
    }
    // Without a service the local player is the only receiver and also stands in for the master,
    // so these three targets run here at once. Any other target does nothing.
    if (target == CallTarget::all || target == CallTarget::allBuffered || target == CallTarget::master)
        Dispatch(method, arguments, CallInfo{0, false, this});
}

// Answers true if at least one component took the call. One call may reach several components, and
// a refusal by one does not stop the others.
bool NetworkView::Dispatch(std::string_view method, const NetArray& arguments, const CallInfo& info) {
    const ComponentRegistry& registry = Registry();
    bool declared = false;
    bool taken = false;
    // Every component of the object and of the objects below it that have no view of their own, shown,
    // hidden, enabled or not.
    auto deliver = [&](SceneObject& object, auto& self) -> void {
        // A child with its own view ends the descent, along with everything below it, since its
        // calls are addressed to that view. The owner is exempt because it carries this view
        // itself.
        if (&object != &Owner() && object.GetComponent<NetworkView>()) return;
        // The count is read again on each pass, since a handler may add components while the loop
        // runs.
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            if (component.Destroying()) continue;
            const ComponentSchema* schema = registry.SchemaOf(component);
            const RemoteCallSchema* call = schema ? schema->FindRemoteCall(method) : nullptr;
            if (!call) continue;
            // Set before the arguments are tried, so a mismatch logs only its own warning and not
            // also the one for a call that nobody declares.
            declared = true;
            std::string fault;
            bool fits = true;
            Lifecycle::Guard(component, "remote call", [&] { fits = call->invoke(component, arguments, info, fault); });
            if (fits)
                taken = true;
            else
                Log::Warning("{}: call {} from player {} dropped: {}", component.LogName(), Shown(method), info.sender,
                             fault);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) self(object.Child(i), self);
    };
    // The lambda is passed to itself because it has no name to recurse by.
    deliver(Owner(), deliver);
    if (!declared)
        Log::Warning("{}: no component takes the call {} from player {}", LogName(), Shown(method), info.sender);
    return taken;
}

void NetworkView::OnCreate() {
    if (RoomService* service = RoomService::Find()) service->RegisterView(*this);
}

// Pairs with the registration in OnCreate, so that the service drops the view when it is
// destroyed.
void NetworkView::OnDestroy() {
    if (RoomService* service = RoomService::Find()) service->ForgetView(*this);
}

}  // namespace engine
