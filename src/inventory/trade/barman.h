#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "world/targets/i_interactable.h"
#include "world/targets/interaction_type.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct Sprite;
}

namespace greyfen {

class DialogueNpc;
class Item;
class NPC;
class NPCEquipment;

/// The bartender of a faction: using him opens a small dialogue with a quests answer and a trade answer, and
/// rebuilds his stock from his price list by the player's reputation with his faction, so that a change of
/// reputation shows at the next conversation. He trades through the equipment on his object.
class Barman : public engine::Component, public IInteractable {
public:
    static void Describe(engine::Schema<Barman>& schema);

    ::greyfen::InteractionType interactionType = ::greyfen::InteractionType::regular;
    /// The template of his dialogue; each conversation is a new one.
    std::string dialogueNpc;
    std::shared_ptr<const engine::Sprite> interactIcon;
    /// The NPC and the equipment on the same object, found when the bartender is created.
    engine::Ref<::greyfen::NPC> npc;
    engine::Ref<::greyfen::NPCEquipment> npcEquipment;
    bool isTargeted = true;
    bool notInterractable = false;
    /// Everything he can sell, in the order he offers it.
    std::vector<std::shared_ptr<const Item>> overallItemList;
    /// What he offers now.
    std::vector<std::shared_ptr<const Item>> currentItemsToSell;

    // IInteractable
    void Use(Character* sender) override;
    bool IsAlive() const override { return true; }
    bool NotInterractable() const override { return notInterractable; }
    void SetNotInterractable(bool value) override { notInterractable = value; }
    std::shared_ptr<const engine::Sprite> InteractIcon() const override { return interactIcon; }
    ::greyfen::InteractionType InteractionType() const override { return interactionType; }
    void SetInteractionType(::greyfen::InteractionType value) override { interactionType = value; }
    glm::vec2 GetPosition() const override { return Owner().Position(); }
    engine::SceneObject& TargetObject() const override { return Owner(); }
    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool value) override { isTargeted = value; }
    int Priority() const override { return 1; }

    /// The dialogue of this conversation: his line, "Quests" and "Trade"; nullptr without a dialogue manager.
    DialogueNpc* CreateDialogue(NPC* speaker);
    /// What his list offers for a reputation: each good whose full stack's price the reputation covers
    /// (reputation x 10000 at least BuyPrice x maximumStacks), in the list's order.
    static std::vector<std::shared_ptr<const Item>> ItemsForReputation(
        const std::vector<std::shared_ptr<const Item>>& list, int reputation);
    /// Refills currentItemsToSell by the local player's reputation with his faction, and returns it.
    const std::vector<std::shared_ptr<const Item>>& SetCurrentItemsToSell();
    /// His stock becomes a copy of each good offered.
    void SetBarmanItems();
    void OpenTradePanel();
    void TakeQuest();

protected:
    void OnCreate() override;

private:
    engine::Ref<DialogueNpc> dialogue_;
};

}  // namespace greyfen
