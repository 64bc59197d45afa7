#pragma once

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "world/targets/plain_interactable.h"

#include <memory>

namespace engine {
class NetworkView;
class UiImage;
}  // namespace engine

namespace greyfen {

class Character;
class Item;
class PlayerDeath;
class UsableItem;

/// Another player's character as a patient: within reach, while its health is at 30 percent or less, the
/// interaction button heals it with a heal item or, when it is dead, revives it with a first-aid kit, after
/// 4 s of treatment in which neither may walk away. The owner's own copy, and every copy in the bar, take no
/// part in interaction.
class PlayerCoopInteraction : public engine::Component, public PlainInteractable<PlayerCoopInteraction> {
public:
    static void Describe(engine::Schema<PlayerCoopInteraction>& schema);
    PlayerCoopInteraction() { notInterractable = true; }

    engine::Ref<Character> character;
    engine::Ref<PlayerDeath> playerDeath;
    engine::Ref<engine::UiImage> HealthICon;
    engine::Ref<engine::NetworkView> pv;

    /// The length of a treatment, and how far the patient may be moved meanwhile.
    static constexpr double kTreatmentSeconds = 4;
    static constexpr float kMaxPatientShift = 2;
    /// The heal of an item without effects on the health maximum.
    static constexpr int kDefaultHeal = 10;

    /// What a heal item gives, with the treating player's medicine skill.
    static int HealOf(const UsableItem& item, float medicine);

    // ITarget and IInteractable (the plain flags come with PlainInteractable).
    bool OfferedForInteraction() const override { return TakesPart(); }
    void Use(Character* sender) override;
    void SecondAction() override;

    /// False on the owner's client and, for every copy, in the bar.
    bool TakesPart() const;
    /// Whether a treatment runs.
    bool Treating() const { return treating_; }

protected:
    void Start() override;

private:
    engine::Routine Heal(std::shared_ptr<UsableItem> healItem);
    engine::Routine Revive(std::shared_ptr<UsableItem> healItem);
    engine::Routine MovementCheckRoutine();
    /// The common start of both treatments; false when the local character may not start one now.
    bool BeginTreatment(const std::shared_ptr<UsableItem>& healItem);
    /// Takes one unit of the item out of the local inventory; false when it is no longer there.
    static bool Consume(const UsableItem& healItem);
    void EndTreatment();

    bool treating_ = false;
};

}  // namespace greyfen
