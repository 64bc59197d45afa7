#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

namespace engine {
class SceneObject;
}  // namespace engine

namespace greyfen {

class AreaAttack;

/// The boss bot's strike: its area strikes where it was made, then a bolt flashes from the start point to the
/// end point, and the lightning goes once the bolt has been shown and the area has done its strike.
class Lightning : public engine::Component {
public:
    static void Describe(engine::Schema<Lightning>& schema);

    engine::Ref<engine::SceneObject> StartPoint;
    engine::Ref<engine::SceneObject> EndPoint;
    /// The area that strikes first: an inactive child until then.
    engine::Ref<AreaAttack> areaAttack;
    /// The bolt, hidden until the strike: a line drawn through the world between the two points when the object
    /// carries a LineRenderer; otherwise a picture standing on the end point, turned up towards the start point
    /// and stretched to reach it.
    engine::Ref<engine::SceneObject> bolt;
    /// How long the bolt's picture is at scale 1.
    float boltLength = 8;

    /// Switches the bolt on between the start and the end point (the arguments are not used).
    void CreateLightning(engine::SceneObject* pointA, glm::vec2 pointB);

    /// How long the bolt shows before the lightning goes, and its zigzag.
    static constexpr float kBoltSeconds = 0.4f;
    static constexpr int kBoltSegments = 8;
    static constexpr float kBoltJitter = 0.35f;

protected:
    void Start() override;

private:
    engine::Routine Strike();
};

}  // namespace greyfen
