#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"
#include "world/targets/plain_interactable.h"

namespace greyfen {

/// A fishing spot: using it opens the fishing game.
class Water final : public engine::Component, public PlainInteractable<Water> {
public:
    static void Describe(engine::Schema<Water>& schema);

    void Use(Character* sender) override;
    bool IsTargeted() const override { return true; }
    /// Water has no second action.
    void SecondAction() override;
};

}  // namespace greyfen
