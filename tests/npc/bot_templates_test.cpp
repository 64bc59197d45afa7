// The shipped armed bots: each faction's bot (and the armed drowned) draws its outfit from its faction's lists,
// wears its pieces in the cells that the hit rules read, holds its weapon, regenerates, and is undressed when its
// body is emptied.
#include "app/component_types.h"
#include "app/game.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/assets/engine_types.h"
#include "engine/assets/template_builder.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "inventory/item_slot.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/item_database.h"
#include "model/items/pants.h"
#include "model/items/weapon.h"
#include "npc/bodies/humanoid.h"
#include "npc/bots/bot_attack.h"
#include "npc/bots/bot_weapon_controller.h"
#include "npc/bots/npc_bot.h"
#include "npc/equipment/creature_dispenser.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/npc_stats.h"
#include "player/appearance/npc_customize.h"
#include "player/weapon_views/weapon_prefab.h"
#include "quests/fractions/fraction.h"
#include "support/shipped_content.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace greyfen {
namespace {

// Used for failure messages, where the item may be missing, so null gives a readable word.
std::string IdOf(const Item* item) { return item ? item->ID() : "none"; }

class BotTemplatesTest : public testing_support::ShippedItemsTest {
protected:
    // The dispenser goes into the scene before any bot is made, because the bots draw their
    // outfits from its lists. The pointer stays null if the template lacks the component, which
    // the first test checks before it uses the lists.
    BotTemplatesTest() {
        engine::TemplateBuilder templates(assets_);
        dispenser_ = templates.Instantiate("templates/world/creature_dispenser.json", *scene_, glm::vec2{0, 0})
                         .GetComponent<CreatureDispenser>();
    }

    // Runs two frames after building the bot, so that callers get it already dressed and armed and
    // can check it straight away.
    engine::SceneObject& Bot(const std::string& path, glm::vec2 at) {
        engine::TemplateBuilder templates(assets_);
        engine::SceneObject& bot = templates.Instantiate(path, *scene_, at);
        Frame();
        Frame();
        return bot;
    }

    template <class T>
    static bool Holds(const CreatureDispenser::List<T>& list, const Item* item) {
        // Compares by ID, so an item that is a copy of the list's entry still counts. A missing
        // item gives false, which makes an undressed bot fail, and empty entries in a list are
        // skipped.
        return item && std::any_of(list.begin(), list.end(),
                                   [item](const auto& entry) { return entry && entry->ID() == item->ID(); });
    }

    CreatureDispenser* dispenser_ = nullptr;
};

TEST_F(BotTemplatesTest, EachFactionsBotWearsAndHoldsWhatItsFactionsListsGive) {
    ASSERT_NE(dispenser_, nullptr);
    const CreatureDispenser& d = *dispenser_;
    // Ties each template to the faction it must report and the four lists it must draw from. The
    // names do not always agree: the freedom bot uses the Sin lists, both organization bots use
    // the Monolith lists, and the armed zombie belongs to the Mutants. The lists are held by
    // reference, so the dispenser has to outlive the table.
    struct Faction {
        const char* file;
        const char* faction;
        const CreatureDispenser::List<Weapon>& weapons;
        const CreatureDispenser::List<Helmet>& heads;
        const CreatureDispenser::List<Chest>& bodies;
        const CreatureDispenser::List<Pants>& legs;
    } factions[] = {
        {"bot_bandits", "Bandits", d.weaponBandits, d.headBandits, d.bodyBandits, d.legsBandits},
        {"bot_duty", "Duty", d.weaponDuty, d.headDuty, d.bodyDuty, d.legsDuty},
        {"bot_freedom", "Freedom", d.weaponSin, d.headSin, d.bodySin, d.legsSin},
        {"bot_mercenaries", "Mercenaries", d.weaponMercenaries, d.headMercenaries, d.bodyMercenaries,
         d.legsMercenaries},
        {"bot_military", "Military", d.weaponMilitary, d.headMilitary, d.bodyMilitary, d.legsMilitary},
        {"bot_neutrals", "Neutrals", d.weaponNeutrals, d.headNeutrals, d.bodyNeutrals, d.legsNeutrals},
        {"bot_organization", "Organization", d.weaponMonolith, d.headMonolith, d.bodyMonolith, d.legsMonolith},
        {"bot_warden", "Organization", d.weaponMonolith, d.headMonolith, d.bodyMonolith, d.legsMonolith},
        {"bot_scientists", "Scientists", d.weaponScientist, d.headScientist, d.bodyScientist, d.legsScientist},
        {"zombie_armed", "Mutants", d.weaponZombie, d.headZombie, d.bodyZombie, d.legsZombie},
    };
    float x = 0;
    for (const Faction& f : factions) {
        SCOPED_TRACE(f.file);
        // x grows by 10 inside the argument, so the bots stand at 10, 20 and so on up to 100 and
        // do not share one place. All of them stay in the scene until the test ends.
        engine::SceneObject& bot = Bot(std::string("templates/characters/npcs/") + f.file + ".json", {x += 10, 0});
        const auto* unit = bot.GetComponent<Humanoid>();
        const auto* equipment = bot.GetComponent<NPCEquipment>();
        const auto* armed = bot.GetComponent<NPCBot>();
        const auto* stats = bot.GetComponent<NPCStats>();
        // A missing component would make the checks below read through null, so this ends the
        // whole test and not just the current faction.
        ASSERT_TRUE(unit && equipment && armed && stats);
        ASSERT_TRUE(unit->Fraction());
        EXPECT_EQ(unit->Fraction()->fractionName, f.faction);
        EXPECT_GT(stats->RegenValue, 0) << "a bot heals between fights";

        EXPECT_TRUE(Holds(f.weapons, armed->CurrentWeapon.get())) << IdOf(armed->CurrentWeapon.get());
        const BotWeaponController* hands = armed->weaponController.Get();
        ASSERT_TRUE(hands && hands->HeldWeapon()) << "the weapon is in the hands";
        // The weapon the bot carries and the one in its hands are two separate records; matching
        // item names show that they agree.
        EXPECT_EQ(hands->HeldWeapon()->itemName, armed->CurrentWeapon->itemName);
        EXPECT_TRUE(unit->IsTargeted());
        EXPECT_TRUE(equipment->NotInterractable()) << "a living bot offers no talk or trade";

        // The hit rules find the worn pieces in the cells of their kind.
        EXPECT_TRUE(Holds(f.heads, equipment->GetEquipmentItemByType(ItemType::Head).get()));
        EXPECT_TRUE(Holds(f.bodies, equipment->GetEquipmentItemByType(ItemType::Body).get()));
        EXPECT_TRUE(Holds(f.legs, equipment->GetEquipmentItemByType(ItemType::Legs).get()));
        // One cell each for head, body and legs. The weapon is checked through the bot and its
        // hands and takes no cell here.
        EXPECT_EQ(equipment->EquipmentSlots.size(), 3u);
    }
}

// Both bots are built in one scene and compared field by field, so the warden may differ in its
// chance, 5 against 15, but must share the grenade and the entity name.
TEST_F(BotTemplatesTest, APlantWardenIsAnOrganizationBotThatThrowsItsGrenadeRarely) {
    engine::SceneObject& faction = Bot("templates/characters/npcs/bot_organization.json", {0, 0});
    engine::SceneObject& warden = Bot("templates/characters/npcs/bot_warden.json", {10, 0});
    const auto* usual = faction.GetComponent<BotAttack>();
    const auto* rare = warden.GetComponent<BotAttack>();
    ASSERT_TRUE(usual && rare);
    EXPECT_EQ(rare->specialAttackChance, 5);
    EXPECT_EQ(usual->specialAttackChance, 15);
    EXPECT_EQ(rare->specialAttackPrefab, usual->specialAttackPrefab) << "the grenade itself is the same";
    EXPECT_TRUE(rare->bot.Get() && rare->WeaponController.Get()) << "the attack still finds its bot and its hands";
    // A kill of either counts for a step that names the faction's bot.
    EXPECT_EQ(warden.GetComponent<Humanoid>()->EntityName, faction.GetComponent<Humanoid>()->EntityName);
}

TEST_F(BotTemplatesTest, AnEmptiedBodyIsUndressedAndItsHandsLetGoOfTheWeapon) {
    engine::SceneObject& bot = Bot("templates/characters/npcs/bot_bandits.json", {0, 0});
    auto* equipment = bot.GetComponent<NPCEquipment>();
    const auto* doll = bot.GetComponent<NPCCustomize>();
    const auto* hands = bot.GetComponent<NPCBot>()->weaponController.Get();
    ASSERT_TRUE(equipment && doll && hands);
    // Checked before the looting, so that the empty sprite at the end shows a change and not a bot
    // that was never dressed.
    ASSERT_TRUE(doll->chest->GetSprite()) << "dressed while alive";
    ASSERT_TRUE(hands->HeldWeapon());
    // Empties each cell the way a player does by taking everything: the item goes and the amount
    // drops to 0.
    for (ItemSlot* cell : equipment->GetContainerSlot()) {
        cell->SetItem(nullptr);
        cell->SetAmount(0);
    }
    // Carries the emptied cells over to the item list, and from there the doll and the hands
    // follow; the frame after it lets that finish before the sprites and the weapon are read.
    equipment->UpdateNpcItems();  // the window's write-back as it closes
    Frame();
    EXPECT_TRUE(equipment->NpcItems.empty());
    EXPECT_FALSE(doll->chest->GetSprite());
    EXPECT_FALSE(doll->helmet->GetSprite());
    EXPECT_FALSE(hands->HeldWeapon()) << "the weapon was taken from the body";
    EXPECT_FALSE(equipment->CheckHasItemType(ItemType::Body)) << "no armour left to take a hit";
}

TEST_F(BotTemplatesTest, TheHandsCallReachesTheBotsWeaponControllerAlone) {
    // The bots' bodies grow from the character's doll: a weapon controller of the player's left in the hands
    // would also be offered the bot's call, which does not fit it, and drop it into the log.
    std::vector<std::string> dropped;
    // Keeps only lines of warning level or above that mention the call, so other log output cannot
    // fail the test.
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level >= engine::LogLevel::warning && line.find("UpdateWeaponRPC") != std::string_view::npos)
            dropped.emplace_back(line);
    });
    for (const char* path :
         {"templates/characters/npcs/bot_bandits.json", "templates/characters/npcs/zombie_armed.json",
          "templates/characters/npcs/lamplighter.json"}) {
        // All three bots can use the same spot, because each is destroyed and a frame is run
        // before the next one is built.
        engine::SceneObject& bot = Bot(path, {0, 0});
        auto* view = bot.GetComponent<engine::NetworkView>();
        auto* hands = bot.GetComponent<NPCBot>()->weaponController.Get();
        ASSERT_TRUE(view && hands && hands->WeaponPrefab) << path;
        // Copied as text before the call, because the call may replace the rig object it was read
        // from. Sending back the rig that is already held means the ID must be the same
        // afterwards.
        const std::string rig = hands->WeaponPrefab->ID;
        EXPECT_TRUE(view->Dispatch("UpdateWeaponRPC",
                                   {engine::NetValue(rig), engine::NetValue(false), engine::NetValue(false)},
                                   {.view = view}))
            << path;
        ASSERT_TRUE(hands->WeaponPrefab) << path;
        EXPECT_EQ(hands->WeaponPrefab->ID, rig) << path;
        // The message reads the first dropped line only when there is one, since calling front on
        // an empty vector is undefined.
        EXPECT_TRUE(dropped.empty()) << path << ": " << (dropped.empty() ? "" : dropped.front());
        // Cleared for each template, so a dropped call is not counted against the next one as
        // well.
        dropped.clear();
        bot.Destroy();
        Frame();
    }
    engine::Log::RemoveListener(listener);
}

}  // namespace
}  // namespace greyfen
