#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SceneObject;
}

namespace greyfen {

/// The cover of the premium-currency shop: whenever it is shown, its child covers the shop while the game is
/// in a room and stays hidden offline.
class PremShopBlockPanel final : public engine::Component {
public:
    static void Describe(engine::Schema<PremShopBlockPanel>& schema);

    engine::Ref<engine::SceneObject> child;

protected:
    void OnEnable() override;
};

}  // namespace greyfen
