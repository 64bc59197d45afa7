#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class LineRenderer;
}

namespace greyfen {

class ActiveTool;

/// The circle of the held firearm's reach around the character; hidden for empty hands, a detector or melee.
class WeaponRangeVisual : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> circleRenderer;
    int steps = 100;
    float radius = 10;
    engine::Ref<ActiveTool> activeTool;

    /// Listener of the tool changes.
    void OnActiveToolChanged();
    void DrawCircle();

    static void Describe(engine::Schema<WeaponRangeVisual>& schema);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<ActiveTool> listened;
};

}  // namespace greyfen
