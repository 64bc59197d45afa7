#include "npc/npc_visibility.h"

#include "engine/animation/animator.h"
#include "engine/nav/nav_agent.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "npc/npc.h"
#include "npc/npc_senders.h"

#include <algorithm>

namespace greyfen {
namespace {

engine::RoomService* Room() { return engine::RoomService::Joined(); }

int LocalNumber(const engine::RoomService& rooms) {
    const engine::NetPlayer* local = rooms.LocalPlayer();
    return local ? local->number : 0;
}

bool Listed(const NPC& npc, int player) {
    return std::find(npc.disabledBy.begin(), npc.disabledBy.end(), player) != npc.disabledBy.end();
}

}  // namespace

void SwitchNpcParts(NPC& npc, bool on, bool movesToo) {
    npc.SetEnabled(on);
    npc.IsEnabled = on;
    if (auto* observer = npc.TargetsObserver.Get()) observer->SetEnabled(on);
    const bool moving = on || !movesToo;
    if (engine::Animator* animator = npc.animator.Get()) animator->SetEnabled(moving);
    // A body walks nowhere: seen again, a corpse keeps its agent off and its old path unfollowed.
    if (engine::NavAgent* agent = npc.agent.Get()) agent->SetEnabled(moving && !npc.IsDead);
}

void ApplyViewVotes(NPC& npc) {
    engine::RoomService* rooms = Room();
    if (!rooms) return;
    int present = 0, votes = 0;
    for (const engine::NetPlayer* player : rooms->PlayerList()) {
        if (!player || player->inactive) continue;
        ++present;
        if (Listed(npc, player->number)) ++votes;
    }
    // Online a switched-off NPC keeps animating and keeps its agent; only its mind and eyes rest.
    SwitchNpcParts(npc, present == 0 || votes < present, false);
}

void NPC::EnableNPC() {
    if (engine::RoomService* rooms = Room()) {
        // An NPC that is on may still carry this player's vote to switch it off (another player's view kept
        // it on): that vote is taken back too, or it would count against the NPC in plain view.
        const int local = LocalNumber(*rooms);
        if (Enabled() && !Listed(*this, local)) return;
        if (engine::NetworkView* view = View()) view->CallSuperseding("SetIsDisabledRPC", true, local);
        return;
    }
    if (Enabled()) return;
    SwitchNpcParts(*this, true, true);
}

void NPC::DisableNPC() {
    if (DoNotDisable) return;
    if (engine::RoomService* rooms = Room()) {
        const int local = LocalNumber(*rooms);
        if (!Enabled() || Listed(*this, local)) return;
        if (engine::NetworkView* view = View()) view->CallSuperseding("SetIsDisabledRPC", false, local);
        return;
    }
    if (!Enabled()) return;
    SwitchNpcParts(*this, false, true);
}

void NPC::SetIsDisabledRPC(bool isEnabled, int playerId, const engine::CallInfo& info) {
    // A vote speaks for its sender alone; -1 is taken only from the NPC's owner or the master.
    if (!SpeaksForItself(Owner(), View(), playerId, info, "SetIsDisabledRPC")) return;
    if (isEnabled) {
        disabledBy.erase(std::remove(disabledBy.begin(), disabledBy.end(), playerId), disabledBy.end());
    } else if (!Listed(*this, playerId)) {
        disabledBy.push_back(playerId);
    }
    if (Room())
        ApplyViewVotes(*this);
    else
        SwitchNpcParts(*this, isEnabled, false);
}

}  // namespace greyfen
