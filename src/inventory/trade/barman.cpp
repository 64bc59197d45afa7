/*
 * Runs a conversation with the bartender and prepares what he sells. Use opens the dialogue,
 * filters the price list by reputation and then copies the result into the equipment's stock. The
 * dialogue's buttons act later, so the trade answer opens a stock that Use has already rebuilt.
 */
#include "inventory/trade/barman.h"

#include "core/text/localize.h"
#include "engine/scene/scene_object.h"
#include "model/items/item.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc.h"
#include "player/spawn/player_factory.h"
#include "player/stats/player_stats.h"
#include "quests/dialogue/dialog_manager.h"
#include "quests/dialogue/dialogue_npc.h"
#include "quests/fractions/fraction.h"

#include <cstdint>

namespace greyfen {

void Barman::Describe(engine::Schema<Barman>& schema) {
    schema.Optional("interactionType", &Barman::interactionType);
    schema.Optional("dialogueNpc", &Barman::dialogueNpc);
    schema.Optional("interactIcon", &Barman::interactIcon);
    schema.Optional("npc", &Barman::npc);
    schema.Optional("npcEquipment", &Barman::npcEquipment);
    schema.Optional("overallItemList", &Barman::overallItemList);
}

void Barman::OnCreate() {
    // References set beforehand are kept; only empty ones are looked up on the object.
    if (!npc) npc = Owner().GetComponent<NPC>();
    if (!npcEquipment) npcEquipment = Owner().GetComponent<NPCEquipment>();
}

// The filter has to run before the stock is filled, because SetBarmanItems copies from
// currentItemsToSell. Both run even when no dialogue could be created.
void Barman::Use(Character*) {
    CreateDialogue(npc.Get());
    SetCurrentItemsToSell();
    SetBarmanItems();
}

DialogueNpc* Barman::CreateDialogue(NPC* speaker) {
    DialogManager* manager = DialogManager::Singleton();
    DialogueNpc* dialogue = manager ? manager->CreateDialogue(speaker, dialogueNpc) : nullptr;
    if (!dialogue) return nullptr;
    dialogue->SetMessage(L::Localize("DescWords.TraderDialogue"));
    // The handlers hold a Ref and check it on each click, so a click after the bartender is gone
    // does nothing.
    const engine::Ref<Barman> self{this};
    dialogue->SetButton(0, L::Localize("Button.Quests"), [self] {
        if (Barman* barman = self.Get()) barman->TakeQuest();
    });
    dialogue->SetButton(1, L::Localize("Button.Trade"), [self] {
        if (Barman* barman = self.Get()) barman->OpenTradePanel();
    });
    dialogue_ = dialogue;
    return dialogue;
}

std::vector<std::shared_ptr<const Item>> Barman::ItemsForReputation(
    const std::vector<std::shared_ptr<const Item>>& list, int reputation) {
    std::vector<std::shared_ptr<const Item>> offered;
    // Both products are computed in 64 bits, since a reputation of 214749 times 10000 already
    // exceeds a 32-bit int. Reputation 3 covers 30000: a good at 500 with stacks of 60 is offered,
    // one at 501 is not.
    const std::int64_t covered = static_cast<std::int64_t>(reputation) * 10000;
    for (const auto& good : list)
        if (good && covered >= static_cast<std::int64_t>(good->BuyPrice) * good->maximumStacks) offered.push_back(good);
    return offered;
}

const std::vector<std::shared_ptr<const Item>>& Barman::SetCurrentItemsToSell() {
    currentItemsToSell.clear();
    // Reputation stays 0 when the player's stats, the NPC or his faction is missing, which leaves
    // only goods whose price is not above zero.
    int reputation = 0;
    const PlayerStats* stats = PlayerStats::Instance();
    const NPC* unit = npc.Get();
    if (stats && unit && unit->Fraction()) reputation = stats->GetFractionReputation(*unit->Fraction());
    currentItemsToSell = ItemsForReputation(overallItemList, reputation);
    return currentItemsToSell;
}

void Barman::SetBarmanItems() {
    NPCEquipment* stock = npcEquipment.Get();
    if (!stock) return;
    // Whatever the stock held before is discarded at each conversation.
    stock->NpcItems.clear();
    // No null check is needed here, as ItemsForReputation leaves empty entries out.
    for (const auto& good : currentItemsToSell) stock->NpcItems.push_back(good->GetCopy());
}

void Barman::OpenTradePanel() {
    if (NPCEquipment* stock = npcEquipment.Get()) stock->Use(PlayerFactory::LocalCharacter());
}

void Barman::TakeQuest() {
    if (DialogManager* manager = DialogManager::Singleton()) manager->MakeQuestFactions(npc.Get());
}

}  // namespace greyfen
