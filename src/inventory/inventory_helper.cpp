/*
 * Compares a weapon's required skill with the player's stat for its family.
 * InventorySystemController asks before a weapon enters an equipment cell and abandons the move on
 * false.
 */
#include "inventory/inventory_helper.h"

#include "core/log/game_log.h"
#include "core/text/localize.h"
#include "core/text/number_text.h"
#include "model/items/weapon.h"
#include "model/stats/limited_stat.h"
#include "player/stats/player_stats.h"

#include <fmt/format.h>

namespace greyfen {

bool InventoryHelper::CheckWeaponSkill(const Weapon& weapon) {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return true;
    // Stays null for a family without a case below or a stat that is not set, and the weapon then
    // passes.
    const StatsSystem::LimitedStat* skill = nullptr;
    switch (weapon.WeaponType) {
        case WeaponType::Pistol:
            skill = stats->pistol.get();
            break;
        case WeaponType::Shotgun:
            skill = stats->shotgun.get();
            break;
        case WeaponType::Automatic:
            skill = stats->automatic.get();
            break;
        case WeaponType::Sniper:
            skill = stats->sniperRifle.get();
            break;
        case WeaponType::Melee:
            skill = stats->melee.get();
            break;
    }
    // Equality is enough: with 30 required, a skill of 30 passes and 29 is refused.
    if (!skill || weapon.RequiredSkill <= skill->Value()) return true;
    GameLog::RegNewLog(fmt::format("<color=red>{} ({} {})", L::Localize("DescWords.NotEnoughSkillPoints"),
                                   L::Localize("DescWords.RequiredSkill"), NumberText(weapon.RequiredSkill)));
    return false;
}

}  // namespace greyfen
