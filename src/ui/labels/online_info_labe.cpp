/*
 * Writes an NPC's level and object name once, at start, on a client in a room that does not own
 * it.
 */
#include "ui/labels/online_info_labe.h"

#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "npc/npc.h"

#include <string>

namespace greyfen {

void OnlineInfoLabe::Describe(engine::Schema<OnlineInfoLabe>& schema) {
    schema.Optional("textLvl", &OnlineInfoLabe::textLvl);
    schema.Optional("textName", &OnlineInfoLabe::textName);
    schema.Optional("npc", &OnlineInfoLabe::npc);
}

void OnlineInfoLabe::Start() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    // In every other case both texts keep what they were authored with.
    if (!npc || !rooms || !rooms->InRoom() || npc->IsMine()) return;
    if (textLvl) textLvl->SetText(std::to_string(npc->LevelNumber()));
    if (textName) textName->SetText(npc->Owner().Name());
}

}  // namespace greyfen
