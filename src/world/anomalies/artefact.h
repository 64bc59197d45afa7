#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "world/targets/plain_interactable.h"

namespace greyfen {

/// An artifact lying in the world: using it picks it up, which hides it.
class Artefact final : public engine::Component, public PlainInteractable<Artefact> {
public:
    static void Describe(engine::Schema<Artefact>& schema) {
        schema.Optional("interactionType", &Artefact::interactionType);
        schema.Optional("Level", &Artefact::level);
        schema.Optional("scanIcon", &Artefact::interactIcon);
        schema.Optional("NotInterractable", &Artefact::notInterractable);
    }

    void Use(Character*) override { Owner().SetActive(false); }
    /// An artifact in the world has no second action.
    void SecondAction() override;

    int Level() const { return level; }
    void SetLevel(int value) { level = value; }

private:
    int level = 1;
};

}  // namespace greyfen
