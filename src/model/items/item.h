#pragma once

#include "engine/assets/data_asset.h"
#include "engine/render/sprite.h"
#include "model/items/item_enums.h"
#include "model/items/rarity_config.h"

#include <memory>
#include <string>

namespace greyfen {

class BaseItemSlot;

/// Base of every item. The authored items are templates: data assets, loaded once and never changed by play.
/// Every item that a slot, a container, an NPC or a workbench holds is a copy made by GetCopy, owned by its
/// holder; two copies of one template are two items.
class Item : public engine::DataAsset, public std::enable_shared_from_this<Item> {
public:
    Item() = default;
    Item(const Item& other) = default;
    ~Item() override = default;

    /// The item kind; its enumerator name is also the group of the item's name key.
    ItemType Type = ItemType::Weapon;
    std::shared_ptr<const engine::Sprite> icon;
    /// The name key: the shown name is the text of Type's name, ".", and itemName.
    std::string itemName;
    /// The label and value columns of the composed description.
    std::string itemDescription;
    std::string itemDescriptionValues;
    /// Key of the flavour text: callers localise "DescItem." followed by it.
    std::string artDescKey = "DescItem.";
    /// The durability as an integer, taken when the item is turned into its record.
    int CurrentDurabilityToSave = 0;
    /// Tells copies of one template apart where that matters; the hash code of a wearable.
    int hash = 0;
    RarityConfig::RarityType rarityType = RarityConfig::RarityType::Common;
    /// How many units one slot may hold.
    int maximumStacks = 1;
    /// Kilograms a unit.
    float Weight = 0;
    /// Rubles when the player sells or buys; BuyPrice is also the base of the premium-currency price.
    int SellPrice = 0;
    int BuyPrice = 0;
    float SellCoeficient = 0.7f;
    ::greyfen::Category Category = ::greyfen::Category::Details;
    /// Cannot be dragged and is skipped by taking all loot.
    bool IsBroken = false;

    /// The text builder that every item shares for composing texts.
    static std::string& sb();

    const std::string& ID() const { return id; }
    void SetID(std::string value) { id = std::move(value); }

    virtual std::shared_ptr<const engine::Sprite> Icon() const { return icon; }
    std::shared_ptr<const engine::Sprite> GetIcon() const { return Icon(); }
    /// The rarity record of rarityType.
    RarityConfig::Rarity Rare() const { return RarityConfig::GetRarityByType(rarityType); }
    /// The shown name's key: the Type's enumerator name, ".", and itemName.
    std::string NameKey() const;

    /// A new copy of this item of its own class, with the fields it holds now, its creation and enable steps
    /// run again; nothing when this item has been destroyed.
    virtual std::shared_ptr<Item> GetCopy() const;
    /// Discards a copy: nothing for a plain item; a wearable can no longer be copied afterwards.
    virtual void Destroy() {}
    bool IsDestroyed() const { return destroyed_; }
    /// Empty for a plain item; a wearable gives the name of its EquipmentType.
    virtual std::string GetItemType() const { return {}; }
    /// Empty for a plain item; wearables and usable items list their modifiers.
    virtual std::string GetDescription();
    /// Composes both description columns for an item shown in a slot.
    virtual void ComposeDescription(BaseItemSlot& itemSlot);
    /// Composes both columns where no slot exists.
    virtual void ComposeDescription();
    /// Buys a stack for the premium currency.
    virtual void BuyItemForEuro();
    /// The same at a sale factor of the price (0.5 for half the price).
    virtual void BuyItemForEuroSale(float sale);

    std::string GetComposedDescription();
    std::string GetComposedDescriptionValues();

    /// The premium-currency price of a stack: maximumStacks x (BuyPrice / 50 truncated), at least 10.
    int EuroPrice() const;
    /// The sale price: (BuyPrice / 50) x maximumStacks x sale truncated, at least 10.
    int EuroSalePrice(float sale) const;

    /// A copy, live in play: its enable step listens to the game's events, which a template never does.
    bool IsCopy() const { return isCopy_; }

    /// Runs the creation step, then the enable step, as the engine does for a loaded template.
    void OnLoaded() final;

    static void Describe(engine::RecordSchema<Item>& schema);

protected:
    /// The creation step: sets what the class derives from its fields (slot kind, grav armour).
    virtual void Awake() {}
    /// The enable step: builds what the object needs while it exists (a weapon's stats).
    virtual void Enable() {}

    template <class T>
    static std::shared_ptr<Item> CopyOf(const T& source) {
        if (source.destroyed_) return nullptr;
        auto copy = std::make_shared<T>(source);
        Item& item = *copy;
        item.isCopy_ = true;
        item.Awake();
        item.Enable();
        return copy;
    }

    void MarkDestroyed() { destroyed_ = true; }

    std::string id;

private:
    void BuyAtPrice(int price);

    bool isCopy_ = false;
    bool destroyed_ = false;
};

}  // namespace greyfen
