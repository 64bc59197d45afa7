#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

namespace engine {
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

namespace greyfen {

class ItemSlot;
class RarityLighting;

/// One place of a rack in the world: draws the icon of the weapon in its stand cell, nothing while the cell
/// is empty, with the rarity light among its children behind it.
class StandItem final : public engine::Component {
public:
    static void Describe(engine::Schema<StandItem>& schema);

    engine::Ref<engine::SpriteRenderer> icon;
    /// The stand cell that the place shows.
    engine::Ref<ItemSlot> connectedSlot;

    RarityLighting* Lightning() const;
    void SetLightning(RarityLighting* light);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    engine::Ref<RarityLighting> lightning_;
};

/// Gives a rarity light the outline of the weapon in front of it: the mask takes whatever sprite the icon
/// renderer shows at the moment.
class SpriteMaskForStandLight final : public engine::Component {
public:
    static void Describe(engine::Schema<SpriteMaskForStandLight>& schema);

    engine::Ref<engine::SpriteMask> mask;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace greyfen
