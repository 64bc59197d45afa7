/*
 * Times a strike in which the area attack is activated first, the bolt appears after the area's
 * wait, and the object goes once both are done. The bolt is a jagged line if its object has a
 * LineRenderer, otherwise a picture that is moved, turned and stretched between the two points.
 */
#include "npc/attacks/lightning.h"

#include "core/helpers/dice.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/scene_object.h"
#include "npc/attacks/area_attack.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

#include <vector>

namespace greyfen {

void Lightning::Describe(engine::Schema<Lightning>& schema) {
    schema.Optional("StartPoint", &Lightning::StartPoint);
    schema.Optional("EndPoint", &Lightning::EndPoint);
    schema.Optional("areaAttack", &Lightning::areaAttack);
    schema.Optional("bolt", &Lightning::bolt);
    schema.Optional("boltLength", &Lightning::boltLength);
}

void Lightning::Start() { StartRoutine(Strike()); }

engine::Routine Lightning::Strike() {
    AreaAttack* area = areaAttack.Get();
    const float wait = area ? area->Duration() : 1.0f;
    if (area) area->Owner().SetActive(true);
    co_await engine::RealSeconds(wait);
    CreateLightning(StartPoint.Get(), EndPoint ? EndPoint->Position() : Owner().Position());
    // Once the bolt has been seen and the area has struck its whole time, nothing of the strike is left.
    co_await engine::RealSeconds(kBoltSeconds);
    while (areaAttack && !areaAttack->Destroying()) co_await engine::NextFrame();
    Owner().Destroy();
}

void Lightning::CreateLightning(engine::SceneObject*, glm::vec2) {
    engine::SceneObject* shown = bolt.Get();
    if (!shown) return;
    const glm::vec2 from = StartPoint ? StartPoint->Position() : Owner().Position();
    const glm::vec2 to = EndPoint ? EndPoint->Position() : Owner().Position();
    const glm::vec2 along = to - from;
    const float length = glm::length(along);
    shown->SetActive(true);
    engine::LineRenderer* line = shown->GetComponent<engine::LineRenderer>();
    if (!line) {
        shown->SetPosition(to);
        // Turns the picture's up side towards the start. For a start 8 units straight above the
        // end, the angle back is 90 degrees, and minus 90 leaves the picture upright. Two equal
        // points give no direction, so the rotation is kept.
        if (length > 0) shown->SetRotation(glm::degrees(std::atan2(-along.y, -along.x)) - 90);
        const glm::vec2 scale = shown->LocalScale();
        // A distance of 12 with a boltLength of 8 gives a y scale of 1.5. The width is kept, and
        // so is the height when boltLength is not positive, which would not do as a divisor.
        shown->SetLocalScale({scale.x, boltLength > 0 ? length / boltLength : scale.y});
        return;
    }
    // A unit vector at right angles to the bolt, so the jitter shifts points sideways only; for a
    // zero length it is zero instead of a division by 0.
    const glm::vec2 across = length > 0 ? glm::vec2(-along.y, along.x) / length : glm::vec2(0, 0);
    std::vector<glm::vec2> points{from};
    // Adds the seven inner points, an eighth of the way apart; the two ends are added without
    // jitter so that the bolt meets them exactly.
    for (int i = 1; i < kBoltSegments; ++i)
        points.push_back(from + along * (static_cast<float>(i) / kBoltSegments) +
                         across * Dice::Rnd(-kBoltJitter, kBoltJitter));
    points.push_back(to);
    // The points are world positions, so the line must not apply its object's transform to them.
    line->SetWorldSpace(true);
    line->SetPoints(std::move(points));
    line->SetEnabled(true);
}

}  // namespace greyfen
