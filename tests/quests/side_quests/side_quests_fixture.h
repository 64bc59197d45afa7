/*
 * Builds a small scene in which side quests can run and gives tests short ways to fill it. The
 * constructor prepares the session record, stats, locations, bag and factions, but no controller:
 * a test calls MakeController itself, so that it can first store quests for the slots to load.
 * Board, FactionSlot, GiveBoard and GiveFaction go through the controller pointer and must not be
 * called earlier. The destructor clears the global state that the set-up touched.
 */
#pragma once

#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/character_inventory.h"
#include "inventory/item_slot.h"
#include "model/items/stuff.h"
#include "npc/bodies/humanoid.h"
#include "player/stats/player_stats.h"
#include "quests/fractions/fraction.h"
#include "quests/side_quests/quest.h"
#include "quests/side_quests/quest_factions.h"
#include "quests/side_quests/quest_factions_slot.h"
#include "quests/side_quests/quest_slot.h"
#include "quests/side_quests/quests_controller.h"
#include "support/engine_fixture.h"
#include "support/made_item.h"
#include "support/save_folder.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// A game scene's side quests without the rest of the game: the character Ann with her stat block, a bag of six
/// cells, two sectors (a creature each) and the bar, a controller with three board slots under "Board" and three
/// faction slots under "Factions" (ids 1 to 3), and the settings of the device.
class SideQuestsTest : public SaveFolder, public EngineTest {
protected:
    SideQuestsTest() {
        engine_.ProjectContext().Bind(settings);
        record = std::make_shared<greyfen::SessionData>();
        // This name ends the storage key of each slot, as in "Board1Ann".
        record->CharacterName = "Ann";
        greyfen::LoadResources::SetCurrentSessionData(record);
        stats = &scene_->CreateObject("Player").AddComponent<greyfen::PlayerStats>();
        // The order matters to tests that reach the first entry by index and expect the Neutrals
        // there.
        stats->playerFractionRelations = {{"Neutrals", 0}, {"Scientists", 0}, {"Organization", 0}};

        // The mutant paths serve as keys into the table that MakeController gives to creatureOf.
        sector13 = MakeLocation("Sector_13", {"npcs/rat.json"});
        sector6 = MakeLocation("Sector_6", {"npcs/boar.json"});
        bar = MakeLocation("BarScene", {"npcs/bar_rat.json"});
        locations = &scene_->CreateObject("World").AddComponent<greyfen::CurrentLocationManager>();
        // Sector13 comes first, which makes it the sector that the bar stands for.
        locations->AllLocations = {sector13, sector6, bar};
        locations->CurrentLocation = sector13;

        auto& bagRoot = scene_->CreateObject("Bag");
        // The bag stays inactive until its cells exist and itemsParent is set, so that the
        // inventory does not come to life half wired.
        bagRoot.SetActive(false);
        auto& cells = bagRoot.CreateChild("Cells");
        for (int i = 0; i < 6; ++i) cells.CreateChild("Cell" + std::to_string(i)).AddComponent<greyfen::ItemSlot>();
        inventory = &bagRoot.AddComponent<greyfen::CharacterInventory>();
        inventory->itemsParent = &cells;
        bagRoot.SetActive(true);

        neutrals = Faction("Neutrals");
        scientists = Faction("Scientists");
    }
    ~SideQuestsTest() override {
        // The stats instance, the current session record, the faction references and the context's
        // bindings are shared beyond one test and would otherwise show up in the next.
        greyfen::PlayerStats::ResetInstance();
        greyfen::LoadResources::Reset();
        greyfen::QuestFactions::ForgetRunReferences();
        engine_.ProjectContext().Clear();
    }

    static std::shared_ptr<greyfen::Location> MakeLocation(std::string key, std::vector<std::string> mutants) {
        auto location = std::make_shared<greyfen::Location>();
        location->namekey = std::move(key);
        location->mutants = std::move(mutants);
        return location;
    }
    static std::shared_ptr<greyfen::Fraction> Faction(std::string name) {
        auto faction = std::make_shared<greyfen::Fraction>();
        faction->fractionName = std::move(name);
        return faction;
    }

    /// The controller, its slots built as the quest window builds them (hidden until they hold a quest).
    greyfen::QuestsController& MakeController() {
        auto& root = scene_->CreateObject("Quests");
        // Kept inactive while the slots are built and listed; activating it only afterwards lets
        // the controller start with all six slots in place.
        root.SetActive(false);
        controller = &root.AddComponent<greyfen::QuestsController>();
        controller->artifactsNamekeys = {"Bile"};
        controller->artifactsRareNamekeys = {"Coil"};
        controller->artifactsLegendNamekeys = {"Sallow"};
        controller->artifactsMythNamekeys = {"Lodestar"};
        // Gives the controller its creatures from a fixed table: name, level and trophy for a
        // known path, and nothing for an unknown one. The boar and the bar rat have no trophy, so
        // faction quests generated for them ask for no items.
        controller->creatureOf = [](const std::string& path) -> std::optional<greyfen::QuestsController::Creature> {
            static const std::map<std::string, greyfen::QuestsController::Creature> creatures = {
                {"npcs/rat.json", {"Flesh", 3, "RatPelt"}},
                {"npcs/boar.json", {"Boar", 7, ""}},
                {"npcs/bar_rat.json", {"BarRat", 1, ""}}};
            const auto found = creatures.find(path);
            if (found == creatures.end()) return std::nullopt;
            return found->second;
        };
        auto& window = scene_->CreateObject("Window");
        auto& board = window.CreateChild("Board");
        auto& factions = window.CreateChild("Factions");
        for (int i = 1; i <= 3; ++i) {
            // The object's name becomes part of the storage key, so the children are numbered from
            // 1 as the keys are, while the controller's slot lists count from 0.
            auto& slot = board.CreateChild(std::to_string(i));
            auto& component = slot.AddComponent<greyfen::QuestSlot>();
            component.label = &slot.CreateChild("Label").AddComponent<engine::UiText>();
            component.desc = &slot.CreateChild("Desc").AddComponent<engine::UiText>();
            component.progress = &slot.CreateChild("Progress").AddComponent<engine::UiText>();
            component.reward = &slot.CreateChild("Reward").AddComponent<engine::UiText>();
            component.imageFill = &slot.CreateChild("Fill").AddComponent<engine::UiImage>();
            component.rewardBtn = &slot.CreateChild("HandIn").AddComponent<engine::Button>();
            controller->questSlot.emplace_back(&component);

            auto& factionSlot = factions.CreateChild(std::to_string(i));
            auto& held = factionSlot.AddComponent<greyfen::QuestFactionsSlot>();
            // The id is written into the save record. Unlike the board slots, a faction slot is
            // also handed the bag, because its quests can ask for carried items.
            held.SlotId = i;
            held.label = &factionSlot.CreateChild("Label").AddComponent<engine::UiText>();
            held.reward = &factionSlot.CreateChild("Reward").AddComponent<engine::UiText>();
            held.desc0 = &factionSlot.CreateChild("Desc0").AddComponent<engine::UiText>();
            held.progress0 = &factionSlot.CreateChild("Progress0").AddComponent<engine::UiText>();
            held.desc1 = &factionSlot.CreateChild("Desc1").AddComponent<engine::UiText>();
            held.progress1 = &factionSlot.CreateChild("Progress1").AddComponent<engine::UiText>();
            held.imageFill0 = &factionSlot.CreateChild("Fill0").AddComponent<engine::UiImage>();
            held.imageFill1 = &factionSlot.CreateChild("Fill1").AddComponent<engine::UiImage>();
            held.rewardBtn = &factionSlot.CreateChild("HandIn").AddComponent<engine::Button>();
            held.Init(inventory);
            controller->questFactionsSlot.emplace_back(&held);
        }
        root.SetActive(true);
        Frame();  // starts: every slot loads
        return *controller;
    }

    /// An NPC of the scene that is never brought to life: what the quests read of it is its name and faction.
    greyfen::NPC& Creature(const std::string& entity, std::shared_ptr<const greyfen::Fraction> faction = nullptr) {
        auto& object = scene_->CreateObject(entity);
        object.SetActive(false);
        auto& npc = object.AddComponent<greyfen::Humanoid>();
        npc.EntityName = entity;
        npc.fraction = std::move(faction);
        return npc;
    }

    /// Puts count units of a stuff item named name into the first empty cell of the bag.
    void Carry(const std::string& name, int count) {
        for (greyfen::ItemSlot* cell : inventory->GetInventoryAndUsableItemSlots()) {
            // A cell in use is skipped even if it holds the same item, so a second call starts a
            // new stack. With no cell free the call does nothing.
            if (cell->GetItem()) continue;
            auto item = MadeItem<greyfen::Stuff>(name);
            // Raised so that the wanted count fits into one cell.
            item->maximumStacks = 100;
            cell->SetItem(item);
            cell->SetAmount(count);
            return;
        }
    }

    // The index counts from zero, and at() throws if it is out of range.
    greyfen::QuestSlot& Board(int i) { return *controller->questSlot.at(static_cast<std::size_t>(i)); }
    greyfen::QuestFactionsSlot& FactionSlot(int i) {
        return *controller->questFactionsSlot.at(static_cast<std::size_t>(i));
    }

    /// Places a board quest of that kind into the first free slot.
    greyfen::Quest& GiveBoard(greyfen::QuestType type, const std::string& target, int wanted,
                              const std::string& location = "Sector13", int money = 100, int exp = 10) {
        auto& quest = scene_->CreateObject("Quest").AddComponent<greyfen::Quest>();
        // The fields are filled before AddQuest, which places the quest and stores it. Changes
        // made by hand through the returned reference need a Save of the slot to reach storage.
        quest.questType = type;
        quest.TargetNamekey = target;
        quest.TargetValue = wanted;
        quest.LocationNamekey = location;
        quest.rewardMoney = money;
        quest.rewardExp = exp;
        controller->AddQuest(quest);
        return quest;
    }
    /// Places a faction quest into the first free faction slot.
    greyfen::QuestFactions& GiveFaction(std::shared_ptr<const greyfen::Fraction> faction, greyfen::QuestType type,
                                        const std::string& name, const std::string& target, int wanted,
                                        const std::string& item = "", const std::string& location = "") {
        auto& quest = scene_->CreateObject("QuestFactions").AddComponent<greyfen::QuestFactions>();
        quest.fractionType = std::move(faction);
        quest.questType = type;
        quest.questNamekey = name;
        quest.targetNamekey = target;
        quest.targetValue = wanted;
        quest.targetItemNamekey = item;
        // A quest that names an item asks for as many items as kills or artifacts: 20 with
        // "RatPelt" means 20 pelts. Without an item the count is 0.
        quest.targetItemValue = item.empty() ? 0 : wanted;
        quest.locationNamekey = location;
        // Fixed amounts, which the hand-in tests expect to find paid.
        quest.rewRubles = 1000;
        quest.rewExp = 20;
        controller->AddFactionsQuest(quest);
        return quest;
    }

    int Reputation(const std::string& name) const {
        for (const auto& entry : stats->playerFractionRelations)
            if (entry.FractionName == name) return entry.FractionReputation;
        // An unknown name gives a value that no test expects, so a misspelt faction fails instead
        // of passing as 0.
        return -999;
    }

    // Shared with LoadResources, so tests see here what the slots write to the save record and can
    // change it before the next load.
    std::shared_ptr<greyfen::SessionData> record;
    // These point at components that belong to the scene. MakeController replaces controller each
    // time it runs, so the slot accessors then lead to the new slots.
    greyfen::PlayerStats* stats = nullptr;
    greyfen::CurrentLocationManager* locations = nullptr;
    greyfen::CharacterInventory* inventory = nullptr;
    greyfen::QuestsController* controller = nullptr;
    std::shared_ptr<greyfen::Location> sector13, sector6, bar;
    std::shared_ptr<greyfen::Fraction> neutrals, scientists;
};

}  // namespace testing_support
