/*
 * Tests how a character's hands and a menu card's doll show the held weapon, and how the muzzle
 * flash behaves. The hands tests build a small figure from a template, swap rigs on its controller
 * by weapon id, then read back the rig's sprites, its position and the flash that moves from rig
 * to rig. The doll tests feed a saved session record to the card's controller and check which
 * weapon is picked and at which sorting order it is drawn. Time moves only through Frame and
 * Advance, so a check placed before such a call sees the immediate effect, and one after it sees
 * the settled state.
 */
#include "core/saves/session_data.h"
#include "engine/net/remote_call.h"
#include "engine/scene/engine.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "player/combat/player_weapon_controller.h"
#include "player/weapon_views/doll_weapon_controller.h"
#include "player/weapon_views/muzzle_flash_activation.h"
#include "player/weapon_views/weapon_flame.h"
#include "ui/menu/card_doll.h"
#include "ui/menu/session_info_card.h"
#include "ui/menu/simple_doll_info_card_animation.h"
#include "weapon_views_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// A figure's hands: the controller, its authored placeholder a little ahead of it and the muzzle flash.
constexpr const char* kFigure = R"({"name": "Figure", "components": [
    {"type": "MuzzleFlashActivation", "currentWeaponController": "Hands#PlayerWeaponController",
     "flame": "Hands/Flash#WeaponFlame"}],
  "children": [{"name": "Hands", "position": [1, 2], "components": [
      {"type": "PlayerWeaponController", "weaponObject": "Hands/WeaponObject", "muzzleFlash": "Hands/Flash"}],
    "children": [
      {"name": "WeaponObject", "position": [0.5, 0]},
      {"name": "Flash", "components": [{"type": "SpriteRenderer", "sprite": "art/w:icon"},
                                       {"type": "WeaponFlame", "flameSprite": "Hands/Flash#SpriteRenderer"}]}]}]})";

// Shared base of the hands and flame tests: a live figure in the fixture's scene, with pointers to
// the two components under test.
class WeaponViewsTestBase : public testing_support::WeaponViewsTest {
protected:
    WeaponViewsTestBase() {
        // The template has to be in the content before Instantiate asks for it by the same path.
        content.Write("templates/figure.json", kFigure);
        figure = &engine::Instantiate("templates/figure.json", *scene_, glm::vec2{0, 0});
        hands = figure->Find("Hands")->GetComponent<PlayerWeaponController>();
        flame = figure->Find("Hands/Flash")->GetComponent<WeaponFlame>();
        // One frame runs before the test body, so tests start from a figure that has already been
        // updated once.
        Frame();
    }

    // Looks the rig template up by id in the list the controller itself holds, so a test swaps in
    // the same templates that the controller can find.
    std::shared_ptr<const engine::Template> Template(const std::string& id) const {
        return WeaponController::FindById(hands->weaponPrefabs, id);
    }
    // The rig now in hands. It is fetched anew on each call because a swap replaces it; call it
    // only after a swap has made one, since the pointer is dereferenced unchecked.
    WeaponPrefab& Rig() const { return *hands->WeaponPrefab.Get(); }
    // May be below zero: a faded flash ends at a negative alpha, which the tests read as no flash.
    float FlashAlpha() const { return flame->flameSprite->GetColor().a; }

    engine::SceneObject* figure = nullptr;
    PlayerWeaponController* hands = nullptr;
    WeaponFlame* flame = nullptr;
};

using PlayerWeaponControllerTest = WeaponViewsTestBase;

TEST_F(PlayerWeaponControllerTest, ASwapMakesTheRigWhereTheOldObjectStoodWithTheWeaponsModules) {
    ASSERT_EQ(hands->weaponPrefabs.size(), 4u);  // loaded when the controller was made
    // Taken before the swap, because afterwards the placeholder is no longer the object in hands.
    // It is read again before any frame passes.
    engine::SceneObject* placeholder = hands->weaponObject.Get();
    hands->SwapCurrentWeapon(Template("rifle"), WeaponCopy("rifle", true, true));
    ASSERT_TRUE(hands->WeaponPrefab);
    EXPECT_EQ(Rig().ID, "rifle");
    EXPECT_EQ(Rig().Owner().Parent(), &hands->Owner());
    // The figure stands at (0, 0), Hands at (1, 2) and the placeholder 0.5 to its right, so the
    // rig belongs at (1.5, 2).
    EXPECT_EQ(Rig().Owner().Position(), glm::vec2(1.5f, 2));
    EXPECT_TRUE(placeholder->Destroying());
    EXPECT_EQ(Shown(Rig().WeaponSprite.Get()), "rifle");
    EXPECT_EQ(Shown(Rig().SightSprite.Get()), "sight");
    EXPECT_EQ(Shown(Rig().LauncherSprite.Get()), "launcher");
    // The muzzle flash now stands at the rig's muzzle.
    EXPECT_EQ(flame->Owner().Parent(), Rig().MuzzleFlashPosition.Get());
    EXPECT_EQ(flame->Owner().Position(), Rig().MuzzleFlashPosition->Position());

    // Without modules both places are empty, and the flash moves along once more.
    const auto rifle = Rig().Owner().Id();
    // The flash hangs under the rifle's rig at this point, so it must move to the new muzzle
    // before the old rig goes, or it would be destroyed with its parent.
    hands->SwapCurrentWeapon(Template("long"), WeaponCopy("long"));
    Frame();
    EXPECT_EQ(Rig().ID, "long");
    EXPECT_EQ(Shown(Rig().SightSprite.Get()), "");
    EXPECT_EQ(Shown(Rig().LauncherSprite.Get()), "");
    EXPECT_EQ(Rig().Owner().Position(), glm::vec2(1.5f, 2));
    EXPECT_FALSE(flame->Owner().Destroying());
    EXPECT_EQ(flame->Owner().Parent(), Rig().MuzzleFlashPosition.Get());
    // Looked up by the id saved before the swap, as a pointer to the old rig could not be used
    // once the frame has removed it.
    EXPECT_EQ(engine::Object::Find(rifle), nullptr);
}

TEST_F(PlayerWeaponControllerTest, OfflineTheObjectIsHiddenAndShownAtOnceAndANewSwapShowsIt) {
    hands->SwapCurrentWeapon(Template("rifle"), WeaponCopy("rifle"));
    hands->TogglePrefabOnline(false);
    EXPECT_FALSE(hands->PrefabShown());
    hands->TogglePrefabOnline(true);
    EXPECT_TRUE(hands->PrefabShown());
    hands->TogglePrefabOnline(false);
    // The swap happens while the object is hidden; the new rig must not inherit that state.
    hands->SwapCurrentWeapon(Template("long"), WeaponCopy("long"));
    EXPECT_TRUE(hands->PrefabShown());
    // Hiding only the pictures (while an item is used) keeps the object shown.
    hands->SetSpritesShown(false);
    EXPECT_TRUE(hands->PrefabShown());
    EXPECT_FALSE(Rig().WeaponSprite->Enabled());
    hands->SetSpritesShown(true);
    EXPECT_TRUE(Rig().WeaponSprite->Enabled());
}

TEST_F(PlayerWeaponControllerTest, ARemoteReplacementTakesTheRigByIdTheSightByItsItemAndKeepsTheRigsLauncher) {
    // A default call info stands for a call that the controller accepts; the stranger further down
    // differs from it only by its sender.
    const engine::CallInfo local;
    hands->UpdateWeaponRPC("rifle", "sight", true, local);
    EXPECT_EQ(Rig().ID, "rifle");
    EXPECT_EQ(Shown(Rig().SightSprite.Get()), "sight");
    EXPECT_EQ(Shown(Rig().LauncherSprite.Get()), "launcher");  // the rig's own

    // The rig stays the rifle's, so the emptied places come from the arguments alone: an item of
    // another kind given as the sight, and false for the launcher.
    hands->UpdateWeaponRPC("rifle", "launcher", false, local);  // not a sight
    EXPECT_EQ(Shown(Rig().SightSprite.Get()), "");
    EXPECT_EQ(Shown(Rig().LauncherSprite.Get()), "");

    WeaponPrefab* before = hands->WeaponPrefab.Get();
    // An id without a template keeps the rig that is in hands; comparing pointers also shows that
    // it was not rebuilt.
    hands->UpdateWeaponRPC("missing", "", false, local);
    EXPECT_EQ(hands->WeaponPrefab.Get(), before);

    // A call that another player than the character's owner sent changes nothing.
    engine::CallInfo stranger;
    stranger.sender = 7;
    // "long" is a valid id, so the sender is the only reason for this call to be refused.
    hands->UpdateWeaponRPC("long", "", false, stranger);
    hands->TogglePrefabRpc(false, stranger);
    EXPECT_EQ(hands->WeaponPrefab.Get(), before);
    EXPECT_TRUE(hands->PrefabShown());
}

using DollWeaponControllerTest = testing_support::WeaponViewsTest;

TEST_F(DollWeaponControllerTest, ACardShowsTheFirstMainWeaponThatHasARigWithItsStoredModules) {
    auto& object = scene_->CreateObject("Card");
    auto& doll = object.AddComponent<DollWeaponController>();
    // The list is filled by hand here, before the first SetCurrentWeapon, which picks its rig from
    // it.
    doll.weaponPrefabs = WeaponController::LoadWeaponPrefabs(content.store);
    doll.SetCurrentWeapon(nullptr);
    EXPECT_FALSE(doll.WeaponPrefab);

    SessionData record;
    record.equipment.emplace();
    SessionData::EquipmentData noRig;
    noRig.Id = "norig";
    SessionData::EquipmentData pistol;
    pistol.Id = "pistol";  // not a main weapon
    SessionData::EquipmentData rifle;
    rifle.Id = "rifle";
    rifle.WeaponData.emplace();
    rifle.WeaponData->SightID = "sight";
    SessionData::EquipmentData second;
    second.Id = "long";
    // The order matters: an empty slot, a weapon without a rig and a pistol are all passed over,
    // the rifle is taken, and "long" after it shows that the search stops at the first match.
    record.equipment->push_back(std::nullopt);
    record.equipment->push_back(noRig);
    record.equipment->push_back(pistol);
    record.equipment->push_back(rifle);
    record.equipment->push_back(second);
    doll.SetCurrentWeapon(&record);
    ASSERT_TRUE(doll.WeaponPrefab);
    EXPECT_EQ(doll.WeaponPrefab->ID, "rifle");
    EXPECT_EQ(Shown(doll.WeaponPrefab->SightSprite.Get()), "sight");
    // Only SightID was stored for the rifle, so the launcher's place stays empty.
    EXPECT_EQ(Shown(doll.WeaponPrefab->LauncherSprite.Get()), "");
}

TEST_F(DollWeaponControllerTest, ACardDollHoldsTheRigInsteadOfTheIconAndDropsItForTheNextCharacter) {
    auto& doll = scene_->CreateObject("Doll");
    auto& icon = doll.CreateChild("ActiveWeapon").AddComponent<engine::SpriteRenderer>();
    auto& hands = doll.CreateChild("Hands").AddComponent<DollWeaponController>();
    hands.weaponPrefabs = WeaponController::LoadWeaponPrefabs(content.store);
    // Makes a record whose equipment is one weapon with the given id and no stored modules.
    const auto wearing = [](const char* id) {
        SessionData record;
        record.equipment.emplace();
        SessionData::EquipmentData weapon;
        weapon.Id = id;
        record.equipment->push_back(weapon);
        return record;
    };
    const SessionData armed = wearing("rifle");
    const SessionData noRig = wearing("norig");

    CardDoll::Dress(doll, &armed);
    CardDoll::ShowWeapon(doll, &armed);
    ASSERT_TRUE(hands.WeaponPrefab);
    EXPECT_EQ(hands.WeaponPrefab->ID, "rifle");
    EXPECT_TRUE(hands.WeaponObjectShown());
    EXPECT_EQ(Shown(&icon), "") << "the rig stands in for the icon";

    // Dress alone must already hide the rig, so the check comes before ShowWeapon has chosen
    // anything for the new character.
    CardDoll::Dress(doll, &noRig);
    EXPECT_FALSE(hands.WeaponObjectShown()) << "redressing drops the previous character's rig";
    CardDoll::ShowWeapon(doll, &noRig);
    EXPECT_FALSE(hands.WeaponObjectShown());
    EXPECT_NE(Shown(&icon), "") << "a weapon without a rig is held as its icon";

    // The rifle returns after a weapon without a rig. Its rig must show again even though it has
    // the same id as the last one shown.
    CardDoll::Dress(doll, &armed);
    CardDoll::ShowWeapon(doll, &armed);
    EXPECT_TRUE(hands.WeaponObjectShown()) << "the same weapon again";
}

TEST_F(DollWeaponControllerTest, InTheSlungPoseTheWholeRigHangsBehindTheDollWithItsModulesOnIt) {
    SessionData record;
    record.equipment.emplace();
    SessionData::EquipmentData rifle;
    rifle.Id = "rifle";
    rifle.WeaponData.emplace();
    rifle.WeaponData->SightID = "sight";
    record.equipment->push_back(rifle);
    const struct {
        // The poses already taken by other cards. Each case leaves out one number of 0 to 4, so
        // the card can only get that one: with 0, 2, 3 and 4 taken it gets pose 1.
        std::vector<int> heldByOthers;
        int pose;
    } cases[] = {{{0, 2, 3, 4}, 1}, {{0, 1, 3, 4}, 2}};
    for (const auto& c : cases) {
        auto& card = scene_->CreateObject("Card");
        auto& doll = card.CreateChild("Doll");
        auto& backLeg = doll.CreateChild("LegBack").AddComponent<engine::SpriteRenderer>();
        // The back leg at order 0 is the mark that the slung rig's orders are measured against.
        backLeg.SetOrderInLayer(0);
        doll.CreateChild("ActiveWeapon").AddComponent<engine::SpriteRenderer>().SetOrderInLayer(33);
        auto& hands = doll.CreateChild("Hands").AddComponent<DollWeaponController>();
        if (hands.weaponPrefabs.empty()) hands.weaponPrefabs = WeaponController::LoadWeaponPrefabs(content.store);
        auto& info = card.AddComponent<SessionInfoCard>();
        auto& animation = card.AddComponent<SimpleDollInfoCardAnimation>();
        animation.card = &info;
        animation.doll = &doll;
        // The list is static, shared by all cards, so it is set before the session data and the
        // wait in which the card takes its pose.
        SimpleDollInfoCardAnimation::indexes = c.heldByOthers;
        info.SetSessionData(std::make_shared<SessionData>(record));
        Advance(0.2);
        // The card adds its own pose at the end of the shared list, which makes the last entry the
        // one it took.
        ASSERT_EQ(SimpleDollInfoCardAnimation::indexes.back(), c.pose);
        ASSERT_TRUE(hands.WeaponPrefab);
        const WeaponPrefab& rig = *hands.WeaponPrefab;
        const int weapon = rig.WeaponSprite->OrderInLayer();
        const int sight = rig.SightSprite->OrderInLayer();
        EXPECT_EQ(Shown(rig.SightSprite.Get()), "sight");
        EXPECT_GT(sight, weapon) << "the sight stays on the weapon";
        if (c.pose == 1) {
            // The sight is drawn above the weapon, as checked just before, so if the sight is
            // below order 0 the weapon is too.
            EXPECT_LT(sight, backLeg.OrderInLayer()) << "every picture of the rig is behind the doll";
        } else {
            EXPECT_EQ(weapon, 1) << "as authored";
        }
        // The card goes, and a frame passes, before the next case builds objects with the same
        // names.
        card.Destroy();
        Frame();
    }
    // Emptied because the static list outlives this test's scene and would leave its poses taken
    // for later tests.
    SimpleDollInfoCardAnimation::indexes.clear();
}

using WeaponFlameTest = WeaponViewsTestBase;

TEST_F(WeaponFlameTest, TheFlameIsSizedByTheShotsForceAndFadesOutByItsSpeed) {
    struct Case {
        int force;
        float scale;
    };
    // The three pairs lie on one line, 0.2 + 0.02 × force: 40 gives 1.0, 5 gives 0.3, and a force
    // of 0 still leaves a flame of 0.2.
    for (const Case& c : {Case{40, 1.0f}, Case{0, 0.2f}, Case{5, 0.3f}}) {
        flame->SetFlameScale(c.force);
        EXPECT_FLOAT_EQ(flame->Owner().LocalScale().x, c.scale) << c.force;
        EXPECT_FLOAT_EQ(flame->Owner().LocalScale().y, c.scale) << c.force;
    }

    Advance(0.5);
    EXPECT_LT(FlashAlpha(), 0) << "no flash before the first shot";
    flame->StartFlash(40);
    EXPECT_FLOAT_EQ(FlashAlpha(), 1);
    Frame();
    EXPECT_GT(FlashAlpha(), 0.5f);
    Advance(0.15);  // 10 a second: gone within 0.1 s
    EXPECT_LT(FlashAlpha(), 0);
    // The fade stops once the alpha has passed zero: a further 0.2 s must leave the value as it
    // is, not lower it by another 2.
    const float ended = FlashAlpha();
    Advance(0.2);
    EXPECT_FLOAT_EQ(FlashAlpha(), ended);
}

TEST_F(WeaponFlameTest, AShotFlashesAtTheMuzzleUnlessTheWeaponIsSilentOrABlade) {
    struct Case {
        const char* weapon;
        bool flashes;
    };
    for (const Case& c : {Case{"pistol", false}, Case{"axe", false}, Case{"rifle", true}}) {
        hands->SwapCurrentWeapon(Template(c.weapon), WeaponCopy(c.weapon));
        // Long enough for any earlier flash to fade below zero, so an alpha of zero or more after
        // the shot can only come from that shot.
        Advance(0.3);
        MuzzleFlashActivation::ActivateOn(*figure);
        EXPECT_EQ(FlashAlpha() >= 0, c.flashes) << c.weapon;
        if (c.flashes) {
            EXPECT_FLOAT_EQ(flame->Owner().LocalScale().x, 1.0f);
        }
    }
}

}  // namespace
}  // namespace greyfen
