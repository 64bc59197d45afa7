/*
 * Enables or disables the listed components according to who drives the object. A remote call
 * enters through ReloadIsMine, which lets only the owner's calls reach Reload; Reload asks Drives
 * once and applies that one answer to the whole list.
 */
#include "online/rooms/is_mine.h"

#include "engine/net/call_senders.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"

namespace greyfen {

void IsMine::Describe(engine::Schema<IsMine>& schema) {
    schema.Optional("components", &IsMine::components);
    schema.Remote("ReloadIsMine", &IsMine::ReloadIsMine);
}

engine::NetworkView* IsMine::View() const { return Owner().GetComponentInParent<engine::NetworkView>(); }

bool IsMine::Drives(const engine::NetworkView* view) {
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || !rooms->InRoom()) return true;
    return !view || view->IsMine();
}

void IsMine::ReloadIsMine(const engine::CallInfo& info) {
    if (engine::SentByOwner(info)) Reload();
}

void IsMine::Reload() {
    const bool drives = Drives(View());
    // Empty references are skipped, and so is this component, so a list that names it cannot
    // switch it off.
    for (const auto& component : components)
        if (engine::Component* behaviour = component.Get(); behaviour && behaviour != this)
            behaviour->SetEnabled(drives);
}

}  // namespace greyfen
