#pragma once

#include "crafting/shelter/construct_object_data_container.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"
#include "world/targets/plain_interactable.h"

#include <memory>

namespace engine {
struct Sprite;
}

namespace greyfen {

/// What the bed and the door share: their second action opens the adjustment panel of their object, and
/// their outline shows while they are selected.
template <class Self>
class ShelterFurniture : public PlainInteractable<Self> {
public:
    ShelterFurniture() { this->interactionType = ::greyfen::InteractionType::adjustment; }

    engine::Ref<ConstructObjectDataContainer> constuctObjectData;

    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool) override {}
    void OnSelected() override { ShowOutline(true); }
    void OnDeselected() override { ShowOutline(false); }
    void SecondAction() override;

protected:
    void ShowOutline(bool on);
};

/// A bed of the shelter: sleeping in it (free, at any time) fills health and stamina and gives vigour.
class Bed final : public engine::Component, public ShelterFurniture<Bed> {
public:
    static void Describe(engine::Schema<Bed>& schema);

    static constexpr float kVigourSeconds = 1200;

    float animationDuration = 1;
    float waitTimeAfterLoad = 0.1f;
    float sleepDuration = 5;

    /// Asks for an interstitial ad, then sleeps without waiting for it.
    void Use(Character* sender) override;
    /// The sleep: the snore, the black screen, health and stamina to their maxima at once, vigour.
    void Sleep();

protected:
    void OnCreate() override;
};

/// A door of the shelter: nothing to use, but it can be adjusted.
class Door final : public engine::Component, public ShelterFurniture<Door> {
public:
    static void Describe(engine::Schema<Door>& schema);

    void Use(Character*) override {}

protected:
    void OnCreate() override;
};

/// A free spot: using one on the floor opens the builder on it; a wall spot refuses with a warning.
class EmptyConstructObject final : public engine::Component, public PlainInteractable<EmptyConstructObject> {
public:
    static void Describe(engine::Schema<EmptyConstructObject>& schema);

    engine::Ref<ConstructObjectDataContainer> constructObjectData;

    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool) override {}
    int Priority() const override { return 11; }
    void Use(Character* sender) override;

protected:
    void OnCreate() override;
};

}  // namespace greyfen
