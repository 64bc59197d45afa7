#pragma once

#include "engine/scene/event.h"
#include "model/items/equipable_modifier.h"

#include <memory>
#include <string>

namespace engine {
struct Sprite;
}

namespace greyfen {

class InventorySystemController;
class UsableItem;

/// An instant effect of a usable item.
class IUsableEffect {
public:
    virtual ~IUsableEffect() = default;
    virtual void ExecuteEffect(UsableItem& parentItem, InventorySystemController& character) = 0;
    virtual std::string GetDescription() = 0;
};

/// An instant effect: which need it changes and by how much (the statType and the BaseValue of its
/// modifier). The change itself is made by the usable item; the effect announces the use.
class UsableItemEffect : public IUsableEffect {
public:
    EquipableModifier modifier;
    std::string description;

    /// Raises the use event of the game.
    void ExecuteEffect(UsableItem& parentItem, InventorySystemController& character) override;
    std::string GetDescription() override { return description; }

    const std::shared_ptr<const engine::Sprite>& Icon() const { return icon; }
    void SetIcon(std::shared_ptr<const engine::Sprite> value) { icon = std::move(value); }

    /// Nothing raises or hears it yet.
    static inline engine::Event<float> OnHealthTaken;

    static void Describe(engine::RecordSchema<UsableItemEffect>& schema);

private:
    std::shared_ptr<const engine::Sprite> icon;
};

}  // namespace greyfen
