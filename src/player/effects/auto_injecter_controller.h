#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// Keeps, each frame, whether the client is connected to the room service.
class AutoInjecterController final : public engine::Component {
public:
    static void Describe(engine::Schema<AutoInjecterController>&) {}

    bool UseAutoInjecter = false;

protected:
    void Update() override;
};

}  // namespace greyfen
