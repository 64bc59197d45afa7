#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class ActiveTool;

/// Uses the tool in the hands when the fire button is pressed.
class PlayerAttack : public engine::Component {
public:
    engine::Ref<ActiveTool> activeTool;

    void Shoot();

    static void Describe(engine::Schema<PlayerAttack>& schema);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace greyfen
