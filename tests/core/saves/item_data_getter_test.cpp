/*
 * Checks that items turned into save records and back keep what they should. Most tests take a
 * copy of a template from a small database, change it, write a record and rebuild the item from
 * its JSON; others write the record or the text by hand. A rebuilt item starts from the template
 * named by its id, and the record's values are laid over it. How many of them are taken depends on
 * the signature: an unsigned record restores mainly state, while a signed one also restores the
 * item's own limits and rarity.
 */
#include "core/saves/item_data_getter.h"
#include "core/saves/get_item_from_json.h"
#include "core/sound/sound_manager.h"
#include "core/sound/sound_test_content.h"
#include "engine/audio/audio_system.h"
#include "engine/render/image.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "inventory/inventory_system_controller.h"
#include "model/items/ammo.h"
#include "model/items/backpack.h"
#include "model/items/detector.h"
#include "model/items/helmet.h"
#include "model/items/item_database.h"
#include "model/items/launcher_module.h"
#include "model/items/sight_module.h"
#include "model/items/spare_part.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "support/engine_fixture.h"
#include "support/made_item.h"

namespace greyfen {
namespace {

EquipableModifier Mod(StatType statType, float value) {
    EquipableModifier mod;
    mod.statType = statType;
    mod.modifier = std::make_shared<StatsSystem::StatModifier>(value, StatsSystem::StatModType::Flat);
    // Set by hand so that the modifier's current value agrees with its base from the start.
    mod.modifier->CurrentValue = value;
    return mod;
}

// Fills four bytes per pixel with 255 and then sets only the first of each four, so two pictures
// of one size differ in their red alone.
engine::Image Picture(int width, int height, std::uint8_t red) {
    engine::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 255)};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = red;
    return image;
}

/// A small database: a helmet, a rifle with a sight and a launcher to mount, a detector, a spare part and
/// a cartridge.
class ItemRecordTest : public testing_support::EngineTest {
protected:
    ItemRecordTest() {
        auto helmet = Make<Helmet>("helmet_steel");
        helmet->MaxDurability = 100;
        helmet->Weight = 3;
        // The order matters: tests reach the physical armour as index 0 and the radiation armour
        // as index 1. The fraction in 12.7 shows whether a value was cut to a whole number.
        helmet->additiveMods = {Mod(StatType::PhysArmor, 12.7f), Mod(StatType::RadArmor, 4)};

        auto sight = Make<SightModule>("scope_4x");
        sight->Weight = 0.5f;
        sight->SellPrice = 100;
        sight->BuyPrice = 200;
        // Base and current value are set together, so each of these sight bonuses counts as 5
        // without a recalculation.
        for (auto* modifier : {sight->Accuracy.get(), sight->AdditionalDistance.get(), sight->WeaponHandling.get()})
            modifier->BaseValue = modifier->CurrentValue = 5;
        auto launcher = Make<LauncherModule>("launcher_40");
        launcher->Weight = 1.5f;
        launcher->Accuracy->BaseValue = launcher->Accuracy->CurrentValue = 3;

        // The rifle's icon is one cell of a sheet: red on the left half, blue on the right.
        engine::Image sheet = Picture(64, 32, 0);
        // Columns 0 to 31 get red 200 and the rest keep 0, so the first pixel and the width
        // together show which part of the sheet was stored.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) sheet.Row(y)[x * 4] = 200;
        auto icon = std::make_shared<engine::Sprite>();
        icon->texture = std::make_shared<engine::Texture>(std::move(sheet));
        icon->rect = {0, 0, 32, 32};
        icon->pivot = {0.25f, 0.75f};
        icon->pixelsPerUnit = 100;
        rifleIcon_ = icon;
        auto rifle = Make<MainWeapon>("rifle_bolt");
        rifle->icon = icon;
        rifle->BaseWeight = 4;
        rifle->damage = 40;
        rifle->hitPercent = 70;
        // The first number is the rounds loaded, the second the most it holds; records keep them
        // as CurrentAmmo and MaxAmmo.
        rifle->Ammo = {0, 10};
        rifle->MaxDurability = 200;
        rifle->RequiredSkill = 2;

        auto scoped = Make<MainWeapon>("rifle_scoped");  // authored with its sight mounted
        scoped->BaseWeight = 4;
        scoped->hitPercent = 70;
        // Mounts the same sight object that the database lists as a template, not a copy.
        scoped->Sight = sight;
        scoped->OnLoaded();

        auto detector = Make<Detector>("detector_echo");
        auto part = Make<SparePart>("part_plate");
        auto ammo = Make<Ammo>("ammo_762");
        ammo->maximumStacks = 60;

        database_ = std::make_unique<ItemDatabase>(
            std::vector<std::shared_ptr<const Item>>{helmet, sight, launcher, rifle, scoped, detector, part, ammo});
        database_->Install(engine_.ProjectContext());
    }
    // The body runs before the members are destroyed, so the global database and the context
    // bindings are dropped while database_ still exists.
    ~ItemRecordTest() override {
        ItemDatabase::ClearInstance();
        engine_.ProjectContext().Clear();
    }

    template <class T>
    static std::shared_ptr<T> Make(std::string id) {
        return testing_support::MadeItem<T>(std::move(id));
    }

    // Gives a copy that a test may change without touching the template, or null when the item is
    // of another class.
    template <class T>
    static std::shared_ptr<T> Copy(std::string_view id) {
        return std::dynamic_pointer_cast<T>(ItemDatabase::GetItemCopy(id));
    }

    // Kept so that tests can compare icons by pointer: the same pointer means the template's icon
    // was left in place.
    std::shared_ptr<const engine::Sprite> rifleIcon_;
    std::unique_ptr<ItemDatabase> database_;
};

TEST_F(ItemRecordTest, AWearableRecordCarriesItsOwnArmourSignatureAndFullDurability) {
    auto helmet = Copy<Helmet>("helmet_steel");
    helmet->Durability = 37.9f;
    helmet->Signature = "Kessler";
    helmet->rarityType = RarityConfig::RarityType::Modified;

    const SessionData::ItemData record = ItemDataGetter::GetItemData(*helmet);
    EXPECT_EQ(record.Id, "helmet_steel");
    EXPECT_EQ(record.count, 1);
    // Fractions are cut off, not rounded: 37.9 becomes 37, as 12.7 becomes 12 below.
    EXPECT_EQ(record.Durability, 37);
    // Making the record also writes the cut value back into the item.
    EXPECT_EQ(helmet->CurrentDurabilityToSave, 37);
    EXPECT_EQ(record.PhysArmor, 12);
    // A kind of armour for which the item has no modifier is written as zero.
    EXPECT_EQ(record.ChemArmor, 0);
    EXPECT_EQ(record.RadArmor, 4);
    EXPECT_EQ(record.PsiArmor, 0);
    EXPECT_EQ(record.MaxDurability, 100);
    EXPECT_EQ(record.Signature, "Kessler");
    EXPECT_EQ(record.RarityType, static_cast<int>(RarityConfig::RarityType::Modified));
    // These parts belong to other kinds of item and stay unset for a wearable.
    EXPECT_FALSE(record.WeaponData || record.DetectorData || record.SparePartData);
}

TEST_F(ItemRecordTest, ASignedWearableComesBackAsItWasModified) {
    auto helmet = Copy<Helmet>("helmet_steel");
    helmet->additiveMods[0].modifier->BaseValue = 19;
    // 150 lies above the template's maximum of 100 but under the item's own 160, so the test fails
    // if the template's limit is kept or used as a cap.
    helmet->Durability = 150;
    helmet->MaxDurability = 160;
    helmet->Signature = "Kessler";
    helmet->IsBroken = true;
    helmet->rarityType = RarityConfig::RarityType::Modified;

    auto back = std::dynamic_pointer_cast<Helmet>(
        ItemDataGetter::GetItemFromJson(RecordToJson(ItemDataGetter::GetItemData(*helmet))));
    ASSERT_TRUE(back);
    EXPECT_NE(back.get(), helmet.get());
    EXPECT_FLOAT_EQ(back->additiveMods[0].modifier->BaseValue, 19);
    EXPECT_FLOAT_EQ(back->additiveMods[0].modifier->CurrentValue, 19);
    EXPECT_FLOAT_EQ(back->Durability, 150);
    EXPECT_FLOAT_EQ(back->MaxDurability, 160);
    EXPECT_EQ(back->Signature, "Kessler");
    EXPECT_EQ(back->rarityType, RarityConfig::RarityType::Modified);
    EXPECT_TRUE(back->IsBroken);
}

// Without a signature the record's rarity and maximum durability are ignored: Mythical and 500
// give way to the template's Common and 100. Durability and armour are still taken, so 9 replaces
// the 4 of radiation armour. An armour of zero counts as not given, which leaves the 12.7 alone.
TEST_F(ItemRecordTest, AnUnsignedRecordKeepsTheTemplatesRarityAndAZeroKeepsItsArmour) {
    SessionData::ItemData record;
    record.Id = "helmet_steel";
    record.Durability = 80;
    record.RarityType = static_cast<int>(RarityConfig::RarityType::Mythical);
    record.PhysArmor = 0;
    record.RadArmor = 9;
    record.MaxDurability = 500;

    auto helmet = std::dynamic_pointer_cast<Helmet>(ItemDataGetter::GetItemFromJson(RecordToJson(record)));
    ASSERT_TRUE(helmet);
    EXPECT_FLOAT_EQ(helmet->additiveMods[0].modifier->BaseValue, 12.7f);
    EXPECT_FLOAT_EQ(helmet->additiveMods[1].modifier->BaseValue, 9);
    EXPECT_EQ(helmet->rarityType, RarityConfig::RarityType::Common);
    EXPECT_FLOAT_EQ(helmet->MaxDurability, 100);
    EXPECT_FLOAT_EQ(helmet->Durability, 80);
}

TEST_F(ItemRecordTest, AWeaponSentAsAnItemCountsTheModulesItCarries) {
    // Only the id is given; missing fields do not make the record invalid.
    auto back = std::dynamic_pointer_cast<Weapon>(ItemDataGetter::GetItemFromJson(R"({"Id": "rifle_scoped"})"));
    ASSERT_TRUE(back);
    // The rifle's own 70 plus 5 from its authored sight; the weight adds the sight's 0.5 to 4 in
    // the same way.
    EXPECT_FLOAT_EQ(back->Accuracy->Value(), 70 + 5);
    EXPECT_FLOAT_EQ(back->Weight, 4 + 0.5f);
}

TEST_F(ItemRecordTest, ASparePartTravelsWithItsOriginAndRarity) {
    auto part = Copy<SparePart>("part_plate");
    part->used = {"helmet_steel", "helmet_tin"};
    part->SparePartItemCategory = "Details";
    part->SparePartItemType = "Head";
    part->rarityType = RarityConfig::RarityType::Legend;

    const auto record = ItemDataGetter::GetItemData(*part);
    ASSERT_TRUE(record.SparePartData);
    // The record has room for one origin, so of the two names only the first is written, and only
    // that one comes back.
    EXPECT_EQ(record.SparePartData->usedItem, "helmet_steel");

    auto back = std::dynamic_pointer_cast<SparePart>(ItemDataGetter::GetItemFromJson(RecordToJson(record)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->used, std::vector<std::string>{"helmet_steel"});
    EXPECT_EQ(back->SparePartItemCategory, "Details");
    EXPECT_EQ(back->SparePartItemType, "Head");
    EXPECT_EQ(back->rarityType, RarityConfig::RarityType::Legend);
}

// A loot box hands out copies of the part templates, which came from no item.
TEST_F(ItemRecordTest, ASparePartWithoutOriginIsWrittenEmptyAndComesBackWithoutOne) {
    auto part = Copy<SparePart>("part_plate");
    part->rarityType = RarityConfig::RarityType::Rare;
    const auto record = ItemDataGetter::GetItemData(*part);
    ASSERT_TRUE(record.SparePartData);
    EXPECT_EQ(record.SparePartData->usedItem, "");
    auto back = std::dynamic_pointer_cast<SparePart>(ItemDataGetter::GetItemFromJson(RecordToJson(record)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ID(), "part_plate");
    // The empty origin must come back as an empty list, not as a list holding one empty name.
    EXPECT_TRUE(back->used.empty());
    EXPECT_EQ(back->rarityType, RarityConfig::RarityType::Rare);

    // This record has no spare part data at all, which must give the same result as an empty
    // origin.
    SessionData::ItemData bare;
    bare.Id = "part_plate";
    back = std::dynamic_pointer_cast<SparePart>(ItemDataGetter::GetItemFromJson(RecordToJson(bare)));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->used.empty());
}

TEST_F(ItemRecordTest, AStackIsRecordedAsOneUnitAndPlainItemsComeBackAsTemplates) {
    auto ammo = Copy<Ammo>("ammo_762");
    const auto record = ItemDataGetter::GetItemData(*ammo);
    // A record describes one unit, even though this item may stack to 60.
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(record.Signature, "");
    auto back = ItemDataGetter::GetItemFromJson(RecordToJson(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ID(), "ammo_762");
}

TEST_F(ItemRecordTest, ADetectorRecordKeepsItsChargeOrComesBackFull) {
    auto detector = Copy<Detector>("detector_echo");
    detector->Charge = 40;
    detector->Durability = 12;
    const auto record = ItemDataGetter::GetItemData(*detector);
    ASSERT_TRUE(record.DetectorData);
    EXPECT_EQ(record.DetectorData->Charge, 40);

    auto back = ItemDataGetter::GetDetectorFromJSON(RecordToJson(record));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Charge, 40);
    EXPECT_FLOAT_EQ(back->Durability, 12);

    // Without detector data there is no charge to restore, so the detector comes back with 100 and
    // not 0.
    SessionData::ItemData bare;
    bare.Id = "detector_echo";
    back = ItemDataGetter::GetDetectorFromJSON(RecordToJson(bare));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Charge, 100);
}

TEST_F(ItemRecordTest, AWeaponRecordHoldsItsModulesStateAndIconCell) {
    auto rifle = Copy<MainWeapon>("rifle_bolt");
    rifle->Sight = Copy<SightModule>("scope_4x");
    // Both this 7.9 and the durability of 150.5 have fractions, to show that the record cuts them
    // to 7 and 150.
    rifle->Ammo = {7.9f, 10};
    rifle->Durability = 150.5f;

    const auto record = ItemDataGetter::GetWeaponsData(*rifle);
    EXPECT_EQ(record.Id, "rifle_bolt");
    EXPECT_EQ(record.SightID, "scope_4x");
    EXPECT_EQ(record.LauncherID, "");
    EXPECT_EQ(record.enumId, static_cast<int>(EquipmentType::MainWeapon));
    EXPECT_EQ(record.CurrentAmmo, 7);
    EXPECT_EQ(record.MaxAmmo, 10);
    EXPECT_EQ(record.Durability, 150);
    EXPECT_EQ(record.Damage, 40);
    // The rifle's own value, without the 5 of the mounted sight. The sight is stored by id and
    // counted again on loading, so a sum written here would be added to twice.
    EXPECT_EQ(record.Accuracy, 70);
    EXPECT_EQ(record.MaxDurability, 200);
    EXPECT_EQ(record.requiredSkillLevel, 2);
    // Only the icon's own cell of the sheet is stored.
    const auto png = engine::DecodePng(record.byteSpriteAway);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 32);
    EXPECT_EQ(png->height, 32);
    // Red 200 marks the left half of the sheet, and the width of 32 shows that the other half was
    // left out.
    EXPECT_EQ(png->pixels[0], 200);
}

TEST_F(ItemRecordTest, AnIconRepaintedInPlaceIsStoredAnew) {
    auto texture = std::make_shared<engine::Texture>(Picture(8, 8, 10));
    auto icon = std::make_shared<engine::Sprite>();
    icon->texture = texture;
    icon->rect = {0, 0, 8, 8};
    auto rifle = Copy<MainWeapon>("rifle_bolt");
    rifle->icon = icon;

    const auto first = ItemDataGetter::GetWeaponsData(*rifle).byteSpriteAway;
    // With nothing changed, a second record must hold the same bytes.
    EXPECT_EQ(ItemDataGetter::GetWeaponsData(*rifle).byteSpriteAway, first);
    // The sprite and texture objects stay the same and only the pixels change, so a stored picture
    // looked up by object alone would be out of date here.
    texture->Update(Picture(8, 8, 250));  // the workbench renders the mounted modules into it
    const auto repainted = engine::DecodePng(ItemDataGetter::GetWeaponsData(*rifle).byteSpriteAway);
    ASSERT_TRUE(repainted);
    EXPECT_EQ(repainted->pixels[0], 250);
}

TEST_F(ItemRecordTest, AnUnsignedWeaponRecordRestoresStateModulesAndIconOnly) {
    SessionData::WeaponData record;
    record.Id = "rifle_bolt";
    record.CurrentAmmo = 6;
    record.SightID = "scope_4x";
    record.LauncherID = "launcher_40";
    record.Durability = 90;
    record.IsBroken = true;
    // This damage and the magazine size of 99 differ from the template's 40 and 10 on purpose:
    // without a signature they must be ignored.
    record.Damage = 999;
    record.MaxAmmo = 99;
    record.byteSpriteAway = engine::EncodePng(Picture(20, 12, 10));

    auto rifle = GetItemFromJson::GetWeaponByJson(RecordToJson(record));
    ASSERT_TRUE(rifle);
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 6);
    EXPECT_FLOAT_EQ(rifle->Ammo.y, 10);
    EXPECT_FLOAT_EQ(rifle->damage, 40);
    EXPECT_FLOAT_EQ(rifle->Durability, 90);
    EXPECT_TRUE(rifle->IsBroken);
    ASSERT_TRUE(rifle->Sight && rifle->Launcher);
    // The modules count at once: accuracy, handling, range, weight and prices.
    EXPECT_FLOAT_EQ(rifle->Accuracy->Value(), 70 + 5 + 3);
    // The 6 is the rifle's range without modules, which this fixture does not set itself; the
    // sight adds 5.
    EXPECT_FLOAT_EQ(rifle->RangeStat->Value(), 6 + 5);
    EXPECT_FLOAT_EQ(rifle->Weight, 4 + 0.5f + 1.5f);
    // The price comes from the sight alone, as neither the rifle nor the launcher is given one
    // here.
    EXPECT_EQ(rifle->SellPrice, 100);

    const auto& icon = rifle->icon;
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name, "WeaponScreenshot");
    // The size follows the stored picture, not the template's 32 by 32 cell, while pivot and scale
    // below are still the template's.
    EXPECT_EQ(icon->rect, (engine::RectI{0, 0, 20, 12}));
    EXPECT_FALSE(icon->texture->Smooth());
    EXPECT_EQ(icon->pivot, rifleIcon_->pivot);
    EXPECT_FLOAT_EQ(icon->pixelsPerUnit, 100);
}

TEST_F(ItemRecordTest, ASignedWeaponRecordAlsoRestoresItsOwnValues) {
    auto rifle = Copy<MainWeapon>("rifle_bolt");
    rifle->Sight = Copy<SightModule>("scope_4x");
    rifle->damage = 55;
    rifle->hitPercent = 81;
    // The magazine of 15 is larger than the template's 10, so it returns only if the signed
    // record's own limit is taken.
    rifle->Ammo = {3, 15};
    rifle->MaxDurability = 260;
    rifle->RequiredSkill = 4;
    rifle->Signature = "Kessler";
    rifle->rarityType = RarityConfig::RarityType::Modified;

    auto back = GetItemFromJson::GetWeaponByJson(RecordToJson(ItemDataGetter::GetWeaponsData(*rifle)));
    ASSERT_TRUE(back);
    EXPECT_FLOAT_EQ(back->damage, 55);
    EXPECT_FLOAT_EQ(back->hitPercent, 81);
    // The base must be 81 as well: if only hitPercent were restored, the sum below would still
    // start from the template's 70.
    EXPECT_FLOAT_EQ(back->Accuracy->BaseValue(), 81);
    EXPECT_FLOAT_EQ(back->Accuracy->Value(), 81 + 5);
    EXPECT_FLOAT_EQ(back->Ammo.x, 3);
    EXPECT_FLOAT_EQ(back->Ammo.y, 15);
    EXPECT_FLOAT_EQ(back->MaxDurability, 260);
    EXPECT_FLOAT_EQ(back->RequiredSkill, 4);
    EXPECT_EQ(back->Signature, "Kessler");
    EXPECT_EQ(back->rarityType, RarityConfig::RarityType::Modified);
}

TEST_F(ItemRecordTest, AnUnusableIconKeepsTheTemplatesIcon) {
    // No bytes, bytes that do not decode, and a picture that decodes but is too wide. Each must
    // cost only the icon, never the weapon.
    const std::vector<std::vector<std::uint8_t>> icons = {
        {},
        {0x89, 'P', 'N', 'G', 1, 2, 3},
        engine::EncodePng(Picture(2048, 4, 0)),  // far wider than any weapon picture
    };
    for (const auto& bytes : icons) {
        SessionData::WeaponData record;
        record.Id = "rifle_bolt";
        record.byteSpriteAway = bytes;
        auto rifle = GetItemFromJson::GetWeaponByJson(RecordToJson(record));
        ASSERT_TRUE(rifle);
        EXPECT_EQ(rifle->icon, rifleIcon_) << bytes.size();
    }
    // A picture of just the largest size taken is still used; one byte over, and it is not.
    auto limit = [](std::size_t size) {
        std::vector<std::uint8_t> png = engine::EncodePng(Picture(16, 16, 0));
        png.resize(size, 0);  // bytes after the picture's end are no part of it
        return png;
    };
    // The limit is inclusive: 1048576 bytes are used, 1048577 are not.
    for (const auto& [size, used] : {std::pair{std::size_t{1024 * 1024}, true}, {1024 * 1024 + 1, false}}) {
        SessionData::WeaponData record;
        record.Id = "rifle_bolt";
        record.byteSpriteAway = limit(size);
        auto rifle = GetItemFromJson::GetWeaponByJson(RecordToJson(record));
        ASSERT_TRUE(rifle);
        EXPECT_EQ(rifle->icon != rifleIcon_, used) << size;
    }
    // Text that is no Base64 at all: the weapon still comes, with the template's icon.
    auto rifle = GetItemFromJson::GetWeaponByJson(
        R"({"Id": "rifle_bolt", "CurrentAmmo": 4, "SightID": "scope_4x", "byteSpriteAway": "not a picture!"})");
    ASSERT_TRUE(rifle);
    EXPECT_EQ(rifle->icon, rifleIcon_);
    // The other fields of the same record are still read, so a bad icon does not stop the rest
    // from being restored.
    EXPECT_FLOAT_EQ(rifle->Ammo.x, 4);
    EXPECT_TRUE(rifle->Sight);
}

TEST_F(ItemRecordTest, ASignedDetectorComesBackWithItsMarkRarityAndFullDurability) {
    auto detector = Copy<Detector>("detector_echo");
    detector->Signature = "Kessler";
    detector->rarityType = RarityConfig::RarityType::Modified;
    // Above the 130 set next, so that the durability can return in full only together with this
    // maximum.
    detector->MaxDurability = 140;
    detector->Durability = 130;
    detector->IsBroken = true;
    detector->Charge = 40;
    const std::string text = RecordToJson(ItemDataGetter::GetItemData(*detector));

    auto back = ItemDataGetter::GetDetectorFromJSON(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Signature, "Kessler");
    EXPECT_EQ(back->rarityType, RarityConfig::RarityType::Modified);
    EXPECT_FLOAT_EQ(back->MaxDurability, 140);
    EXPECT_FLOAT_EQ(back->Durability, 130);
    EXPECT_EQ(back->Charge, 40);
    EXPECT_FALSE(back->IsBroken);  // a detector view does not take the broken flag

    // As any item of a container's slot: a wearable, with its broken flag.
    auto asItem = std::dynamic_pointer_cast<Detector>(ItemDataGetter::GetItemFromJson(text));
    ASSERT_TRUE(asItem);
    EXPECT_EQ(asItem->Signature, "Kessler");
    EXPECT_FLOAT_EQ(asItem->MaxDurability, 140);
    EXPECT_TRUE(asItem->IsBroken);
    // In a signed record a rarity that is not accepted refuses the whole item, instead of falling
    // back to the template's rarity.
    EXPECT_FALSE(ItemDataGetter::GetDetectorFromJSON(R"({"Id": "detector_echo", "Signature": "x", "RarityType": 9})"));
}

TEST_F(ItemRecordTest, AWeaponFromARecordMakesNoModificationSoundWhileTheBagIsOpen) {
    testing_support::SoundContent sounds;
    for (int i = 0; i < 3; ++i)
        sounds.content.Write("sounds/game/GunModification_" + std::to_string(i) + ".wav",
                             testing_support::SilentWav(0.5));
    // The sound manager keeps state outside the engine, so it is reset both before and after this
    // test.
    SoundManager::ResetForTests();
    engine_.ProjectContext().Bind(sounds.store);
    // Runs without opening an audio device, so the test needs no sound hardware.
    engine_.AddSystem<engine::AudioSystem>(engine_, engine::AudioOptions{.openDevice = false});
    engine::SceneObject& speaker = scene_->CreateObject("Sounds");
    speaker.AddComponent<SoundManager>();
    // The local character with its bag open: the moment a player's own change of modules is heard.
    engine::SceneObject& body = scene_->CreateObject("Character");
    auto& character = body.AddComponent<Character>();
    auto& controller = body.AddComponent<InventorySystemController>();
    character.InventorySystemController = &controller;
    controller.charecterInventoryPanel = &scene_->CreateObject("Bag");
    // With this every condition for the sound is met, so the silence checked below comes from the
    // loading itself and not from a missing panel or character.
    PlayerFactory::SetLocalCharacter(&character);

    SessionData::WeaponData record;
    record.Id = "rifle_bolt";
    record.SightID = "scope_4x";
    auto rifle = GetItemFromJson::GetWeaponByJson(RecordToJson(record));
    ASSERT_TRUE(rifle);
    ASSERT_TRUE(ItemDataGetter::GetItemFromJson(R"({"Id": "rifle_scoped"})"));
    EXPECT_FLOAT_EQ(rifle->Accuracy->Value(), 70 + 5);
    // A played sound appears as a child object of the speaker, so no children means that neither
    // way of loading was heard.
    EXPECT_EQ(speaker.ChildCount(), 0u);
    rifle->UpdateCurrentModules();  // the player's own change is heard
    // Proves that the setup can make the sound at all; without it the zero above would show
    // nothing.
    EXPECT_EQ(speaker.ChildCount(), 1u);

    // The factory would otherwise keep a pointer to a character that goes away with this test's
    // scene.
    PlayerFactory::SetLocalCharacter(nullptr);
    SoundManager::ResetForTests();
}

TEST_F(ItemRecordTest, RecordsThatNameNoItemOfTheirKindGiveNothing) {
    // From text that is no JSON, through JSON that is no object, to objects with a wrong type, an
    // unknown id or a rarity out of range. Each must give null from the readers and must not
    // throw.
    const char* texts[] = {
        "",
        "{",
        "[1, 2]",
        "null",
        R"({"Id": 5})",
        R"({"Id": "no_such_item"})",
        R"({"Id": "helmet_steel", "Durability": "full"})",
        R"({"Id": "helmet_steel", "Signature": "x", "RarityType": 99})",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(ItemDataGetter::GetItemFromJson(text)) << text;
        EXPECT_FALSE(ItemDataGetter::GetDetectorFromJSON(text)) << text;
        EXPECT_FALSE(GetItemFromJson::GetWeaponByJson(text)) << text;
    }
    // A template of another class than the record's kind.
    EXPECT_FALSE(ItemDataGetter::GetDetectorFromJSON(R"({"Id": "helmet_steel"})"));
    EXPECT_FALSE(GetItemFromJson::GetWeaponByJson(R"({"Id": "ammo_762"})"));
    // The id is a real weapon here, so only the rarity can be the cause; the helmet records above
    // already fail as weapons because of their class.
    EXPECT_FALSE(GetItemFromJson::GetWeaponByJson(R"({"Id": "rifle_bolt", "Signature": "x", "RarityType": -1})"));
}

TEST_F(ItemRecordTest, AModuleIdOfTheWrongKindMountsNothing) {
    SessionData::WeaponData record;
    record.Id = "rifle_bolt";
    // Both ids exist in the database but name items of the wrong class. The weapon still loads,
    // and the launcher is not moved to its proper place.
    record.SightID = "launcher_40";
    record.LauncherID = "helmet_steel";
    auto rifle = GetItemFromJson::GetWeaponByJson(RecordToJson(record));
    ASSERT_TRUE(rifle);
    EXPECT_FALSE(rifle->Sight);
    EXPECT_FALSE(rifle->Launcher);
}

}  // namespace
}  // namespace greyfen
