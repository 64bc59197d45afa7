/*
 * Draws a ring whose radius comes from the held firearm's range stat and the observer's default
 * radius. The tool's change event, and enabling the component, both run OnActiveToolChanged, which
 * sets visibility, recomputes the radius and hands new points to the line renderer. The
 * subscription lasts from OnEnable to OnDisable.
 */
#include "player/combat/weapon_range_visual.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "model/items/detector.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"
#include "player/combat/active_tool.h"
#include "player/targets/enemy_observe.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace greyfen {

void WeaponRangeVisual::Describe(engine::Schema<WeaponRangeVisual>& schema) {
    schema.Optional("circleRenderer", &WeaponRangeVisual::circleRenderer);
    schema.Optional("steps", &WeaponRangeVisual::steps);
    schema.Optional("radius", &WeaponRangeVisual::radius);
    schema.Optional("activeTool", &WeaponRangeVisual::activeTool);
}

void WeaponRangeVisual::OnCreate() {
    if (!circleRenderer) circleRenderer = Owner().GetComponent<engine::LineRenderer>();
}

void WeaponRangeVisual::OnEnable() {
    if (!activeTool) activeTool = Owner().GetComponentInParent<ActiveTool>();
    if (ActiveTool* tool = activeTool.Get()) {
        tool->OnActiveToolChanged.Add(this, &WeaponRangeVisual::OnActiveToolChanged);
        // Remembers the tool actually subscribed to, so OnDisable unsubscribes from that one even
        // if activeTool is reassigned meanwhile.
        listened = tool;
    }
    // Catches up with a tool change made while this was disabled.
    OnActiveToolChanged();
}

void WeaponRangeVisual::OnDisable() {
    if (ActiveTool* tool = listened.Get())
        tool->OnActiveToolChanged.Remove(this, &WeaponRangeVisual::OnActiveToolChanged);
    listened.Reset();
}

void WeaponRangeVisual::OnActiveToolChanged() {
    const ActiveTool* tool = activeTool.Get();
    const Weapon* weapon = tool ? tool->tool.get() : nullptr;
    const bool firearm = weapon && !dynamic_cast<const Detector*>(weapon) && weapon->WeaponType != WeaponType::Melee;
    if (engine::LineRenderer* circle = circleRenderer.Get()) circle->SetEnabled(firearm);
    // A range of 10 with a default radius of 3 gives 18. WeaponShoot::WeaponReach uses the same
    // formula for shotgun damage, so change both together. Without a stat or observer the last
    // radius stays.
    if (firearm && weapon->RangeStat)
        if (const EnemyObserve* observer = tool->EnemyObserver())
            radius = weapon->RangeStat->Value() * 1.8f * observer->DefaultRadius() / 3.0f;
    DrawCircle();
}

void WeaponRangeVisual::DrawCircle() {
    engine::LineRenderer* circle = circleRenderer.Get();
    if (!circle) return;
    std::vector<glm::vec2> points;
    points.reserve(static_cast<std::size_t>(std::max(steps, 0)));
    for (int i = 0; i < steps; ++i) {
        // With 4 steps the angles are 0, 90, 180 and 270 degrees; the first point is not repeated
        // at the end. Zero or negative steps skip the loop, and with it this division, and give an
        // empty line.
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(steps);
        points.emplace_back(std::cos(angle) * radius, std::sin(angle) * radius);
    }
    circle->SetPoints(std::move(points));
}

}  // namespace greyfen
