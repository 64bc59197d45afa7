#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "world/targets/plain_interactable.h"

#include <string>

namespace greyfen {

/// A plain interaction marker of priority 10: it takes the interaction button near its spot and does
/// nothing when used. Its two speech bubbles are authored for scene code; its own operations play neither.
class Traider : public engine::Component, public PlainInteractable<Traider> {
public:
    static void Describe(engine::Schema<Traider>& schema) {
        schema.Optional("interactionType", &Traider::interactionType);
        schema.Optional("interactionButtonSprite", &Traider::interactIcon);
        schema.Optional("connectedBubbleDialogue", &Traider::connectedBubbleDialogue);
        schema.Optional("connectedBubbleDialogue2", &Traider::connectedBubbleDialogue2);
    }

    /// Texts of the two authored bubbles.
    std::string connectedBubbleDialogue;
    std::string connectedBubbleDialogue2;

    void Use(Character*) override {}
    bool IsTargeted() const override { return true; }
    int Priority() const override { return 10; }
    std::string Tag() const override { return "Interaction"; }
    void OnButtonUp() {}
    void OnOwnershipTransfered() {}
};

}  // namespace greyfen
