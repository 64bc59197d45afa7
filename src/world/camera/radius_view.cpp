/*
 * Draws a circle whose radius is the see distance stat of the player. Inject finds the stats and
 * Init subscribes to the stat's two events; both handlers lead through UpdateRadius and UpdateLine
 * to Circle, whose points go to the line renderer. OnDestroy ends the subscriptions.
 */
#include "world/camera/radius_view.h"

#include "core/helpers/rounding.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "model/stats/formula_stat.h"
#include "player/stats/player_stats.h"

#include <cmath>
#include <numbers>

namespace greyfen {

void RadiusView::Describe(engine::Schema<RadiusView>& schema) {
    schema.Optional("segmentLenght", &RadiusView::segmentLenght);
}

std::vector<glm::vec2> RadiusView::Circle(float radius, int segments) {
    if (segments < 1) return {glm::vec2{0, 0}};  // nothing to go round: the one point at the centre
    std::vector<glm::vec2> points;
    points.reserve(static_cast<std::size_t>(segments) + 1);
    const double step = 2 * std::numbers::pi / segments;
    // Four segments give the angles 0, 90, 180, 270 and 360 degrees, hence five points. Each angle
    // is multiplied out from the index, so rounding errors do not add up along the circle.
    for (int i = 0; i <= segments; ++i)
        points.emplace_back(static_cast<float>(std::cos(step * i) * radius),
                            static_cast<float>(std::sin(step * i) * radius));
    return points;
}

void RadiusView::Inject(engine::Container& container) {
    PlayerStats* stats = container.TryResolve<PlayerStats>();
    Init(stats ? stats : PlayerStats::Instance());
}

void RadiusView::Init(PlayerStats* stats) {
    // A repeated Init must first leave the stat followed so far, or that one would go on
    // triggering redraws. Null stats therefore unbind the view, and the last drawn points stay.
    if (StatsSystem::FormulaStat* old = seeDistance.Get()) {
        old->OnStatValueChanged.Remove(this, &RadiusView::OnSeeDistanceChanged);
        old->OnModifiersListChanged.Remove(this, &RadiusView::OnModifiersChanged);
    }
    line = Owner().GetComponent<engine::LineRenderer>();
    // The points lie around the origin, so they have to be local for the circle to move with its
    // object.
    if (engine::LineRenderer* renderer = line.Get()) renderer->SetWorldSpace(false);
    seeDistance = stats ? stats->SeeDistance() : nullptr;
    StatsSystem::FormulaStat* stat = seeDistance.Get();
    if (!stat) return;
    stat->OnStatValueChanged.Add(this, &RadiusView::OnSeeDistanceChanged);
    stat->OnModifiersListChanged.Add(this, &RadiusView::OnModifiersChanged);
    UpdateRadius();
}

void RadiusView::UpdateRadius() {
    if (const StatsSystem::FormulaStat* stat = seeDistance.Get()) UpdateLine(stat->Value());
}

void RadiusView::UpdateLine(float radius) {
    engine::LineRenderer* renderer = line.Get();
    if (!renderer) return;
    // Radius 5 with segments of 0.25 gives 31.4 / 0.25 = 125.7, rounded to 126. A length of 0 or
    // less skips the division and leaves the single centre point.
    const int segments = segmentLenght > 0 ? RoundToEvenInt(radius * 2 * std::numbers::pi / segmentLenght) : 0;
    renderer->SetPoints(Circle(radius, segments));
}

void RadiusView::OnSeeDistanceChanged(StatsSystem::ModifiableStat&) { UpdateRadius(); }
void RadiusView::OnModifiersChanged(const StatsSystem::ModifierList&) { UpdateRadius(); }

void RadiusView::OnDestroy() {
    if (StatsSystem::FormulaStat* stat = seeDistance.Get()) {
        stat->OnStatValueChanged.Remove(this, &RadiusView::OnSeeDistanceChanged);
        stat->OnModifiersListChanged.Remove(this, &RadiusView::OnModifiersChanged);
    }
}

}  // namespace greyfen
