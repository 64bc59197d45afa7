#include "online/calendar/awards_calendar.h"

#include "core/helpers/rounding.h"
#include "core/sound/sound_manager.h"
#include "engine/ui/ui_text.h"
#include "player/stats/player_stats.h"

#include <string>

namespace greyfen {
namespace {

engine::Ref<AwardsCalendar> inUse;

}  // namespace

AwardsCalendar* AwardsCalendar::InUse() { return inUse.Get(); }

void AwardsCalendar::OnEnable() {
    inUse = this;
    SoundManager::PlaySound("Doors2");
    if (neuroText) {
        const PlayerStats* stats = PlayerStats::Instance();
        const int neuro = stats ? TruncateToInt(stats->NEuro.Value()) : 0;
        neuroText->SetText(std::to_string(neuro) + "Ⓝ");
    }
    // The list of awards is rebuilt here once the award sets exist.
}

void AwardsCalendar::OnDestroy() {
    if (inUse.Get() == this) inUse.Reset();
}

}  // namespace greyfen
