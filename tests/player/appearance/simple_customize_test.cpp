/*
 * Tests how the doll is dressed without live equipment: from base skin indices, single received
 * records, remote clear calls and a whole saved session. Records name an item, a kind and an
 * index, and the doll turns kind and index into renderers on which the item draws itself. Dressing
 * from a session puts the worn items on at once and the weapons over time, so those tests advance
 * the clock before checking them. The results are compared as sprite names, which also shows
 * whether an item uses its worn sprite or its icon.
 */
#include "doll_fixture.h"

#include "engine/net/remote_call.h"
#include "inventory/base_item_slot.h"
#include "model/items/wearable_item.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace greyfen {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

class SimpleCustomizeTest : public testing_support::DollTest {
protected:
    // Draws an item without the doll's record handling: the doll supplies the renderers for the
    // kind and the item puts its sprites on them. The id must name a wearable item, as the result
    // of the cast is used directly.
    void Draw(const std::string& id, EquipmentType kind, int index) {
        const auto item = ItemDatabase::GetItemCopy(id);
        auto renderers = doll->GetRenderersByItemType(kind);
        std::dynamic_pointer_cast<WearableItem>(item)->ChangeSkin(renderers, index);
    }
    // Fills only the id and the kind, the latter as the plain number a record carries. There is no
    // stored weapon data, so a test that needs a weapon dressed from a session adds it.
    static SessionData::EquipmentData Record(const std::string& id, EquipmentType kind) {
        SessionData::EquipmentData record;
        record.Id = id;
        record.enumId = static_cast<int>(kind);
        return record;
    }
};

TEST_F(SimpleCustomizeTest, ABaseSkinPutsTheThighOfTheLegsTextureOnBothThighsAndItsShinOnBothShins) {
    // The four indices all differ, so a skin that mixed up two lists would show a wrong name.
    doll->SetDefaultSkin({.HeadId = 1, .BodyId = 2, .LegsId = 3, .HandsId = 0});
    EXPECT_EQ(Shown(doll->head), "head1");
    EXPECT_EQ(Shown(doll->body), "body2");
    EXPECT_THAT(Shown(doll->upHand), ElementsAre("hands0", "hands0"));
    EXPECT_THAT(Shown(doll->upLeg), ElementsAre("thigh3", "thigh3"));
    EXPECT_THAT(Shown(doll->downLeg), ElementsAre("shin3", "shin3"));
    EXPECT_THAT(Shown(doll->downHand), ElementsAre("", ""));  // no operation draws the forearms
}

TEST_F(SimpleCustomizeTest, AStoredSkinIndexOutsideItsListTakesTheFirstEntry) {
    // Each index is judged on its own: 4, -1 and 1000 fall back to entry 0 while the valid hands
    // index 2 is kept. A skin received over the network is instead refused as a whole.
    doll->SetDefaultSkin({.HeadId = 4, .BodyId = -1, .LegsId = 1000, .HandsId = 2});
    EXPECT_EQ(Shown(doll->head), "head0");
    EXPECT_EQ(Shown(doll->body), "body0");
    EXPECT_THAT(Shown(doll->upLeg), ElementsAre("thigh0", "thigh0"));
    EXPECT_THAT(Shown(doll->upHand), ElementsAre("hands2", "hands2"));
}

TEST_F(SimpleCustomizeTest, KindsMapToTheirRenderersAndIndexMinusOneMeansAllOfThem) {
    // Chest armour covers the chest, two upper arms and two forearms; pants cover the pelvis, two
    // thighs and two shins.
    EXPECT_EQ(doll->GetRenderersByItemType(EquipmentType::Chest).size(), 5u);
    EXPECT_EQ(doll->GetRenderersByItemType(EquipmentType::Pants).size(), 5u);
    EXPECT_EQ(doll->GetRenderersByItemType(EquipmentType::MainWeapon).size(), 2u);
    // These kinds have no place on the body, so they give an empty list and not a null entry.
    for (auto kind : {EquipmentType::Detector, EquipmentType::Artifact, EquipmentType::Usable, EquipmentType::Grenade,
                      EquipmentType::Talisman})
        EXPECT_TRUE(doll->GetRenderersByItemType(kind).empty());

    Draw("vest", EquipmentType::Chest, -1);
    Draw("jeans", EquipmentType::Pants, -1);
    Draw("ak2", EquipmentType::MainWeapon, 1);
    // Eleven entries: five for the vest, five for the jeans, and the rifle on the second place
    // only, because it was drawn with index 1.
    EXPECT_THAT(Worn(), UnorderedElementsAre("chest=vest", "upHandArmor0=vest_arm", "upHandArmor1=vest_arm",
                                             "downHandArmor0=vest_fore", "downHandArmor1=vest_fore",
                                             "pelvisArmor=jeans_pelvis", "upLegArmor0=jeans_up", "upLegArmor1=jeans_up",
                                             "downLegArmor0=jeans_down", "downLegArmor1=jeans_down", "main1=ak2"));
    doll->ClearSkin(-1, EquipmentType::Chest);
    doll->ClearSkin(1, EquipmentType::MainWeapon);
    doll->ClearSkin(-1, EquipmentType::Detector);  // no renderers: nothing
    // Of the eleven, the chest's five and the rifle's one are gone, which leaves the five of the
    // pants.
    EXPECT_EQ(Worn().size(), 5u);

    // A disabled doll hands out no renderers, even for a kind that had five a moment ago.
    doll->IsDisabled = true;
    EXPECT_TRUE(doll->GetRenderersByItemType(EquipmentType::Pants).empty());
}

TEST_F(SimpleCustomizeTest, ADollLackingSomeRenderersKeepsEveryOtherPieceInItsPlace) {
    // Pieces must be matched by body part and not by position in the combined list. With the upper
    // arms gone, the forearms still have to get "vest_fore" and not the arm sprite.
    doll->upHandArmor.clear();
    doll->upLegArmor = {doll->upLegArmor[1]};  // only the far thigh
    // The missing first place must keep its index, so that index 1 still means "main1".
    doll->mainWeapons[0] = nullptr;
    Draw("vest", EquipmentType::Chest, -1);
    Draw("jeans", EquipmentType::Pants, -1);
    Draw("ak2", EquipmentType::MainWeapon, 1);
    EXPECT_THAT(Worn(), UnorderedElementsAre("chest=vest", "downHandArmor0=vest_fore", "downHandArmor1=vest_fore",
                                             "pelvisArmor=jeans_pelvis", "upLegArmor1=jeans_up",
                                             "downLegArmor0=jeans_down", "downLegArmor1=jeans_down", "main1=ak2"));
    doll->ClearSkin(-1, EquipmentType::Chest);
    doll->ClearSkin(1, EquipmentType::MainWeapon);
    doll->ClearSkin(0, EquipmentType::MainWeapon);  // the missing place: nothing
    // Eight entries were worn: three of the vest, four of the jeans and the rifle. Clearing the
    // vest and the rifle leaves four.
    EXPECT_EQ(Worn().size(), 4u);

    // A single place without a renderer gives an empty list, so callers have no null entry to deal
    // with.
    doll->helmet = nullptr;
    EXPECT_TRUE(doll->GetRenderersByItemType(EquipmentType::Helmet).empty());
}

TEST_F(SimpleCustomizeTest, ReceivedRecordsDressTheBodyAndTheHands) {
    // The body wears the worn sprites (the icon where an item has none); the hands hold the icon.
    doll->UpdateByEquipmentData(Record("cap", EquipmentType::Helmet), -1);
    doll->UpdateByEquipmentData(Record("bag", EquipmentType::Backpack), -1);
    doll->UpdateByEquipmentData(Record("pm", EquipmentType::AdditiveWeapon), 0);
    doll->UpdateByEquipmentData(Record("ak", EquipmentType::MainWeapon), 1);
    // The special index sends the record to the hands and not to a place on the body. The same
    // rifle thus shows twice, as "ak_back" on the body and as "ak" in the hands.
    doll->UpdateByEquipmentData(Record("ak", EquipmentType::MainWeapon), SimpleCustomize::kHandsSlotId);
    EXPECT_THAT(Worn(), UnorderedElementsAre("helmet=cap_worn", "backpack=bag_worn", "additive0=pm", "main1=ak_back",
                                             "hands=ak"));
    EXPECT_TRUE(weaponController->PrefabShown());
    // An empty id means that the place was emptied. The record still carries its kind, which
    // together with the index says what to clear.
    doll->UpdateByEquipmentData(Record("", EquipmentType::Backpack), -1);
    doll->UpdateByEquipmentData(Record("", EquipmentType::MainWeapon), 1);

    // A record of an item missing from the database clears its place; an empty hands record empties them.
    doll->UpdateByEquipmentData(Record("gone", EquipmentType::Helmet), -1);
    doll->UpdateByEquipmentData(Record("", EquipmentType::MainWeapon), SimpleCustomize::kHandsSlotId);
    // The backpack, the rifle on the body, the helmet and the hands have each been cleared, so
    // only the pistol is left.
    EXPECT_THAT(Worn(), ElementsAre("additive0=pm"));
    EXPECT_FALSE(weaponController->PrefabShown());

    // A detector in the hands shows its icon there and hides the weapon object.
    doll->UpdateByEquipmentData(Record("ak", EquipmentType::MainWeapon), SimpleCustomize::kHandsSlotId);
    doll->UpdateByEquipmentData(Record("scanner", EquipmentType::Detector), SimpleCustomize::kHandsSlotId);
    EXPECT_EQ(Shown(doll->activeWeapon), "scanner");
    EXPECT_FLOAT_EQ(doll->activeWeapon->GetColor().a, 1);
    EXPECT_FALSE(weaponController->PrefabShown());
    // The hands are emptied again, so that the pistol is once more the only thing worn for the
    // last check.
    doll->UpdateByEquipmentData(Record("", EquipmentType::MainWeapon), SimpleCustomize::kHandsSlotId);

    // A record of no kind draws nothing.
    SessionData::EquipmentData odd = Record("cap", EquipmentType::Helmet);
    // The record still names a known item, so only the kind can be the reason that nothing is
    // drawn.
    odd.enumId = 77;
    doll->UpdateByEquipmentData(odd, -1);
    EXPECT_THAT(Worn(), ElementsAre("additive0=pm"));
}

TEST_F(SimpleCustomizeTest, ClearSkinCallsFromAnotherPlayerOrOutOfRangeAreIgnored) {
    // Index -1 draws on both main weapon places, so a call that wrongly cleared either of them
    // would show.
    Draw("ak", EquipmentType::MainWeapon, -1);
    engine::CallInfo stranger{.sender = 3};
    // The index and kind are valid here, so only the sender can be the reason for ignoring the
    // call.
    doll->ClearSkinRPC(0, static_cast<int>(EquipmentType::MainWeapon), stranger);
    // The valid indices for two places are 0 and 1, with -1 for all of them. So 5 is too high and
    // -2 too low, and the call after them has a kind that does not exist.
    doll->ClearSkinRPC(5, static_cast<int>(EquipmentType::MainWeapon), {});
    doll->ClearSkinRPC(-2, static_cast<int>(EquipmentType::MainWeapon), {});
    doll->ClearSkinRPC(0, 99, {});
    EXPECT_THAT(Shown(doll->mainWeapons), ElementsAre("ak_back", "ak_back"));
    // With a default CallInfo and valid values the call goes through and clears just the place it
    // names.
    doll->ClearSkinRPC(1, static_cast<int>(EquipmentType::MainWeapon), {});
    EXPECT_THAT(Shown(doll->mainWeapons), ElementsAre("ak_back", ""));
}

TEST_F(SimpleCustomizeTest, ASavedRecordDressesTheDollWithItsWeaponsOnTheBody) {
    SessionData data;
    data.defaultSkin = {.HeadId = 2, .BodyId = 1, .LegsId = 0, .HandsId = 3};
    SessionData::WeaponData stored;
    stored.Id = "ak2";
    // This rifle has stored weapon data and the "ak" in the same list has none, which decides
    // which of them is put on the body.
    auto withPicture = Record("ak2", EquipmentType::MainWeapon);
    withPicture.WeaponData = stored;
    auto pistol = Record("pm", EquipmentType::AdditiveWeapon);
    SessionData::WeaponData pistolStored;
    pistolStored.Id = "pm";
    pistol.WeaponData = pistolStored;
    // The list mixes the cases a saved record can hold: an empty entry, a weapon without stored
    // data, and an item the database does not know. None of them may stop the entries after it
    // from being put on.
    data.equipment = std::vector<std::optional<SessionData::EquipmentData>>{
        Record("cap", EquipmentType::Helmet),    std::nullopt, Record("ak", EquipmentType::MainWeapon), withPicture,
        Record("unknown", EquipmentType::Chest), pistol,       Record("jeans", EquipmentType::Pants)};
    // The saved active weapon is the pistol, which is why it ends up in the hands as well as on
    // its place on the body.
    data.activeWeapon = Record("pm", EquipmentType::AdditiveWeapon);

    EXPECT_TRUE(SimpleCustomize::HasWeapon(&data));
    // A missing record is a valid argument and counts as having no weapon.
    EXPECT_FALSE(SimpleCustomize::HasWeapon(nullptr));
    doll->SetSkinBySessionData(data);
    EXPECT_EQ(Shown(doll->head), "head2");
    // What is worn shows from the first frame, while the weapons are still being put on one by one.
    EXPECT_THAT(Worn(),
                UnorderedElementsAre("helmet=cap_worn", "pelvisArmor=jeans_pelvis", "upLegArmor0=jeans_up",
                                     "upLegArmor1=jeans_up", "downLegArmor0=jeans_down", "downLegArmor1=jeans_down"));
    // The weapons are put on over time, so the clock has to move before they can be checked.
    Advance(1);
    // The rifle without its stored weapon record stays off the body; the second rifle takes the first place.
    EXPECT_THAT(Worn(), UnorderedElementsAre("helmet=cap_worn", "main0=ak2", "additive0=pm", "pelvisArmor=jeans_pelvis",
                                             "upLegArmor0=jeans_up", "upLegArmor1=jeans_up", "downLegArmor0=jeans_down",
                                             "downLegArmor1=jeans_down", "hands=pm"));

    // The call replaces what the hands held: the pistol gives way to the first weapon in the
    // equipment list, and the first main place on the body is emptied.
    doll->SetActiveWeaponToDoll(&data);
    EXPECT_EQ(Shown(doll->activeWeapon), "ak");
    EXPECT_EQ(Shown(doll->mainWeapons[0]), "");

    // Clearing takes off clothes, weapons and what the hands hold but leaves the base skin, so the
    // head is still there.
    doll->ClearAllItems();
    EXPECT_TRUE(Worn().empty());
    EXPECT_EQ(Shown(doll->head), "head2");
}

TEST_F(SimpleCustomizeTest, AWeaponPutInTheHandsDuringTheDressingStaysThereOnceTheDressingEnds) {
    // A menu card asks for the weapon in the hands a moment after it started dressing from the record.
    SessionData data;
    auto rifle = Record("ak", EquipmentType::MainWeapon);
    // The optional is given a value first, because its Id can only be set once it holds one. Both
    // weapons need this data to be put on the body.
    rifle.WeaponData = SessionData::WeaponData{};
    rifle.WeaponData->Id = "ak";
    auto pistol = Record("pm", EquipmentType::AdditiveWeapon);
    pistol.WeaponData = SessionData::WeaponData{};
    pistol.WeaponData->Id = "pm";
    data.equipment =
        std::vector<std::optional<SessionData::EquipmentData>>{Record("cap", EquipmentType::Helmet), rifle, pistol};
    doll->SetSkinBySessionData(data);
    // The step is short, so the weapon is asked for while the dressing is still under way.
    Advance(0.1);
    doll->SetActiveWeaponToDoll(&data);
    Advance(1);
    // The rifle is in the hands, so the rest of the dressing must not put it on its back as well:
    // main0 is missing here, while the pistol has still arrived.
    EXPECT_THAT(Worn(), UnorderedElementsAre("helmet=cap_worn", "additive0=pm", "hands=ak"));

    // Dressed again, nothing stays in the hands of the earlier request.
    doll->SetActiveWeaponToDoll(&data);
    // A new dressing drops the earlier request for the hands. This record has no active weapon
    // either, so the rifle ends at main0 and the hands stay empty.
    doll->SetSkinBySessionData(data);
    Advance(1);
    EXPECT_THAT(Worn(), UnorderedElementsAre("helmet=cap_worn", "main0=ak_back", "additive0=pm"));
}

}  // namespace
}  // namespace greyfen
