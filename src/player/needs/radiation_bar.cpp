/*
 * Keeps a text and a fill image in step with the radiation stat. Injection passes the stats to
 * SubToRequirement, which subscribes and draws once; after that the stat's change event calls
 * ChangeVisual until OnDestroy unsubscribes.
 */
#include "player/needs/radiation_bar.h"

#include "core/helpers/rounding.h"
#include "engine/services/injection.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/stats/modifiable_stat.h"
#include "player/stats/player_stats.h"

#include <string>

namespace greyfen {

void RadiationBar::Describe(engine::Schema<RadiationBar>& schema) {
    schema.Optional("text", &RadiationBar::text);
    schema.Optional("barFillZone", &RadiationBar::barFillZone);
    schema.Optional("keepImageColor", &RadiationBar::keepImageColor);
}

void RadiationBar::Inject(engine::Container& container) {
    if (auto* stats = container.TryResolve<PlayerStats>()) SubToRequirement(stats);
}

void RadiationBar::SubToRequirement(PlayerStats* playerStats) {
    // The first stat block stays for good: a later call is ignored, so the handler is not added
    // twice.
    if (radiation_ || !playerStats || !playerStats->RadiationLevel()) return;
    stats_ = playerStats;
    radiation_ = playerStats->RadiationLevel();
    radiation_->OnStatValueChanged.Add(this, &RadiationBar::ChangeVisual);
    ChangeVisual(*radiation_);
}

void RadiationBar::OnDestroy() {
    // radiation_ is a plain pointer into the stat block and cannot tell whether that still exists,
    // so stats_ is tested too.
    if (radiation_ && stats_) radiation_->OnStatValueChanged.Remove(this, &RadiationBar::ChangeVisual);
    radiation_ = nullptr;
}

void RadiationBar::ChangeVisual(StatsSystem::ModifiableStat& radiation) {
    const float level = radiation.Value();
    // A level of 42.5 is shown as 42 but fills 0.425 of the bar, since the fill uses the unrounded
    // value.
    if (text) text->SetText(std::to_string(RoundToEvenInt(level)));
    if (barFillZone) {
        barFillZone->SetFillAmount(level / 100);
        if (!keepImageColor) barFillZone->SetColor(engine::Color{0, 1, 0, 1});
    }
}

}  // namespace greyfen
