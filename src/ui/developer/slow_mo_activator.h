#pragma once

#include "engine/scene/object.h"
#include "ui/developer/developer_interactable.h"

namespace greyfen {

/// A test object in the world: using it shows the slow-motion button. Only with the developer switch on.
class SlowMoActivator final : public DeveloperInteractable {
public:
    static void Describe(engine::Schema<SlowMoActivator>& schema);

    /// The button that toggles slow motion (authored).
    engine::Ref<engine::SceneObject> slowMoBtn;

    void Use(Character* sender) override;
};

}  // namespace greyfen
