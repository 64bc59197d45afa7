#include "ui/labels/entity_info_label.h"

#include "core/helpers/rounding.h"
#include "engine/net/room_service.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/stats/player_stats.h"
#include "ui/labels/level_text.h"

namespace greyfen {

void EntityInfoLabel::Describe(engine::Schema<EntityInfoLabel>& schema) {
    schema.Optional("nameText", &EntityInfoLabel::nameText);
    schema.Optional("levelText", &EntityInfoLabel::levelText);
    schema.Optional("factionText", &EntityInfoLabel::factionText);
    schema.Optional("character", &EntityInfoLabel::character);
}

void EntityInfoLabel::OnEnable() {
    if (character) SetText(*character);
}

void EntityInfoLabel::SetText(Character&) {
    const engine::RoomService* rooms = engine::RoomService::Find();
    if (rooms && rooms->InRoom()) {
        if (nameText) nameText->SetText({});
        if (levelText) levelText->SetText({});
        return;
    }
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    if (nameText) nameText->SetText(stats->Name());
    if (levelText) levelText->SetText(PlayerLevelText(TruncateToInt(stats->Level()->Value())));
}

}  // namespace greyfen
