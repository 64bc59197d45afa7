#include "npc/npc.h"

#include "core/helpers/rounding.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "player/stats/base_stats.h"

namespace greyfen {

void NPC::OnCreate() {
    if (!stats) stats = Owner().GetComponent<BaseStats>();
}

int NPC::LevelNumber() const {
    const BaseStats* block = stats.Get();
    return block && block->Level() ? TruncateToInt(block->Level()->Value()) : 0;
}

bool NPC::IsMine() const {
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms || !rooms->InRoom()) return true;
    const engine::NetworkView* view = View();
    return !view || view->IsMine();
}

}  // namespace greyfen
