/*
 * Chooses which of a unit's name, level and faction reach the three labels. Both the enable hook
 * and the Character overload lead to SetText(Entity&), which tests the cases in order: notice
 * board, trader, non-player, player in a room, player offline. Text goes out through Write, which
 * tolerates an unset label.
 */
#include "ui/labels/entity_info_label.h"

#include "core/helpers/rounding.h"
#include "core/text/localize.h"
#include "engine/net/room_service.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "inventory/trade/traider_npc.h"
#include "player/character/character.h"
#include "player/stats/base_stats.h"
#include "player/stats/player_stats.h"
#include "quests/fractions/fraction.h"
#include "ui/labels/level_text.h"
#include "world/units/entity.h"

#include <string>

namespace greyfen {
namespace {

void Write(const engine::Ref<engine::UiText>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

/// The shown name of a unit's faction; none for the neutrals or a faction without a text.
std::string FactionText(const Entity& unit) {
    const auto& fraction = unit.Fraction();
    if (!fraction || fraction->fractionName == "Neutrals") return {};
    const std::string key = "Fractions." + fraction->fractionName;
    std::string shown = L::Localize(key);
    // Getting the key back unchanged counts as having no text, so the raw key never reaches the
    // label.
    return shown == key ? std::string() : shown;
}

int LevelOf(const BaseStats& stats) {
    const auto level = stats.Level();
    // The value is cut, not rounded, so 4.9 shows as 4; a block without a level stat counts as 1.
    return level ? TruncateToInt(level->Value()) : 1;
}

bool InRoom() {
    const engine::RoomService* rooms = engine::RoomService::Find();
    return rooms && rooms->InRoom();
}

}  // namespace

void EntityInfoLabel::Describe(engine::Schema<EntityInfoLabel>& schema) {
    schema.Optional("nameText", &EntityInfoLabel::nameText);
    schema.Optional("levelText", &EntityInfoLabel::levelText);
    schema.Optional("factionText", &EntityInfoLabel::factionText);
    schema.Optional("character", &EntityInfoLabel::character);
}

void EntityInfoLabel::OnEnable() {
    if (character) SetText(*character);
}

void EntityInfoLabel::Clear() {
    Write(nameText, {});
    Write(levelText, {});
    Write(factionText, {});
}

// The cast selects the Entity overload; without it this one would call itself endlessly.
void EntityInfoLabel::SetText(Character& unit) { SetText(static_cast<Entity&>(unit)); }

void EntityInfoLabel::SetText(Entity& unit) {
    if (unit.IsNoticeBoard) return;
    if (unit.Owner().GetComponent<TraiderNPC>()) {
        Clear();
        return;
    }
    auto* player = dynamic_cast<Character*>(&unit);
    if (!player) {
        // Without a stat block the name and level keep their former text, while the faction is
        // still written.
        if (const BaseStats* stats = unit.stats.Get()) {
            Write(nameText, stats->Name());
            Write(levelText, NpcLevelText(LevelOf(*stats)));
        }
        Write(factionText, FactionText(unit));
        return;
    }
    if (InRoom()) {
        // The character's own online label shows its name and level to everybody.
        Write(factionText, FactionText(unit));
        Write(nameText, {});
        Write(levelText, {});
        return;
    }
    const BaseStats* stats = unit.stats.Get();
    // The unit's own block comes first; the shared player instance stands in when it has none.
    if (!stats) stats = PlayerStats::Instance();
    if (!stats) return;
    Write(nameText, stats->Name());
    Write(levelText, PlayerLevelText(LevelOf(*stats)));
}

}  // namespace greyfen
