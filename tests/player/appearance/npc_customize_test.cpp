/*
 * Dresses an NPC's doll from its equipment, from a preset and from a trader's outfit, and checks
 * its weapon and skin rules. The fixture builds the NPC inactive, so a test first fills the
 * equipment, then activates the object and runs a frame, which puts the first outfit on. Later
 * calls dress the doll again, and the tests compare sprite names through the helpers of the base
 * fixture. The NPC's renderers are separate from those of the player's doll that the base fixture
 * also makes.
 */
#include "doll_fixture.h"

#include "engine/net/remote_call.h"
#include "inventory/trade/traider_npc.h"
#include "model/items/chest.h"
#include "model/items/helmet.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "npc/equipment/npc_equipment.h"
#include "npc/states/npc_state_machine.h"
#include "player/appearance/npc_customize.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace greyfen {
namespace {

using testing::ElementsAre;

/// An NPC doll beside the fixture's player doll: body skin, chest, weapons and hands.
class NPCCustomizeTest : public testing_support::DollTest {
protected:
    NPCCustomizeTest() {
        npc = &scene_->CreateObject("Npc");
        // The NPC stays inactive so that each test can set its items or preset before the first
        // dressing.
        npc->SetActive(false);
        equipment = &npc->AddComponent<NPCEquipment>();
        npcDoll = &npc->AddComponent<NPCCustomize>();
        npcDoll->npcEquipment = equipment;
        // The return type is spelled out so that the raw component pointer becomes a Ref, which is
        // what the fields and lists take.
        auto renderer = [&](const std::string& name) -> engine::Ref<engine::SpriteRenderer> {
            return &npc->CreateChild(name).AddComponent<engine::SpriteRenderer>();
        };
        npcDoll->head = renderer("head");
        npcDoll->body = renderer("body");
        npcDoll->upHand = {renderer("upHand0"), renderer("upHand1")};
        npcDoll->upLeg = {renderer("upLeg0"), renderer("upLeg1")};
        npcDoll->downLeg = {renderer("downLeg0"), renderer("downLeg1")};
        npcDoll->chest = renderer("chest");
        npcDoll->helmet = renderer("helmet");
        npcDoll->backpack = renderer("backpack");
        // Unlike the player's doll, this one has a single place for each weapon kind, so only
        // index 0 is valid here.
        npcDoll->mainWeapons = {renderer("main0")};
        npcDoll->additiveWeapons = {renderer("additive0")};
        npcDoll->activeWeapon = renderer("hands");
    }
    std::shared_ptr<Item> Copy(const std::string& id) { return ItemDatabase::GetItemCopy(id); }
    // Returns the database's own read-only item, where Copy gives one the test may change. The
    // result is null when the item is not of the type asked for.
    template <class T = WearableItem>
    static std::shared_ptr<const T> Template(const std::string& id) {
        return std::dynamic_pointer_cast<const T>(ItemDatabase::GetItemReference(id));
    }

    engine::SceneObject* npc = nullptr;
    NPCEquipment* equipment = nullptr;
    NPCCustomize* npcDoll = nullptr;
};

TEST_F(NPCCustomizeTest, AnNpcWithOnePistolShowsNoWeaponAfterReDressing) {
    equipment->NpcItems = {Copy("vest"), Copy("pm")};
    npc->SetActive(true);
    Frame();
    EXPECT_EQ(Shown(npcDoll->chest), "vest");
    EXPECT_EQ(Shown(npcDoll->mainWeapons[0]), "pm");

    // The new list replaces the old outfit and is not added to it: the vest is missing from it, so
    // the chest is cleared.
    npcDoll->UpdateNPCEquipment({Copy("pm")});
    EXPECT_EQ(Shown(npcDoll->chest), "");
    EXPECT_EQ(Shown(npcDoll->mainWeapons[0]), "");
    EXPECT_EQ(npcDoll->weapon, nullptr);
    EXPECT_EQ(Shown(npcDoll->activeWeapon), "");
}

TEST_F(NPCCustomizeTest, OnlyAnNpcThatFightsHoldsItsWeaponInTheHands) {
    equipment->NpcItems = {Copy("ak")};
    npc->SetActive(true);
    Frame();
    EXPECT_EQ(Shown(npcDoll->mainWeapons[0]), "ak_back");
    EXPECT_EQ(Shown(npcDoll->activeWeapon), "");

    // The state machine is what marks an NPC as one that fights. On the next dressing the rifle
    // leaves the body, where it was "ak_back", and is held as its icon "ak".
    npc->AddComponent<NpcStateMachine>();
    npcDoll->UpdateEquipment();
    EXPECT_EQ(Shown(npcDoll->mainWeapons[0]), "");
    EXPECT_EQ(Shown(npcDoll->activeWeapon), "ak");
}

TEST_F(NPCCustomizeTest, APresetNpcWearsItsPresetAndOnlyATraderCarriesWeapons) {
    // The flag and the preset are set before activation, as the first frame already dresses the
    // doll from them.
    equipment->IsNotRandom = true;
    equipment->NpcItems = {Copy("ak")};  // what it carries is not what a preset NPC wears
    equipment->Helmet = std::dynamic_pointer_cast<Helmet>(Copy("cap"));
    equipment->Chest = std::dynamic_pointer_cast<Chest>(Copy("vest"));
    npc->SetActive(true);
    Frame();
    EXPECT_EQ(Shown(npcDoll->helmet), "cap_worn");
    EXPECT_EQ(Shown(npcDoll->chest), "vest");
    EXPECT_EQ(Shown(npcDoll->mainWeapons[0]), "");
    EXPECT_EQ(Shown(npcDoll->backpack), "");

    // A trader wears its own outfit, weapons on the body included, whatever its equipment's preset.
    auto& trader = npc->AddComponent<TraiderNPC>();
    // The trader gets a backpack and two weapons but no helmet or chest, so those two places show
    // whether the preset is still used.
    trader.TraiderBackback = Template("bag");
    trader.TraiderMainWeapon = Template<Weapon>("ak");
    trader.TraiderAdditiveWeapon = Template<Weapon>("pm");
    // The preset's cap and vest are taken off first. That both places are still empty after
    // SetEquipment shows that the trader's outfit is used in place of the preset.
    npcDoll->ClearAllItems();
    npcDoll->SetEquipment();
    EXPECT_EQ(Shown(npcDoll->backpack), "bag_worn");
    EXPECT_EQ(Shown(npcDoll->mainWeapons[0]), "ak_back");
    EXPECT_EQ(Shown(npcDoll->additiveWeapons[0]), "pm");
    EXPECT_EQ(Shown(npcDoll->helmet), "");
    EXPECT_EQ(Shown(npcDoll->chest), "");
}

TEST_F(NPCCustomizeTest, HandsFollowTheWeaponFamily) {
    EXPECT_EQ(NPCCustomize::HandsCount(nullptr), 0);
    // These are copies, so changing WeaponType below leaves the database's items as they are.
    const auto rifle = std::dynamic_pointer_cast<Weapon>(Copy("ak"));
    const auto pistol = std::dynamic_pointer_cast<Weapon>(Copy("pm"));
    EXPECT_EQ(NPCCustomize::HandsCount(rifle.get()), 2);
    EXPECT_EQ(NPCCustomize::HandsCount(pistol.get()), 1);
    // The result depends on the kind of weapon and on its WeaponType together: as melee, the rifle
    // goes from 2 to 3 and the pistol from 1 to 4.
    rifle->WeaponType = WeaponType::Melee;
    pistol->WeaponType = WeaponType::Melee;
    EXPECT_EQ(NPCCustomize::HandsCount(rifle.get()), 3);
    EXPECT_EQ(NPCCustomize::HandsCount(pistol.get()), 4);
}

TEST_F(NPCCustomizeTest, ARandomSkinIsTakenFromTheMasterOnlyAndWithinTheLists) {
    npc->SetActive(true);
    npcDoll->SetDefaultSkin({});
    npcDoll->RandomizeSkinRPC(1, 1, 1, 1, engine::CallInfo{.sender = 3});  // no room: 3 is no master
    // Index 4 is one past the last entry. One bad index refuses the whole call: the next line has
    // three valid indices and a legs index of -1, and the head still does not change.
    npcDoll->RandomizeSkinRPC(4, 1, 1, 1, {});
    npcDoll->RandomizeSkinRPC(1, 1, 1, -1, {});
    EXPECT_EQ(Shown(npcDoll->head), "head0");
    // The indices come in the order head, body, hands, legs. The values 2, 3, 1, 2 therefore give
    // head2, body3, hands1 and the second pair of leg pieces, thigh2 and shin2.
    npcDoll->RandomizeSkinRPC(2, 3, 1, 2, {});
    EXPECT_EQ(Shown(npcDoll->head), "head2");
    EXPECT_EQ(Shown(npcDoll->body), "body3");
    EXPECT_THAT(Shown(npcDoll->upHand), ElementsAre("hands1", "hands1"));
    EXPECT_THAT(Shown(npcDoll->upLeg), ElementsAre("thigh2", "thigh2"));
    EXPECT_THAT(Shown(npcDoll->downLeg), ElementsAre("shin2", "shin2"));
}

}  // namespace
}  // namespace greyfen
