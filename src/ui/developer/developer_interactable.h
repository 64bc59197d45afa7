#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "world/targets/i_interactable.h"

#include <memory>

namespace greyfen {

/// What the developer's interactable test objects share: priority 1, always alive and targeted, their own
/// icon and interaction type, no selection or second action.
class DeveloperInteractable : public engine::Component, public IInteractable {
public:
    std::shared_ptr<const engine::Sprite> scanIcon;
    ::greyfen::InteractionType interactionType = ::greyfen::InteractionType::regular;
    bool isTargeted = true;
    bool notInterractable = false;

    glm::vec2 GetPosition() const override { return Owner().Position(); }
    engine::SceneObject& TargetObject() const override { return Owner(); }
    /// Always true; a set only stores the field.
    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool value) override { isTargeted = value; }
    int Priority() const override { return 1; }

    bool IsAlive() const override { return true; }
    bool NotInterractable() const override { return notInterractable; }
    void SetNotInterractable(bool value) override { notInterractable = value; }
    std::shared_ptr<const engine::Sprite> InteractIcon() const override { return scanIcon; }
    ::greyfen::InteractionType InteractionType() const override { return interactionType; }
    void SetInteractionType(::greyfen::InteractionType value) override { interactionType = value; }

protected:
    template <class T>
    static void DescribeShared(engine::Schema<T>& schema) {
        schema.Optional("scanIcon", &T::scanIcon);
        schema.Optional("interactionType", &T::interactionType);
        schema.Optional("isTargeted", &T::isTargeted);
        schema.Optional("NotInterractable", &T::notInterractable);
    }
};

}  // namespace greyfen
