#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <memory>

namespace engine {
class Button;
class SceneObject;
class UiImage;
class UiText;
}  // namespace engine

namespace greyfen {

class Item;

/// One offer of the premium-currency shop: the item's icon and name, its price in the premium currency and a
/// buy button that opens the purchase card. The card buys; the slot never does. A sale factor below 1 shows
/// the regular price struck over the sale price and opens the card of the sale.
class ShopSlot final : public engine::Component {
public:
    static void Describe(engine::Schema<ShopSlot>& schema);

    /// The sale factor; below 1 the slot shows a sale price.
    float sale = 1;
    engine::Ref<engine::UiText> labelText;
    /// The regular price, shown struck over a sale price only.
    engine::Ref<engine::UiText> priceTextOld;
    /// The price to pay.
    engine::Ref<engine::UiText> priceText;
    engine::Ref<engine::Button> buyBtn;
    /// Whether the sale badge shows once the slot starts.
    bool saleLabel = false;
    engine::Ref<engine::SceneObject> saleObj;
    /// The item's icon.
    engine::Ref<engine::UiImage> img;
    /// The offered template.
    std::shared_ptr<const Item> item;
    /// How many units the shown price counts.
    int Amount = 1;

    /// Fills the slot from its item: icon, rarity colour, name, prices and the buy button's card. Nothing
    /// without an item.
    void UploadInfo();

    /// Amount x (BuyPrice / 50, truncated); 10 when that is 10 or less.
    static int RegularPrice(const Item& item, int amount);
    /// sale x BuyPrice / 50 x amount, truncated; 10 when that is 10 or less.
    static int SalePrice(const Item& item, float sale, int amount);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void OpenCard();
    void OpenSaleCard();
};

}  // namespace greyfen
