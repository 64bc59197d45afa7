#pragma once

#include "world/targets/i_target.h"
#include "world/targets/interaction_type.h"

#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace greyfen {

class Character;

/// What the player can use at close range: containers, traders, doors, beds, anomalies and the like.
class IInteractable : public ITarget {
public:
    /// The main action, run when the player presses the interaction button.
    virtual void Use(Character* sender) = 0;
    /// The object's own liveness flag.
    virtual bool IsAlive() const { return true; }
    /// While true the interaction button is not offered for it.
    virtual bool NotInterractable() const = 0;
    virtual void SetNotInterractable(bool value) = 0;
    virtual std::string Tag() const { return "Interactable"; }
    /// The icon shown on the interaction button; nullptr keeps the button's default.
    virtual std::shared_ptr<const engine::Sprite> InteractIcon() const = 0;
    /// Became the interaction observer's current target.
    virtual void OnSelected() {}
    /// Stopped being it.
    virtual void OnDeselected() {}
    virtual ::greyfen::InteractionType InteractionType() const = 0;
    virtual void SetInteractionType(::greyfen::InteractionType value) = 0;
    /// The action of the second (adjustment) button.
    virtual void SecondAction() {}
    /// Whether the interaction observer may choose it at all; false withdraws it whatever its flags say.
    virtual bool OfferedForInteraction() const { return true; }
};

}  // namespace greyfen
