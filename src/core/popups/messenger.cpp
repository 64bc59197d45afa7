/*
 * Creates popups from templates under the messenger's own object and fills in their parts. The
 * information, perk, item and confirmation popups share one path: Open makes and places the popup,
 * a null answer ends the call, the small helpers write texts and colours, and BindAction ties a
 * button to its effect. The helpers skip a part that the popup lacks, so a template may leave some
 * out. The new-level panel takes another way: it exists already and is only shown and filled.
 */
#include "core/popups/messenger.h"

#include "core/popups/message.h"
#include "core/popups/new_level_message.h"
#include "core/popups/popup_action.h"
#include "core/text/localize.h"
#include "core/text/quality_text.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/services/log.h"
#include "model/items/item.h"
#include "model/items/item_enums.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/module.h"
#include "player/perks/perk.h"
#include "quests/main_quests/quest_action_button.h"

#include <fmt/format.h>

#include <utility>

namespace greyfen {
namespace {

void SetText(const engine::Ref<engine::UiText>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

void SetColoured(const engine::Ref<engine::UiText>& text, std::string value, const engine::Color& colour) {
    if (!text) return;
    text->SetText(std::move(value));
    text->SetColor(colour);
}

void Tint(const engine::Ref<engine::UiImage>& image, const engine::Color& colour) {
    if (image) image->SetColor(colour);
}

engine::Color RarityColour(const Item& item) {
    // The colour table may not exist; white then stands in, so that the card still opens.
    const ItemRarityColors* colours = ItemRarityColors::singleton();
    return colours ? colours->GetRarityColor(EnumName(item.rarityType)) : engine::Color::White();
}

engine::Color PerkColour(const Perk& perk) {
    const ItemRarityColors* colours = ItemRarityColors::singleton();
    return colours ? colours->GetColorPerk(EnumName(perk.characteristic)) : engine::Color::White();
}

void ShowButton(const Message& message, std::size_t index, bool shown) {
    if (engine::Button* button = message.ButtonAt(index)) button->Owner().SetActive(shown);
}

/// Makes the button run the action when clicked, after what the popup itself authored.
void BindAction(Message& message, std::size_t index, std::function<void()> action) {
    engine::Button* button = message.ButtonAt(index);
    if (!button) return;
    // The action lives in a component on the button's own object, so the listener and its action
    // go away together with the popup.
    auto& holder = button->Owner().AddComponent<PopupAction>();
    holder.action = std::move(action);
    button->OnClick.Add(&holder, &PopupAction::Run);
}

/// Puts a new popup beneath the popups that already stand open, so that messages given together are read in the
/// order in which they were given: a quest's reward before the job that follows it.
void PlaceBeneathOpenPopups(engine::SceneObject& popup) {
    engine::SceneObject* parent = popup.Parent();
    if (!parent) return;
    // The scan goes up from the first sibling and stops at the first open popup, the lowest one.
    // With popups at 2 and 3 and the new one at 4, the new one takes index 2 and the others move
    // to 3 and 4.
    for (std::size_t index = 0; index < parent->ChildCount(); ++index) {
        engine::SceneObject& other = parent->Child(index);
        // Reaching the new popup itself means that no open popup comes before it, so it keeps its
        // place.
        if (&other == &popup) return;
        // Hidden children, popups already being destroyed and objects without a Message do not
        // count as open popups.
        if (other.ActiveSelf() && !other.Destroying() && other.GetComponent<Message>()) {
            popup.SetSiblingIndex(index);
            return;
        }
    }
}

}  // namespace

void Messenger::OnCreate() { instance_ = this; }

Message* Messenger::Open(const std::string& templatePath) {
    try {
        engine::SceneObject& popup = engine::Instantiate(templatePath, Owner());
        auto* message = popup.GetComponent<Message>();
        if (!message) {
            // Destroyed before the throw, or the unusable object would stay under the messenger.
            // The catch below turns the throw into nullptr.
            popup.Destroy();
            throw engine::ContentError(templatePath + ": a popup without a Message at its root");
        }
        PlaceBeneathOpenPopups(popup);
        return message;
    } catch (const std::exception& error) {
        // A bad template costs its popup only: the caller goes on as if it had been shown.
        engine::Log::Error("{} :: the popup \"{}\" cannot be opened: {}", LogName(), templatePath, error.what());
        return nullptr;
    }
}

void Messenger::ShowInfoMessage(const std::string& m_name, const std::string& m_desc) {
    Message* opened = Open(messageInfo);
    if (!opened) return;
    Message& message = *opened;
    SetText(message.name_, m_name);
    SetText(message.infoDesc, m_desc);
    // Sets both buttons outright, so the popup shows only button 0 whatever the template authored.
    ShowButton(message, 0, true);
    ShowButton(message, 1, false);
}

void Messenger::ShowQuestInfoMessage(const std::string& m_name, const std::string& m_desc, ActionType actionType) {
    Message* opened = Open(questMessageInfo);
    if (!opened) return;
    Message& message = *opened;
    // A popup without a QuestActionButton still shows its texts; the action type is then unused.
    if (auto* button = message.Owner().GetComponentInChildren<QuestActionButton>(true))
        button->SetActionType(actionType);
    SetText(message.name_, m_name);
    SetText(message.infoDesc, m_desc);
    ShowButton(message, 0, true);
    ShowButton(message, 1, false);
}

void Messenger::ShowPerkMessage(Perk& perk) {
    Message* opened = Open(perkMessage);
    if (!opened) return;
    Message& message = *opened;
    const engine::Color colour = PerkColour(perk);
    // The perk's key yields two text keys: a namekey of "Swift" reads "Perk.Swift" for the name
    // and "Perk.Swift.Desc" for the description.
    SetColoured(message.name_, L::Localize("Perk." + perk.namekey), colour);
    SetText(message.infoDesc, perk.RequiredDescription());
    SetColoured(message.featureDesc, L::Localize("Perk." + perk.namekey + ".Desc"), colour);
    if (message.ItemIcon) {
        message.ItemIcon->SetSprite(perk.sprite);
        message.ItemIcon->SetColor(colour);
        message.ItemIcon->SetEnabled(perk.sprite != nullptr);
    }
    // The popup holds the perk by handle and does not keep it alive; if the perk is gone by the
    // time of the click, nothing is studied.
    BindAction(message, 0, [target = engine::Ref<Perk>(perk)] {
        if (target) target->StudyPerk();
    });
    // Button 0 shows only while isMustOpen is set and isOpen is not; in the other cases the card
    // is for reading only.
    ShowButton(message, 0, perk.isMustOpen && !perk.isOpen);
}

// The 1 has no effect, since ShowItemCard reads salePrice only when sale is true.
void Messenger::ShowItemBuyForEuroMessage(const std::shared_ptr<Item>& item) { ShowItemCard(item, false, 1); }

void Messenger::ShowItemBuyForEuroSaleMessage(const std::shared_ptr<Item>& item, float salePrice) {
    ShowItemCard(item, true, salePrice);
}

void Messenger::ShowItemCard(const std::shared_ptr<Item>& item, bool sale, float salePrice) {
    if (!item) return;
    Message* opened = Open(itemBuyMessage);
    if (!opened) return;
    Message& message = *opened;
    // Must stay ahead of the reads of itemDescription and itemDescriptionValues below, or whatever
    // it changes there would miss the card.
    item->ComposeDescription();
    const engine::Color colour = RarityColour(*item);
    const std::string rarity = EnumName(item->rarityType);
    SetColoured(message.name_, L::Localize(item->NameKey()), colour);
    SetText(message.stack, std::to_string(item->maximumStacks));
    SetColoured(message.quality, QualityText(rarity), colour);
    Tint(message.frame, colour);
    Tint(message.edging, colour);

    std::string feature = item->itemDescription;
    // Only a module offered at the full price gets the extra line; the cast gives null for other
    // kinds of item.
    if (const auto* module = dynamic_cast<const Module*>(item.get()); module && !sale)
        feature += "\n<size=24>" + module->UsedByList + "</size>";
    SetText(message.featureDesc, std::move(feature));
    SetText(message.featureDescValues, item->itemDescriptionValues);
    if (message.ItemIcon) {
        message.ItemIcon->SetSprite(item->Icon());
        message.ItemIcon->SetEnabled(item->Icon() != nullptr);  // no plain rectangle in place of a picture
    }

    // This price only feeds the label. The buying calls below are not given it, so the label
    // matches the charge only as long as the item's pricing and buying methods agree.
    const int price = sale ? item->EuroSalePrice(salePrice) : item->EuroPrice();
    if (engine::Button* buy = message.ButtonAt(0))
        if (auto* label = buy->Owner().GetComponentInChildren<engine::UiText>(true))
            label->SetText(fmt::format("{}\n(<color=red>-{} Ⓝ</color>)", L::Localize("DescWords.Buy"), price));
    if (sale)
        BindAction(message, 0, [item, salePrice] { item->BuyItemForEuroSale(salePrice); });
    else
        BindAction(message, 0, [item] { item->BuyItemForEuro(); });
    SetText(message.infoDesc, L::Localize("DescItem." + item->artDescKey));
}

void Messenger::ShowNewLevelMessage(int skillPointsToAdd) {
    // The panel is optional and is reused from level to level; without one the call does nothing.
    if (!newLevelMessage) return;
    newLevelMessage->Show();
    newLevelMessage->ComposeMessage(skillPointsToAdd);
}

Message* Messenger::ShowConfirmationAllMessage(std::function<void()> evnt, const std::string& n, const std::string& d) {
    return ShowConfirmation(std::move(evnt), n, d, true);
}

Message* Messenger::ShowConfirmationMessage(std::function<void()> evnt, const std::string& n, const std::string& d) {
    return ShowConfirmation(std::move(evnt), n, d, false);
}

Message* Messenger::ShowConfirmation(std::function<void()> evnt, const std::string& n, const std::string& d,
                                     bool both) {
    Message* opened = Open(confirmationMessage);
    if (!opened) return nullptr;
    Message& message = *opened;
    SetText(message.name_, n);
    SetText(message.infoDesc, d);
    // The action goes on button 1, not on button 0 as in the cards. Button 0 gets no action here,
    // so a click on it does only what the popup authored.
    BindAction(message, 1, std::move(evnt));
    // With both set, neither button's visibility is touched, so the template must have them shown
    // itself.
    if (!both) ShowButton(message, 0, false);
    // The popup is destroyed when it closes, so a caller that keeps this pointer for later should
    // hold it through a Ref.
    return opened;
}

}  // namespace greyfen
