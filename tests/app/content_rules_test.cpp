/*
 * Checks the faults that CheckItemContent reports for item templates. The fixture starts from a
 * small consistent set of a pistol, its ammunition, their texts and two sounds, and a test writes
 * further templates into the same store. FaultsOf then runs the check over the whole store and
 * keeps the lines of one file, in which Has looks for a fragment. Items are matched against each
 * other, so a template added for one file can change the faults of another. Templates have to be
 * written before FaultsOf is called.
 */
#include "app/content_rules.h"

#include "engine/render/image.h"
#include "model/items/item_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace greyfen {
namespace {

class ContentRulesTest : public testing::Test {
protected:
    // The set is complete except for its art, so the missing sprites are the faults left over. The
    // texts show the two key forms: Type and itemName for the name, as in "Pistol.PM", and
    // "DescItem." with the base name for the description.
    ContentRulesTest() {
        content.Write("configs/rarity.json", R"({"type": "RarityConfig"})");
        content.Write("sounds/game/Shot.ogg", "OggS");
        content.Write("sounds/game/Gulp.ogg", "OggS");
        content.Write("texts/English/items.json", R"({"Pistol.PM": "PM", "DescItem.PM": "A pistol.",
            "Stuff.9x18": "9x18", "DescItem.9x18": "Rounds."})");
        content.Write("items/ammo_9x18.json",
                      R"({"type": "Ammo", "id": "b9", "itemName": "9x18", "artDescKey": "9x18", "Type": "Stuff",
            "Category": "Ammo", "maximumStacks": 60})");
        content.Write("items/pm.json", R"({"type": "AdditiveWeapon", "id": "pm", "itemName": "PM", "Type": "Pistol",
            "artDescKey": "PM", "BaseWeight": 1, "BaseBuyPrice": 300, "BaseSellPrice": 100, "ShootSound": "Shot",
            "ammoType": "items/ammo_9x18.json"})");
    }

    /// The faults of one file, without the file's name.
    std::vector<std::string> FaultsOf(const std::string& path) {
        // A fault line starts with its file's path, a colon and a space. For "items/pm.json",
        // which has 13 characters, the text kept starts at index 15. The check runs anew on each
        // call, so templates written since the last call are taken into account.
        std::vector<std::string> found;
        for (const auto& fault : CheckItemContent(content.store))
            if (fault.starts_with(path + ": ")) found.push_back(fault.substr(path.size() + 2));
        return found;
    }

    // An empty list gives false, so EXPECT_FALSE(Has(...)) also holds for a file without faults.
    static bool Has(const std::vector<std::string>& faults, const std::string& part) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& fault) { return fault.find(part) != std::string::npos; });
    }

    testing_support::ItemContent content;
};

TEST_F(ContentRulesTest, ASoundWeaponAndItsAmmunitionPassButTheMissingIcons) {
    // The whole list is compared, order included, so a new rule that touches the pistol shows up
    // here first.
    EXPECT_EQ(FaultsOf("items/pm.json"),
              (std::vector<std::string>{"no icon", "no WornSprite: the doll would wear its bag icon",
                                        "no DefaultSprite: nothing would show the weapon in the hands"}));
    EXPECT_EQ(FaultsOf("items/ammo_9x18.json"), std::vector<std::string>{"no icon"});
}

TEST_F(ContentRulesTest, WeaponsNeedTheirBaseValuesTheirBaseNameSoundAndAmmunition) {
    // Of the three base values only the weight is given, so the price faults are expected and the
    // weight fault is not. "Bang" is not among the sounds that the fixture writes.
    content.Write("items/rusty.json", R"({"type": "MainWeapon", "id": "r", "itemName": "Rusty_AK", "Type": "Automatic",
        "WeaponType": "Automatic", "artDescKey": "AK", "BaseWeight": 3, "ShootSound": "Bang",
        "ammoType": "items/odd_ammo.json"})");
    // The template's type is Ammo but its Category is Details, and the weapon that points to it is
    // still told that it matches no ammunition.
    content.Write("items/odd_ammo.json", R"({"type": "Ammo", "id": "odd", "itemName": "545", "Category": "Details"})");
    const auto faults = FaultsOf("items/rusty.json");
    EXPECT_TRUE(Has(faults, "no BaseBuyPrice"));
    EXPECT_TRUE(Has(faults, "no BaseSellPrice"));
    EXPECT_FALSE(Has(faults, "no BaseWeight"));
    EXPECT_FALSE(Has(faults, "artDescKey"));  // the base name of "Rusty_AK" is "AK"
    EXPECT_TRUE(Has(faults, "ShootSound \"Bang\" is no packed sound"));
    EXPECT_TRUE(Has(faults, "matches no ammunition"));
    // The name "Rusty_AK" is reduced to its base name "AK", and an item with that plain name has
    // to exist. The name text is looked up under the full itemName, the description under the base
    // name.
    EXPECT_TRUE(Has(faults, "no item is named \"AK\""));
    EXPECT_TRUE(Has(faults, "no English text for \"Automatic.Rusty_AK\""));
    EXPECT_TRUE(Has(faults, "no English text for \"DescItem.AK\""));

    // Everything but the id and artDescKey comes from the pistol, so the itemName that the message
    // quotes is the inherited "PM".
    content.Write("items/pm2.json", R"({"base": "items/pm.json", "id": "pm2", "artDescKey": "DescItem."})");
    EXPECT_TRUE(Has(FaultsOf("items/pm2.json"), "artDescKey \"DescItem.\" is not the base itemName \"PM\""));
}

TEST_F(ContentRulesTest, UnmatchedAmmunitionAndBatteriesAreTold) {
    content.Write("items/ammo_12.json", R"({"type": "Ammo", "id": "a12", "itemName": "12ga", "Category": "Details"})");
    content.Write("items/cell.json", R"({"type": "Stuff", "id": "cell", "itemName": "Cell", "IsBattery": true})");
    // "Cel" is one letter short of the battery's itemName "Cell". The one slip is told on both
    // sides: the battery has no detector and the detector has no battery.
    content.Write("items/det.json", R"({"type": "Detector", "id": "det", "itemName": "Det", "Type": "Gadget",
        "artDescKey": "Det", "BaseWeight": 1, "BaseBuyPrice": 1, "BaseSellPrice": 1, "BatteryType": "Cel"})");
    const auto ammo = FaultsOf("items/ammo_12.json");
    EXPECT_TRUE(Has(ammo, "no weapon takes the ammunition \"12ga\""));
    EXPECT_TRUE(Has(ammo, "Category Ammo"));
    EXPECT_TRUE(Has(FaultsOf("items/cell.json"), "no detector takes the battery \"Cell\""));
    const auto detector = FaultsOf("items/det.json");
    EXPECT_TRUE(Has(detector, "BatteryType \"Cel\" matches no item"));
    // A detector shares the base value rules with weapons but needs no shot sound.
    EXPECT_FALSE(Has(detector, "ShootSound"));
    EXPECT_TRUE(Has(detector, "no WornSprite"));  // a detector is carried at the hip like a pistol
}

TEST_F(ContentRulesTest, GearWithoutWhatTheDollWearsIsTold) {
    // A real image of 2 by 2 pixels with 4 bytes each, 16 bytes in all, so that the helmet's
    // reference "art/t:cap_helmet" has a sheet and a sprite to resolve to.
    const auto png = engine::EncodePng(engine::Image{2, 2, std::vector<std::uint8_t>(2 * 2 * 4, 255)});
    content.Write("art/t.png", std::string(png.begin(), png.end()));
    content.Write("art/t.sheet.json", R"({"sprites": {"cap_helmet": {"rect": [0, 0, 2, 2]}}})");
    content.Write("items/cap.json", R"({"type": "Helmet", "id": "cap", "WornSprite": "art/t:cap_helmet"})");
    content.Write("items/bare_cap.json", R"({"type": "Helmet", "id": "bare_cap"})");
    content.Write("items/bag.json", R"({"type": "Backpack", "id": "bag"})");
    content.Write("items/vest.json", R"({"type": "Chest", "id": "vest"})");
    content.Write("items/jeans.json", R"({"type": "Pants", "id": "jeans"})");
    // One message serves all the gear that is drawn from a single worn sprite, the fixture's
    // pistol included.
    const std::string worn = "no WornSprite: the doll would wear its bag icon";
    EXPECT_FALSE(Has(FaultsOf("items/cap.json"), worn));
    EXPECT_TRUE(Has(FaultsOf("items/bare_cap.json"), worn));
    EXPECT_TRUE(Has(FaultsOf("items/bag.json"), worn));
    EXPECT_TRUE(Has(FaultsOf("items/pm.json"), worn));
    // Chests and trousers are worn through their own pieces.
    EXPECT_FALSE(Has(FaultsOf("items/vest.json"), worn));
    EXPECT_TRUE(Has(FaultsOf("items/vest.json"), "a chest needs ChestSprite, ArmSprite and ForeArmSprite"));
    EXPECT_TRUE(Has(FaultsOf("items/jeans.json"), "trousers need pelvis, upleg and downleg"));
}

TEST_F(ContentRulesTest, GearModulesAndMagazinesMustNotStackNorDoNothing) {
    // Two of the four armour kinds are given, PhysArmor and RadArmor, so the faults must name the
    // other two. Radiation is listed as a modifier that does not belong on worn gear.
    content.Write("items/vest.json", R"({"type": "Chest", "id": "vest", "maximumStacks": 3, "additiveMods": [
        {"statType": "PhysArmor"}, {"statType": "RadArmor"}, {"statType": "Radiation"}]})");
    // Accuracy has a BaseValue of 5 and no CurrentValue and is told; WeaponHandling has 2 for both
    // and is not.
    content.Write("items/sight.json", R"({"type": "SightModule", "id": "sight", "maximumStacks": 2,
        "UsedBy": ["items/pm.json"], "Accuracy": {"BaseValue": 5}, "WeaponHandling": {"BaseValue": 2,
        "CurrentValue": 2}})");
    // The type is plain Stuff; it is the Category that brings in the rules for magazines.
    content.Write("items/mag.json", R"({"type": "Stuff", "id": "mag", "Category": "Magazine", "maximumStacks": 4,
        "additiveMods": [{"statType": "Stealth"}, {"statType": "MaxSniper"}]})");
    // A stack of 10 is right for something that is used up, and "Gulp" is one of the fixture's
    // sounds, so neither may be told.
    content.Write("items/tonic.json", R"({"type": "UsableItem", "id": "tonic", "maximumStacks": 10,
        "UseSound": "Gulp", "Effects": [{"modifier": {"statType": "Stealth"}}],
        "Buffs": [{"Duration": 30, "modifiers": [{"statType": "MoveSpeed", "modifier": {"BaseValue": 1}}]}]})");

    const auto vest = FaultsOf("items/vest.json");
    EXPECT_TRUE(Has(vest, "gear must not stack"));
    EXPECT_TRUE(Has(vest, "Radiation as a worn modifier"));
    EXPECT_TRUE(Has(vest, "no ChemicalArmor modifier"));
    EXPECT_TRUE(Has(vest, "no PsiArmor modifier"));
    EXPECT_FALSE(Has(vest, "no RadArmor modifier"));
    EXPECT_TRUE(Has(vest, "ChestSprite"));

    const auto sight = FaultsOf("items/sight.json");
    EXPECT_TRUE(Has(sight, "modules must not stack"));
    EXPECT_TRUE(Has(sight, "Accuracy: CurrentValue is unset"));
    EXPECT_FALSE(Has(sight, "WeaponHandling"));
    EXPECT_FALSE(Has(sight, "AdditionalDistance"));  // 0 and 0: nothing authored, nothing promised

    const auto magazine = FaultsOf("items/mag.json");
    EXPECT_TRUE(Has(magazine, "magazines must not stack"));
    EXPECT_TRUE(Has(magazine, "cannot raise Stealth"));
    EXPECT_FALSE(Has(magazine, "cannot raise MaxSniper"));

    const auto tonic = FaultsOf("items/tonic.json");
    EXPECT_FALSE(Has(tonic, "stack"));  // food and drink stack
    EXPECT_FALSE(Has(tonic, "UseSound"));
    EXPECT_TRUE(Has(tonic, "an effect on Stealth changes nothing"));
    // The number is the buff's index in the list, so the first buff is 0.
    EXPECT_TRUE(Has(tonic, "Buffs 0: MoveSpeed: CurrentValue is unset"));
}

TEST_F(ContentRulesTest, WornModifiersEffectsAndSkillRisesWithoutABaseValueAreTold) {
    // Stealth has a CurrentValue of 3 but a BaseValue of 0, and that still counts as adding
    // nothing. MaxHealth has only a BaseValue and passes this rule.
    content.Write("items/band.json", R"({"type": "Artifact", "id": "band", "additiveMods": [
        {"statType": "Stealth", "modifier": {"BaseValue": 0, "CurrentValue": 3}}, {"statType": "MaxHealth", "modifier": {"BaseValue": 5}}]})");
    // Weightless, its derived grav modifier is 0: that one is no fault.
    content.Write("items/helm.json", R"({"type": "Helmet", "id": "helm", "additiveMods": [
        {"statType": "PhysArmor", "modifier": {"BaseValue": 1}}, {"statType": "ChemicalArmor", "modifier": {"BaseValue": 1}},
        {"statType": "RadArmor", "modifier": {"BaseValue": 1}}, {"statType": "PsiArmor", "modifier": {"BaseValue": 1}}]})");
    // A negative value is a value: -5 on MaxHunger passes, while 0 on Thirst is told.
    content.Write("items/water.json", R"({"type": "UsableItem", "id": "water", "UseSound": "Gulp", "Effects": [
        {"modifier": {"statType": "Thirst", "modifier": {"BaseValue": 0}}},
        {"modifier": {"statType": "MaxHunger", "modifier": {"BaseValue": -5}}}]})");
    content.Write("items/mag.json", R"({"type": "Stuff", "id": "mag", "Category": "Magazine", "additiveMods": [
        {"statType": "MaxSniper", "modifier": {"BaseValue": 0}}, {"statType": "Vitality", "modifier": {"BaseValue": 0}},
        {"statType": "MaxPistol", "modifier": {"BaseValue": 5}}]})");

    // A row holds one fragment that must appear and one that must not. The magazine has two rows
    // because two of its modifiers must stay untold.
    struct Case {
        const char* path;
        const char* told;  // nullptr: nothing of the kind
        const char* notTold;
    };
    for (const Case& c : {
             Case{"items/band.json", "additiveMods Stealth: no BaseValue, so wearing it adds nothing", "MaxHealth"},
             Case{"items/helm.json", nullptr, "BaseValue"},
             Case{"items/water.json", "Effects Thirst: no BaseValue, so using it changes nothing", "MaxHunger"},
             Case{"items/mag.json", "additiveMods MaxSniper: no BaseValue, so reading it raises nothing", "MaxPistol"},
             Case{"items/mag.json", nullptr, "Vitality"},  // an attribute rises by 1 whatever its value
         }) {
        const auto faults = FaultsOf(c.path);
        if (c.told) {
            EXPECT_TRUE(Has(faults, c.told)) << c.path;
        }
        // For the helmet this fragment is the bare word "BaseValue", so no fault of that kind may
        // appear in the file at all.
        EXPECT_FALSE(Has(faults, c.notTold)) << c.path;
    }
}

TEST_F(ContentRulesTest, ATemplateThatDoesNotLoadIsToldAndBasesAreNoItems) {
    // The base has no id and serves only as a source of values for other templates.
    content.Write("items/_base.json", R"({"type": "Item", "Category": "Details"})");
    // "Wieght" is a misspelled key. It must stop the template from loading and be named, or the
    // weight would be missing without notice.
    content.Write("items/broken.json", R"({"base": "items/_base.json", "id": "broken", "Wieght": 1})");
    // The full list is searched here, because a loading fault need not start with the file's path
    // in the form that FaultsOf cuts off.
    const auto faults = CheckItemContent(content.store);
    EXPECT_TRUE(Has(faults, "items/broken.json"));
    EXPECT_TRUE(Has(faults, "Wieght"));
    // With the colon and the space the fragment matches lines about the base itself, not a line
    // that merely mentions its path.
    EXPECT_FALSE(Has(faults, "items/_base.json: "));
}

}  // namespace
}  // namespace greyfen
