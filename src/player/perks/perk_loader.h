#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace greyfen {

class PerksTab;

/// Loads the perk window's list and active slots when it is created, so that the active perks work from the
/// first moment, even while the window stays closed.
class PerkLoader final : public engine::Component {
public:
    static void Describe(engine::Schema<PerkLoader>& schema);

    engine::Ref<PerksTab> perkTab;

protected:
    void OnCreate() override;
};

}  // namespace greyfen
