#pragma once

#include "engine/scene/scene_object.h"
#include "world/targets/i_interactable.h"
#include "world/targets/interaction_type.h"

#include <memory>

namespace engine {
struct Sprite;
}

namespace greyfen {

/// The interaction target that keeps its flags as plain fields: priority 1, always alive, at its object's
/// position, with its own icon. `Self` is the component that derives from it.
template <class Self>
class PlainInteractable : public IInteractable {
public:
    bool notInterractable = false;
    /// The icon of the interaction button.
    std::shared_ptr<const engine::Sprite> interactIcon;
    bool isTargeted = true;
    ::greyfen::InteractionType interactionType = ::greyfen::InteractionType::regular;

    glm::vec2 GetPosition() const override { return Object().Position(); }
    engine::SceneObject& TargetObject() const override { return Object(); }
    bool IsTargeted() const override { return isTargeted; }
    void SetIsTargeted(bool value) override { isTargeted = value; }
    int Priority() const override { return 1; }
    bool IsAlive() const override { return true; }
    bool NotInterractable() const override { return notInterractable; }
    void SetNotInterractable(bool value) override { notInterractable = value; }
    std::shared_ptr<const engine::Sprite> InteractIcon() const override { return interactIcon; }
    ::greyfen::InteractionType InteractionType() const override { return interactionType; }
    void SetInteractionType(::greyfen::InteractionType value) override { interactionType = value; }

private:
    engine::SceneObject& Object() const { return static_cast<const Self&>(*this).Owner(); }
};

}  // namespace greyfen
