/*
 * Using the object raises nine skills and then the character's experience through the shared
 * PlayerStats instance; the character passed to Use is ignored.
 */
#include "ui/developer/xp_container.h"

#include "player/stats/player_stats.h"
#include "ui/developer/developer_mode.h"

namespace greyfen {

void XPContainer::Describe(engine::Schema<XPContainer>& schema) { DescribeShared(schema); }

void XPContainer::Use(Character*) {
    if (!DeveloperMode::IsOn()) return;
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats || !stats->automaticExp) return;
    // SetExp is given the new total, so 500 becomes 10500, while AddExp below is given only the
    // gain.
    for (SkillExp* skill : {stats->automaticExp.get(), stats->shotgunExp.get(), stats->sniperRifleExp.get(),
                            stats->meleeExp.get(), stats->explosionExp.get(), stats->pistolExp.get(),
                            stats->craftExp.get(), stats->tradeExp.get(), stats->medicineExp.get()})
        skill->SetExp(skill->Exp() + 10000);
    stats->AddExp(15000);
}

}  // namespace greyfen
