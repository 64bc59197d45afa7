#pragma once

#include "core/events/action_type.h"
#include "core/popups/new_level_message.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/schema.h"

#include <functional>
#include <memory>
#include <string>

namespace greyfen {

class Item;
class Message;
class NewLevelMessage;
class Perk;

/// Opens the game's popups: information, information with a quest action, the perk card, the item card for
/// buying with the premium currency, two confirmations, and the new-level panel. Each popup but the panel is a
/// new instance of its authored template under the messenger's object; an earlier popup stays open. Callers
/// pass finished texts to the information and confirmation popups; the cards build theirs from text keys. A
/// popup whose template is missing or broken is logged and not shown; the game goes on without it.
class Messenger final : public engine::Component {
public:
    static void Describe(engine::Schema<Messenger>& schema) {
        schema.Required("perkMessage", &Messenger::perkMessage);
        schema.Required("messageInfo", &Messenger::messageInfo);
        schema.Required("itemBuyMessage", &Messenger::itemBuyMessage);
        schema.Required("confirmationMessage", &Messenger::confirmationMessage);
        schema.Required("questMessageInfo", &Messenger::questMessageInfo);
        schema.Optional("newLevelMessage", &Messenger::newLevelMessage);
    }

    /// Template paths of the popups.
    std::string perkMessage;
    std::string messageInfo;
    std::string itemBuyMessage;
    std::string confirmationMessage;
    std::string questMessageInfo;
    engine::Ref<NewLevelMessage> newLevelMessage;

    /// The serving messenger, the newest one created; nullptr when there is none.
    static Messenger* Instance() { return instance_.Get(); }
    /// Forgets the serving messenger.
    static void ResetForTests() { instance_.Reset(); }

    void ShowInfoMessage(const std::string& m_name, const std::string& m_desc);
    void ShowQuestInfoMessage(const std::string& m_name, const std::string& m_desc, ActionType actionType);
    void ShowPerkMessage(Perk& perk);
    void ShowItemBuyForEuroMessage(const std::shared_ptr<Item>& item);
    void ShowItemBuyForEuroSaleMessage(const std::shared_ptr<Item>& item, float salePrice);
    void ShowNewLevelMessage(int skillPointsToAdd);
    /// Both buttons shown; evnt joins button 1's click actions. Answers the popup (nullptr when it could not be
    /// opened), so that a caller whose question goes out of date can close it.
    Message* ShowConfirmationAllMessage(std::function<void()> evnt, const std::string& n, const std::string& d);
    /// As above with button 0 hidden.
    Message* ShowConfirmationMessage(std::function<void()> evnt, const std::string& n, const std::string& d);

protected:
    void OnCreate() override;

private:
    /// A new popup of the template, or nullptr (and an error line) when the template is missing or broken.
    Message* Open(const std::string& templatePath);
    void ShowItemCard(const std::shared_ptr<Item>& item, bool sale, float salePrice);
    Message* ShowConfirmation(std::function<void()> evnt, const std::string& n, const std::string& d, bool both);

    static inline engine::Ref<Messenger> instance_;
};

}  // namespace greyfen
