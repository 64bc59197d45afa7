/*
 * Fills one shop offer from its item and prices it. UploadInfo does the main work: it sets the
 * pictures, the name and the prices and binds the buy button to one of two cards. It runs at each
 * enabling and does nothing without an item, so code that sets item, sale or Amount on an enabled
 * slot must call it again. A press asks the messenger to show the card.
 */
#include "inventory/shop/shop_slot.h"

#include "core/popups/messenger.h"
#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/items/item.h"
#include "model/items/item_enums.h"
#include "model/items/item_rarity_colors.h"

#include <cmath>
#include <string>

namespace greyfen {
namespace {

constexpr const char* kSign = "Ⓝ";

/// A price from its unscaled product: truncated, 10 at the least, kept within the integer range.
int PriceOf(float product) {
    if (!std::isfinite(product)) return 10;
    const float truncated = std::trunc(product);
    if (truncated <= 10) return 10;
    if (truncated >= 2147483520.0f) return 2147483520;  // the largest float below the integer range
    return static_cast<int>(truncated);
}

std::string PriceText(int price) { return std::to_string(price) + kSign; }

}  // namespace

void ShopSlot::Describe(engine::Schema<ShopSlot>& schema) {
    schema.Optional("sale", &ShopSlot::sale);
    schema.Optional("labelText", &ShopSlot::labelText);
    schema.Optional("priceTextOld", &ShopSlot::priceTextOld);
    schema.Optional("priceText", &ShopSlot::priceText);
    schema.Optional("buyBtn", &ShopSlot::buyBtn);
    schema.Optional("saleLabel", &ShopSlot::saleLabel);
    schema.Optional("saleObj", &ShopSlot::saleObj);
    schema.Optional("img", &ShopSlot::img);
    schema.Optional("item", &ShopSlot::item);
    schema.Optional("Amount", &ShopSlot::Amount);
}

// The unit price is truncated before it is multiplied: a BuyPrice of 1290 gives 25.8, cut to 25,
// so 3 units cost 75.
int ShopSlot::RegularPrice(const Item& item, int amount) {
    const float unit = std::trunc(static_cast<float>(item.BuyPrice) / 50.0f);
    return PriceOf(static_cast<float>(amount) * unit);
}

// Truncates the final product alone: at factor 0.5, 3 units with a BuyPrice of 1290 give 0.5 x
// 25.8 x 3 = 38.7 and cost 38.
int ShopSlot::SalePrice(const Item& item, float sale, int amount) {
    return PriceOf(sale * (static_cast<float>(item.BuyPrice) / 50.0f) * static_cast<float>(amount));
}

void ShopSlot::OnEnable() { UploadInfo(); }

void ShopSlot::Start() {
    if (saleObj) saleObj->SetActive(saleLabel);
}

void ShopSlot::UploadInfo() {
    if (!item) return;
    if (img) {
        img->SetSprite(item->Icon());
        img->SetEnabled(item->Icon() != nullptr);
    }
    if (auto* frame = Owner().GetComponent<engine::UiImage>())
        if (const ItemRarityColors* colours = ItemRarityColors::singleton())
            frame->SetColor(colours->GetRarityColor(EnumName(item->rarityType)));

    const int regular = RegularPrice(*item, Amount);
    if (priceTextOld) {
        // Hidden first and shown again for a sale alone, so a slot refilled at the full price
        // drops the old one.
        priceTextOld->Owner().SetActive(false);
        priceTextOld->SetText(PriceText(regular));
    }
    if (labelText) labelText->SetText(L::Localize(item->NameKey()));

    const bool onSale = sale < 1;
    if (onSale) {
        if (priceText) priceText->SetText(PriceText(SalePrice(*item, sale, Amount)));
        if (priceTextOld) priceTextOld->Owner().SetActive(true);
    } else if (priceText) {
        priceText->SetText(PriceText(regular));
    }
    if (!buyBtn) return;
    // Without the clearing, each refill would add one more handler and a press would open several
    // cards.
    buyBtn->OnClick.Clear();
    if (onSale)
        buyBtn->OnClick.Add(this, &ShopSlot::OpenSaleCard);
    else
        buyBtn->OnClick.Add(this, &ShopSlot::OpenCard);
}

// The card gets a copy of its own: it writes the item's description, and the shop's templates stay as authored.
void ShopSlot::OpenCard() {
    if (Messenger* messenger = Messenger::Instance(); messenger && item)
        messenger->ShowItemBuyForEuroMessage(item->GetCopy());
}

// Hands over the factor as it stands at the press, not the price shown.
void ShopSlot::OpenSaleCard() {
    if (Messenger* messenger = Messenger::Instance(); messenger && item)
        messenger->ShowItemBuyForEuroSaleMessage(item->GetCopy(), sale);
}

}  // namespace greyfen
