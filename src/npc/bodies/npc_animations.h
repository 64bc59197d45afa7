#pragma once

#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace engine {
class Animator;
}

namespace greyfen {

class Humanoid;

/// Chooses a human NPC's idle pose when it starts: armed, or one of four unarmed idles at random.
class HumanoidNPCAnimations final : public engine::Component {
public:
    static void Describe(engine::Schema<HumanoidNPCAnimations>& schema);

    engine::Ref<engine::Animator> animator;
    bool hasWeapon = false;

    static constexpr int kIdleCount = 4;

    void HandleIdleAnimations();

protected:
    void Start() override;
};

/// The hooks that a human NPC's animations call: a step (silent) and the end of the death animation, after
/// which the body goes in a minute. A limping NPC limps from the start.
class NPCHumanoidAnimation final : public engine::Component {
public:
    static void Describe(engine::Schema<NPCHumanoidAnimation>& schema);

    engine::Ref<Humanoid> humanoid;
    engine::Ref<engine::Animator> animator;

    static constexpr float kBodySeconds = 60;

    void PlayStep() {}
    /// Removes the body a minute later, unless it is a player's character.
    void Die();

protected:
    void Start() override;
};

/// Marks the animations of the small swamp mutant; it has no behaviour of its own.
class ChushkaAnimation final : public engine::Component {
public:
    static void Describe(engine::Schema<ChushkaAnimation>&) {}
};

}  // namespace greyfen
