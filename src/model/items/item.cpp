/*
 * Holds the behaviour items share: the text builder, the name key, the start-up steps, the premium
 * prices and the record fields. The composed-text getters rebuild both columns through the virtual
 * ComposeDescription and return one of them.
 */
#include "model/items/item.h"

#include "core/text/localize.h"
#include "engine/render/sprite.h"

#include <cmath>

namespace greyfen {

// One string serves all items, so a caller must clear it before starting a text and copy the
// result out before another text is begun.
std::string& Item::sb() {
    static std::string builder;
    return builder;
}

std::string Item::NameKey() const { return EnumName(Type) + "." + itemName; }

// Awake comes first so that Enable can use what it derived; CopyOf keeps the same order.
void Item::OnLoaded() {
    Awake();
    Enable();
}

// This makes a plain Item, so a derived class must override it to keep its own type and fields.
std::shared_ptr<Item> Item::GetCopy() const { return CopyOf(*this); }

std::string Item::GetComposedDescription() {
    ComposeDescription();
    return itemDescription;
}

std::string Item::GetComposedDescriptionValues() {
    ComposeDescription();
    return itemDescriptionValues;
}

int Item::EuroPrice() const {
    // The unit price is truncated before it is multiplied: a BuyPrice of 120 gives 2, and a stack
    // of 10 costs 20.
    const float unit = std::trunc(static_cast<float>(BuyPrice) / 50.0f);
    const int price = maximumStacks * static_cast<int>(unit);
    return price <= 10 ? 10 : price;
}

int Item::EuroSalePrice(float sale) const {
    // Here truncation waits for the whole product: 120 / 50 x 10 x 0.5 gives 12.
    const float product = static_cast<float>(BuyPrice) / 50.0f * static_cast<float>(maximumStacks) * sale;
    // NaN and infinity have no integer value, so they fall back to the lowest price.
    if (!std::isfinite(product)) return 10;
    const float truncated = std::trunc(product);
    if (truncated <= 10) return 10;
    // The limit is tested before the cast because converting a float outside the int range is
    // undefined.
    if (truncated >= 2147483520.0f) return 2147483520;  // the largest float below the integer range
    return static_cast<int>(truncated);
}

void Item::Describe(engine::RecordSchema<Item>& schema) {
    schema.Optional("Type", &Item::Type);
    schema.Optional("id", &Item::id);
    schema.Optional("icon", &Item::icon);
    schema.Optional("itemName", &Item::itemName);
    schema.Optional("itemDescription", &Item::itemDescription);
    schema.Optional("itemDescriptionValues", &Item::itemDescriptionValues);
    schema.Optional("artDescKey", &Item::artDescKey);
    schema.Optional("CurrentDurabilityToSave", &Item::CurrentDurabilityToSave);
    schema.Optional("hash", &Item::hash);
    schema.Optional("rarityType", &Item::rarityType);
    schema.Optional("maximumStacks", &Item::maximumStacks);
    schema.Optional("Weight", &Item::Weight);
    schema.Optional("SellPrice", &Item::SellPrice);
    schema.Optional("BuyPrice", &Item::BuyPrice);
    schema.Optional("SellCoeficient", &Item::SellCoeficient);
    schema.Optional("Category", &Item::Category);
    schema.Optional("IsBroken", &Item::IsBroken);
}

}  // namespace greyfen
