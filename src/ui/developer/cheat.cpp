/*
 * Gives developers keys and an action that change the player's stats, fill the bag and report
 * staged kills. Init, Update, HandleKeys and TestModules each do nothing unless the developer mode
 * is on. Injection hands Init the inventory controller, and Init fills the template lists; from
 * then on Update passes the input to HandleKeys, which goes through the keys in order. Items reach
 * the bag as copies through AddCopyToBag, so the shared templates are not handed out.
 */
#include "ui/developer/cheat.h"

#include "core/events/global_events.h"
#include "engine/input/input_system.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/injection.h"
#include "engine/services/log.h"
#include "engine/services/random.h"
#include "inventory/character_inventory.h"
#include "inventory/equipment_slot.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/ammo.h"
#include "model/items/artifact.h"
#include "model/items/item_database.h"
#include "model/items/module.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "npc/npc.h"
#include "player/stats/player_stats.h"
#include "quests/main_quests/steps/quest_step.h"
#include "quests/side_quests/quests_controller.h"
#include "ui/developer/developer_mode.h"
#include "world/locations/current_location_manager.h"
#include "world/locations/location.h"
#include "world/time/digital_clock.h"
#include "world/time/game_time.h"

namespace greyfen {
namespace {

// Picks the database items that are a T or derive from it. The result shares ownership with the
// database and is read-only, so an item for the player has to be copied first.
template <class T>
std::vector<std::shared_ptr<const Item>> TemplatesOf() {
    std::vector<std::shared_ptr<const Item>> found;
    for (const auto& item : ItemDatabase::Items())
        if (dynamic_cast<const T*>(item.get())) found.push_back(item);
    return found;
}

}  // namespace

void Cheat::Describe(engine::Schema<Cheat>& schema) {
    schema.Optional("GodMode", &Cheat::GodMode);
    schema.Optional("WeaponsToTest", &Cheat::WeaponsToTest);
    schema.Optional("firstAidKit", &Cheat::firstAidKit);
    schema.Optional("chushka", &Cheat::chushka);
    schema.Optional("Shnork", &Cheat::Shnork);
    schema.Optional("Zombie", &Cheat::Zombie);
    schema.Optional("swampChushka", &Cheat::swampChushka);
    schema.Action("TestModules", &Cheat::TestModules);
}

void Cheat::Inject(engine::Container& container) { Init(container.TryResolve<InventorySystemController>()); }

void Cheat::Init(InventorySystemController* isc) {
    // With the mode off at injection, the controller and the lists stay unset, and switching it on
    // later does not fill them by itself: only another call of Init does.
    if (!DeveloperMode::IsOn()) return;
    inventorySystemController = isc;
    artifacts = TemplatesOf<Artifact>();
    weapons = TemplatesOf<AdditiveWeapon>();
    // Main weapons follow the additive ones in the same list.
    for (auto& weapon : TemplatesOf<MainWeapon>()) weapons.push_back(std::move(weapon));
    modifications = TemplatesOf<Module>();
}

void Cheat::Update() {
    if (!DeveloperMode::IsOn()) return;
    if (const auto* input = engine::Engine::Current().GetSystem<engine::InputSystem>()) HandleKeys(*input);
}

void Cheat::HandleKeys(const engine::InputSystem& input) {
    if (!DeveloperMode::IsOn()) return;
    PlayerStats* stats = PlayerStats::Instance();
    CharacterInventory* inventory = Bag();
    // The tests below are independent of each other, so several keys pressed in one frame all take
    // effect, from top to bottom.
    auto key = [&input](std::string_view name) { return DeveloperMode::KeyPressed(input, name); };

    if (key("T") && stats) stats->AffectRadiationLevel(10);
    // F wears down what lies in the bag by 10, Q below what sits in the equipment cells by 50. A
    // null item stays null through the cast and is passed over, as is one that is not wearable.
    if (key("F") && inventory) {
        for (ItemSlot* slot : inventory->GetOnlyInventorySlots())
            if (auto wearable = std::dynamic_pointer_cast<WearableItem>(slot->GetItem()))
                wearable->DurabilityControl(-10);
    }
    if (key("W") && stats) {
        stats->AddWeaponExp(100);
        stats->AddMedicineExp(100);
        stats->AddTradeExp(100);
        ChangeReputations(1);
    }
    if (key("J") && stats) ChangeReputations(-1);
    if (key("Q") && inventory) {
        for (EquipmentSlot* slot : inventory->GetOnlyEquipmentSlots())
            if (auto wearable = std::dynamic_pointer_cast<WearableItem>(slot->GetItem()))
                wearable->DurabilityControl(-50);
        if (stats) {
            // Written directly instead of through ChangeReputations, so the event is raised here
            // by hand, once and after the loop: listeners then find every relation at 0 already.
            for (auto& relation : stats->playerFractionRelations) relation.FractionReputation = 0;
            stats->OnFractionReputationChanged.Raise();
        }
    }
    if (key("M") && inventory)
        for (const auto& module : modifications) AddCopyToBag(*module);
    if (key("Z"))
        if (auto* controller = inventorySystemController.Get()) controller->ClearInventory();
    if (key("C") && stats) {
        // The first amount grows by 10000 with each press, while the second is set to the same
        // 10000 each time.
        stats->NEuro.SetValue(stats->NEuro.Value() + 10000);
        stats->Bruble.SetValue(10000);
    }
    if (key("E") && stats) stats->AddExp(10000);
    if (key("R")) AddTestItems();
    if (key("U")) {
        LogRandomLocation();
        ReportTestKills();
    }
    if (key("N") && stats) stats->AddTradeExp(1000);
    if (key("O") && stats) ResetTestSkills();
    if (key("D") && stats) stats->TakeDamage(10);
    if (key("H")) {
        // A negative amount, the reverse of what D does.
        if (stats) stats->TakeDamage(-10);
        if (firstAidKit) AddCopyToBag(*firstAidKit);
    }

    // Needs no key and runs at every call while GodMode is set. It stands after the keys, so a
    // health change by D or H in the same frame is followed by this one.
    if (GodMode && stats && stats->Health()) stats->Health()->ChangeCurrentValue(100);
}

// Null when either the controller or its inventory is missing; callers must test the result.
CharacterInventory* Cheat::Bag() const {
    return inventorySystemController ? inventorySystemController->characterInventory.Get() : nullptr;
}

void Cheat::AddCopyToBag(const Item& item, int count) {
    CharacterInventory* inventory = Bag();
    if (!inventory) return;
    auto copy = item.GetCopy();
    if (!copy) return;
    // Any count but 1 hands over a single copy together with the number, so the inventory does the
    // stacking.
    if (count == 1)
        inventory->AddItem(std::move(copy));
    else
        inventory->AddItems(std::move(copy), count);
}

void Cheat::AddTestItems() {
    for (const auto& item : WeaponsToTest) {
        if (!item) continue;
        AddCopyToBag(*item);
        // A weapon brings one full stack of its ammunition: with maximumStacks at 60, one copy and
        // the count 60 are passed on.
        if (const auto* weapon = dynamic_cast<const Weapon*>(item.get()); weapon && weapon->ammoType)
            AddCopyToBag(*weapon->ammoType, weapon->ammoType->maximumStacks);
        // An artifact is also reported to the quests as captured. They are given the template, not
        // the copy that went into the bag.
        if (const auto* artifact = dynamic_cast<const Artifact*>(item.get()))
            if (QuestsController* quests = QuestsController::singleton()) quests->ReceiveAnomalyCaptured(*artifact);
    }
}

void Cheat::TestModules() {
    if (!DeveloperMode::IsOn()) return;
    for (const auto& item : WeaponsToTest)
        if (item) AddCopyToBag(*item);
    for (const auto& module : modifications) AddCopyToBag(*module);
    PlayerStats* stats = PlayerStats::Instance();
    // Only automatic is tested, for all the skills: the code below needs the others to exist
    // whenever it does.
    if (!stats || !stats->automatic) return;
    stats->automatic->SetValue(100);
    // These are raised by 100 from where they stand, while automatic above is set to 100: a pistol
    // skill of 20 is asked to become 120.
    for (auto* skill : {stats->shotgun.get(), stats->sniperRifle.get(), stats->explosion.get(), stats->pistol.get()})
        skill->SetValue(skill->Value() + 100);
}

void Cheat::ChangeReputations(int value) {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    // A copy: each change may rewrite the list.
    const auto relations = stats->playerFractionRelations;
    for (const auto& relation : relations) stats->UpdateFractionReputation(relation, value);
}

void Cheat::ResetTestSkills() {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats || !stats->automatic) return;
    // Fixed targets, so a second press asks for the same values again; trade gets 80 where the
    // rest get 150. The same precondition holds as in TestModules.
    const std::pair<StatsSystem::LimitedStat*, float> skills[] = {
        {stats->automatic.get(), 150}, {stats->shotgun.get(), 150}, {stats->sniperRifle.get(), 150},
        {stats->explosion.get(), 150}, {stats->pistol.get(), 150},  {stats->medicine.get(), 150},
        {stats->craft.get(), 150},     {stats->trade.get(), 80},    {stats->melee.get(), 150}};
    for (const auto& [skill, value] : skills) skill->SetValue(value);
    stats->strength->SetBaseValue(7);
    if (GameTime* clock = GameTime::Instance())
        if (DigitalClock* hours = clock->DigitalClock.Get()) hours->SetNightTime();
}

void Cheat::LogRandomLocation() {
    const CurrentLocationManager* locations = CurrentLocationManager::Instance();
    if (!locations || locations->AllLocations.empty()) return;
    // The upper bound is the size itself, so the lookup below relies on Range leaving it out: 5
    // locations give 0 to 4.
    const int index = engine::Random::Shared().Range(0, static_cast<int>(locations->AllLocations.size()));
    if (const auto& location = locations->AllLocations[index]) engine::Log::Info("{}", location->namekey);
}

void Cheat::ReportTestKills() {
    // Whoever counts kills reads the creature's entity name, so a stand-in of that name is enough: it lies on
    // a hidden object, which never wakes it, and goes with the object at once.
    for (const std::string* creature : {&chushka, &Shnork, &Zombie, &swampChushka}) {
        if (creature->empty()) continue;
        std::string name = QuestStep::EntityNameOf(*creature);
        if (name.empty()) continue;
        engine::SceneObject& holder = Owner().GetScene().CreateObject("TestKill");
        // Hidden before the component is added, since it would otherwise join an active object.
        holder.SetActive(false);
        auto& standIn = holder.AddComponent<NPC>();
        standIn.EntityName = std::move(name);
        // The name has to be set by now, as listeners read it during this call. The pointer is
        // good only until the holder is destroyed below, so none of them may keep it.
        GlobalEvents::SendOnEnemyDead(&standIn);
        holder.Destroy();
    }
}

}  // namespace greyfen
