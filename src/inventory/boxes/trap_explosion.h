#pragma once

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"

namespace greyfen {

/// The burst of a trapped box: it plays by itself and goes `lifetime` seconds later. Online the client that
/// made it takes it from everyone.
class TrapExplosion final : public engine::Component {
public:
    static void Describe(engine::Schema<TrapExplosion>& schema) {
        schema.Optional("lifetime", &TrapExplosion::lifetime);
    }

    float lifetime = 2;

protected:
    void Start() override;

private:
    engine::Routine RemoveLater();
};

}  // namespace greyfen
