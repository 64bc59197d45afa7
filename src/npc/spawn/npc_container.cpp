#include "npc/spawn/npc_container.h"

#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "npc/npc.h"
#include "npc/npc_senders.h"
#include "npc/npc_visibility.h"

#include <algorithm>

namespace greyfen {

void NPCContainer::Describe(engine::Schema<NPCContainer>& schema) {
    schema.Optional("border", &NPCContainer::border);
    schema.Remote("UpdateNpcListRPC", &NPCContainer::UpdateNpcListRPC);
}

void NPCContainer::OnCreate() {
    // The registry of a scene on its way out gives way to the new scene's.
    if (NPCContainer* current = instance_.Get();
        current && current != this && !current->Owner().GetScene().Unloading()) {
        Owner().Destroy();
        return;
    }
    instance_ = this;
}

void NPCContainer::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void NPCContainer::OnEnable() {
    if (engine::RoomService* rooms = engine::RoomService::Find()) {
        rooms->OnPlayerEnteredRoom.Add(this, &NPCContainer::OnPlayersChanged);
        rooms->OnPlayerLeftRoom.Add(this, &NPCContainer::OnPlayersChanged);
        rooms->OnMasterClientSwitched.Add(this, &NPCContainer::OnMasterSwitched);
    }
}

void NPCContainer::OnDisable() {
    if (engine::RoomService* rooms = engine::RoomService::Find()) {
        rooms->OnPlayerEnteredRoom.Remove(this, &NPCContainer::OnPlayersChanged);
        rooms->OnPlayerLeftRoom.Remove(this, &NPCContainer::OnPlayersChanged);
        rooms->OnMasterClientSwitched.Remove(this, &NPCContainer::OnMasterSwitched);
    }
}

void NPCContainer::Start() { StartRoutine(Visibility()); }

engine::Routine NPCContainer::Visibility() {
    for (;;) {
        if (const engine::Camera* camera = engine::Camera::Main()) SwitchByView(*camera);
        co_await engine::Seconds(kPassSeconds);
    }
}

bool NPCContainer::InView(glm::vec2 v) const {
    return v.x >= -border && v.x <= 1 + border && v.y >= -border && v.y <= 1 + border;
}

void NPCContainer::SwitchByView(const engine::Camera& camera) {
    // A snapshot: switching an NPC may change the list.
    const std::vector<engine::Ref<NPC>> listed = NPCs;
    for (const engine::Ref<NPC>& entry : listed) {
        NPC* npc = entry.Get();
        if (!npc) continue;
        // A flat world lies wholly in front of its camera.
        if (InView(camera.WorldToViewport(npc->GetPosition())))
            npc->EnableNPC();
        else
            npc->DisableNPC();
    }
}

void NPCContainer::AddNPC(NPC* npc) {
    NPCs.emplace_back(npc);
    UpdateNPCList();
}

void NPCContainer::RemoveNPC(NPC* npc) {
    const auto found =
        std::find_if(NPCs.begin(), NPCs.end(), [npc](const engine::Ref<NPC>& entry) { return entry.Get() == npc; });
    if (found != NPCs.end()) NPCs.erase(found);
    UpdateNPCList();
}

void NPCContainer::UpdateNPCList() {
    engine::RoomService* rooms = engine::RoomService::Find();
    engine::NetworkView* view = Owner().GetComponent<engine::NetworkView>();
    if (!rooms || !rooms->IsConnected() || !rooms->IsMasterClient() || !view || NPCs.empty()) return;
    std::vector<int> ids;
    for (std::size_t i = NPCs.size(); i-- > 0;) {
        const NPC* npc = NPCs[i].Get();
        const engine::NetworkView* npcView = npc ? npc->Owner().GetComponent<engine::NetworkView>() : nullptr;
        if (!npcView) {
            NPCs.erase(NPCs.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ids.push_back(static_cast<int>(npcView->ViewId()));
    }
    // Each list replaces the one before, for later joiners too: the room keeps only the latest.
    if (!ids.empty()) view->CallSuperseding("UpdateNpcListRPC", ids);
}

void NPCContainer::UpdateNpcListRPC(const std::vector<int>& npcViewIDs, const engine::CallInfo& info) {
    engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || rooms->IsMasterClient()) return;
    // Only a master's list counts; a replayed one from a master of before is followed by its successor's.
    if (!FromOwnerOrMaster(Owner(), Owner().GetComponent<engine::NetworkView>(), info, "UpdateNpcListRPC")) return;
    std::vector<engine::Ref<NPC>> rebuilt;
    for (const int id : npcViewIDs) {
        engine::NetworkView* npcView = rooms->FindView(id);
        NPC* npc = npcView ? npcView->Owner().GetComponent<NPC>() : nullptr;
        if (npc) rebuilt.emplace_back(npc);
    }
    NPCs = std::move(rebuilt);
}

void NPCContainer::OnMasterSwitched(const engine::NetPlayer&) {
    // Lists count only from the master: a new master states its own, for the players who join later.
    UpdateNPCList();
}

void NPCContainer::OnPlayersChanged(const engine::NetPlayer&) {
    // Only votes change with the players: an NPC that nobody has voted on keeps the state it has.
    for (const engine::Ref<NPC>& entry : std::vector<engine::Ref<NPC>>(NPCs))
        if (NPC* npc = entry.Get(); npc && !npc->disabledBy.empty()) ApplyViewVotes(*npc);
}

}  // namespace greyfen
