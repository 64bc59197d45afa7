#pragma once

#include "engine/physics/contact_listeners.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

#include <glm/vec2.hpp>

#include <string>

namespace greyfen {

/// A one-shot trigger: the first character that enters it has an object placed at a fixed offset from it, out
/// of its sight, and the trigger removes itself. Creatures and other bodies that pass through use nothing up.
class OutOfVisionSpawner : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<OutOfVisionSpawner>& schema);

    bool isAlreadyTriggered = false;
    /// The point used.
    glm::vec2 spawnPosition{0, 0};
    /// Template path of what is placed.
    std::string objectToSpawn;

    /// Where the object goes, from the entering character.
    static constexpr glm::vec2 kOffset{20, -25};

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace greyfen
