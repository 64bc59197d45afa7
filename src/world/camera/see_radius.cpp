/*
 * Keeps a line renderer's circle in step with a see distance stat. Injection resolves the stats
 * and passes them to Init, which subscribes to the stat and draws once; later changes come through
 * the handler and redraw. OnDestroy drops the subscription, so the stat never calls a destroyed
 * component.
 */
#include "world/camera/see_radius.h"

#include "core/helpers/rounding.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "model/stats/formula_stat.h"
#include "player/stats/player_stats.h"
#include "world/camera/radius_view.h"

#include <numbers>

namespace greyfen {

void SeeRadius::Describe(engine::Schema<SeeRadius>&) {}

void SeeRadius::Inject(engine::Container& container) {
    PlayerStats* stats = container.TryResolve<PlayerStats>();
    Init(stats ? stats : PlayerStats::Instance());
}

void SeeRadius::Init(PlayerStats* stats) {
    // Init may run again with other stats: the old subscription goes first, so the earlier stat no
    // longer redraws this circle.
    if (StatsSystem::FormulaStat* old = seeDistance.Get())
        old->OnStatValueChanged.Remove(this, &SeeRadius::OnSeeDistanceChanged);
    line = Owner().GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* renderer = line.Get()) renderer->SetWorldSpace(false);
    seeDistance = stats ? stats->SeeDistance() : nullptr;
    StatsSystem::FormulaStat* stat = seeDistance.Get();
    if (!stat) return;
    stat->OnStatValueChanged.Add(this, &SeeRadius::OnSeeDistanceChanged);
    UpdateSeeRadius(stat->Value());
}

void SeeRadius::UpdateSeeRadius(float value) {
    engine::LineRenderer* renderer = line.Get();
    if (!renderer) return;
    // The second argument is the circumference times four: a distance of 5 gives 31.4 * 4 = 125.7,
    // rounded to 126.
    renderer->SetPoints(RadiusView::Circle(value, RoundToEvenInt(value * 2 * std::numbers::pi * 4)));
}

void SeeRadius::OnSeeDistanceChanged(StatsSystem::ModifiableStat& stat) { UpdateSeeRadius(stat.Value()); }

void SeeRadius::OnDestroy() {
    if (StatsSystem::FormulaStat* stat = seeDistance.Get())
        stat->OnStatValueChanged.Remove(this, &SeeRadius::OnSeeDistanceChanged);
}

}  // namespace greyfen
