/*
 * Loads the rarity records and the item templates and collects what is wrong with them as a list
 * of texts, without stopping at the first fault. The work runs in passes that must keep their
 * order: load the templates, gather the names by which items refer to one another, then judge each
 * item against those names. The name sets link the last two passes, since an item may refer to one
 * that was loaded after it. Content errors raised by a record or template become entries of the
 * same list, which is handed to the caller at the end.
 */
#include "app/content_rules.h"

#include "core/sound/packed_sounds.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/data_asset.h"
#include "engine/services/localization.h"
#include "model/items/ammo.h"
#include "model/items/backpack.h"
#include "model/items/book.h"
#include "model/items/chest.h"
#include "model/items/detector.h"
#include "model/items/helmet.h"
#include "model/items/item_database.h"
#include "model/items/launcher_module.h"
#include "model/items/pants.h"
#include "model/items/rarity_config.h"
#include "model/items/sight_module.h"
#include "model/items/stuff.h"
#include "model/items/toolset.h"
#include "model/items/usable_item.h"
#include "model/items/weapon.h"
#include "model/stats/stat_modifier.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

namespace greyfen {
namespace {

// Removes every occurrence of the part, wherever it stands, searching again from the start after
// each erasure: "Rusty_Pistol" becomes "Pistol". The part must not be empty, because an empty
// search matches at 0 each time and the loop would not end.
std::string Without(std::string text, std::string_view part) {
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part)) text.erase(at, part.size());
    return text;
}

// CheckStuff accepts these stats in a magazine without looking at their value.
bool IsAttribute(StatType type) {
    return type == StatType::Vitality || type == StatType::Intelligence || type == StatType::Agility ||
           type == StatType::Strength || type == StatType::Luck;
}

// Compares positions in the enumeration, so the skill maxima must be declared between MaxAutomatic
// and MaxMelee, both included; a stat inserted among them would count as one too.
bool IsSkillMaximum(StatType type) {
    return static_cast<int>(type) >= static_cast<int>(StatType::MaxAutomatic) &&
           static_cast<int>(type) <= static_cast<int>(StatType::MaxMelee);
}

// The stats on which CheckUsable accepts an effect; one on another stat is reported.
bool IsUsableEffect(StatType type) {
    return type == StatType::MaxHealth || type == StatType::Thirst || type == StatType::MaxHunger ||
           type == StatType::Energy || type == StatType::Radiation;
}

// Holds the state of one run: the sets keep what Gather learned and faults_ what the checks found.
// Run adds to these members and moves the list out, so an object serves a single Run.
class ItemRules {
public:
    explicit ItemRules(engine::AssetStore& assets) : assets_(assets), sounds_(assets) {
        try {
            // When the localization does not load, texts_ stays empty and CheckTexts does nothing,
            // so one broken text file does not bring a fault for every item.
            texts_.emplace(assets);
        } catch (const engine::ContentError&) {
            // The texts' own faults are the engine's check's to tell.
        }
    }

    std::vector<std::string> Run() {
        try {
            // Loaded only for the exception that a bad record raises; the result is dropped.
            engine::LoadData<RarityConfig>(assets_, RarityConfig::kAssetPath);
        } catch (const engine::ContentError& error) {
            faults_.emplace_back(error.what());
        }
        for (const auto& path : ItemDatabase::TemplatePaths(assets_)) {
            try {
                items_.push_back(engine::LoadData<Item>(assets_, path));
            } catch (const engine::ContentError& error) {
                // A template that fails is left out of items_, so its name is unknown to the later
                // checks: when a battery does not load, its detector can be reported too, as one
                // whose BatteryType matches no item.
                faults_.emplace_back(error.what());
            }
        }
        // Must be finished before the first Check: a detector early in the list may name a battery
        // that stands at its end.
        Gather();
        for (const auto& item : items_) Check(*item);
        return std::move(faults_);
    }

private:
    void Fault(const Item& item, const std::string& message) { faults_.push_back(item.AssetPath() + ": " + message); }

    // Builds both sides of the references, what is offered (ammoNames_, stuffNames_) and what is
    // asked for (takenAmmo_, takenBatteries_), so that a mismatch can be told from either item.
    void Gather() {
        for (const auto& item : items_) {
            names_.insert(item->itemName);
            // Ammunition of another category is left out, so a weapon that takes it is reported as
            // well as the ammunition itself.
            if (const auto* ammo = dynamic_cast<const Ammo*>(item.get()); ammo && ammo->Category == Category::Ammo)
                ammoNames_.insert(ammo->itemName);
            if (const auto* weapon = dynamic_cast<const Weapon*>(item.get()); weapon && weapon->ammoType)
                takenAmmo_.insert(weapon->ammoType->itemName);
            if (const auto* detector = dynamic_cast<const Detector*>(item.get()))
                takenBatteries_.insert(detector->BatteryType());
            if (dynamic_cast<const Stuff*>(item.get())) stuffNames_.insert(item->itemName);
        }
    }

    // The casts do not exclude one another: a detector is also a weapon and passes through
    // CheckWeapon besides the checks made on any item.
    void Check(const Item& item) {
        CheckTexts(item);
        if (!item.Icon()) Fault(item, "no icon");
        if (const auto* wearable = dynamic_cast<const WearableItem*>(&item)) CheckWearable(*wearable);
        if (const auto* weapon = dynamic_cast<const Weapon*>(&item)) CheckWeapon(*weapon);
        if (const auto* ammo = dynamic_cast<const Ammo*>(&item)) CheckAmmo(*ammo);
        if (const auto* module = dynamic_cast<const Module*>(&item)) CheckModule(*module);
        if (const auto* stuff = dynamic_cast<const Stuff*>(&item)) CheckStuff(*stuff);
        if (const auto* toolset = dynamic_cast<const Toolset*>(&item); toolset && toolset->Efficiency <= 0)
            Fault(item, "a toolset without Efficiency adds nothing to the workbench");
        CheckBaseName(item);
    }

    void CheckTexts(const Item& item) {
        if (!texts_) return;
        // An item with artDescKey "Pistol" needs the key "DescItem.Pistol" beside its NameKey;
        // each missing key is a fault of its own.
        for (const std::string& key : {item.NameKey(), "DescItem." + item.artDescKey})
            if (!texts_->HasKey(key)) Fault(item, "no English text for \"" + key + "\"");
    }

    // The empty case comes first, so a field left blank gets its own message and is never looked
    // up.
    void CheckSound(const Item& item, const std::string& field, const std::string& name) {
        if (name.empty()) {
            Fault(item, "no " + field);
        } else if (!sounds_.Find(name)) {
            Fault(item, field + " \"" + name + "\" is no packed sound");
        }
    }

    // For modifiers that apply CurrentValue as authored. BaseValue 5 with CurrentValue 0 is a
    // fault, while 5 with 5 passes, and so do 0 with 0 and a null modifier.
    void CheckUnset(const Item& item, const std::string& place, const StatsSystem::StatModifierPtr& modifier) {
        if (modifier && modifier->BaseValue != 0 && modifier->CurrentValue == 0)
            Fault(item, place + ": CurrentValue is unset, so the modifier adds nothing");
    }

    /// A modifier whose authored value is 0 (or missing) changes nothing where that value is what counts.
    void CheckBase(const Item& item, const std::string& place, const StatsSystem::StatModifierPtr& modifier,
                   const std::string& consequence) {
        // Null is a fault here, unlike in CheckUnset, and is tested first so that BaseValue is
        // read only from a modifier that exists.
        if (!modifier || modifier->BaseValue == 0) Fault(item, place + ": no BaseValue, so " + consequence);
    }

    // Usable items are judged by their effects and buffs, other wearables by their worn modifiers.
    // The armour and sprite rules that follow go by the item's type alone.
    void CheckWearable(const WearableItem& item) {
        const auto* usable = dynamic_cast<const UsableItem*>(&item);
        const bool armourPiece = dynamic_cast<const Helmet*>(&item) || dynamic_cast<const Chest*>(&item) ||
                                 dynamic_cast<const Pants*>(&item);
        if (!usable) {
            if (item.maximumStacks > 1)
                Fault(item, "gear must not stack (maximumStacks " + std::to_string(item.maximumStacks) + ")");
            for (const auto& mod : item.additiveMods) {
                // The loop goes on to CheckBase after this fault, so a Radiation modifier without
                // a BaseValue is told twice, once for each reason.
                if (mod.statType == StatType::Radiation)
                    Fault(item, "Radiation as a worn modifier: the radiation level is set directly, not by modifiers");
                // Armour derives its grav modifier from its weight, and a light piece may derive 0.
                if (armourPiece && mod.statType == StatType::GravArmor) continue;
                CheckBase(item, "additiveMods " + EnumName(mod.statType), mod.modifier, "wearing it adds nothing");
            }
        } else {
            CheckUsable(*usable);
        }
        if (armourPiece) {
            for (StatType armour :
                 {StatType::PhysArmor, StatType::ChemicalArmor, StatType::RadArmor, StatType::PsiArmor}) {
                // Asks only whether the stat is present, as its value was judged in the loop over
                // the worn modifiers. A helmet whose PhysArmor has BaseValue 0 gets the fault of
                // CheckBase and not this one.
                const bool has = std::any_of(item.additiveMods.begin(), item.additiveMods.end(),
                                             [armour](const EquipableModifier& mod) { return mod.statType == armour; });
                if (!has) Fault(item, "no " + EnumName(armour) + " modifier, which the workbench modifies");
            }
        }
        // Detectors too: they are additive weapons, carried at the hip.
        const bool carriedOnBody = dynamic_cast<const Helmet*>(&item) || dynamic_cast<const Backpack*>(&item) ||
                                   dynamic_cast<const Weapon*>(&item);
        if (carriedOnBody && !item.WornSprite) Fault(item, "no WornSprite: the doll would wear its bag icon");
        if (const auto* chest = dynamic_cast<const Chest*>(&item)) {
            if (!chest->ChestSprite || !chest->ArmSprite || !chest->ForeArmSprite)
                Fault(item, "a chest needs ChestSprite, ArmSprite and ForeArmSprite");
        }
        if (const auto* pants = dynamic_cast<const Pants*>(&item)) {
            if (!pants->pelvis || !pants->upleg || !pants->downleg)
                Fault(item, "trousers need pelvis, upleg and downleg");
            // Judged apart from the three leg parts, so trousers that lack both bring two faults.
            if (!pants->legTexture) Fault(item, "trousers need a legTexture");
        }
    }

    // Effects and buffs follow different rules: an effect counts by its BaseValue, so a missing
    // one is a fault, while a buff applies CurrentValue, so a BaseValue left without it is.
    void CheckUsable(const UsableItem& item) {
        // A book is read in silence; what is eaten, drunk or applied makes its sound.
        if (!dynamic_cast<const Book*>(&item) || !item.UseSound.empty()) CheckSound(item, "UseSound", item.UseSound);
        for (const auto& effect : item.Effects) {
            const std::string kind = EnumName(effect.modifier.statType);
            // A stat outside the accepted set is told once and its value is not judged, since no
            // value would make it work.
            if (!IsUsableEffect(effect.modifier.statType)) {
                Fault(item, "an effect on " + kind + " changes nothing");
            } else {
                CheckBase(item, "Effects " + kind, effect.modifier.modifier, "using it changes nothing");
            }
        }
        // The messages count buffs from 0, so "Buffs 1" is the second one.
        for (std::size_t b = 0; b < item.Buffs.size(); ++b) {
            const auto& buff = item.Buffs[b];
            if (buff.Duration <= 0) Fault(item, "Buffs " + std::to_string(b) + ": no Duration");
            for (const auto& mod : buff.modifiers())
                CheckUnset(item, "Buffs " + std::to_string(b) + ": " + EnumName(mod.statType), mod.modifier);
        }
    }

    // The order of the returns decides who needs what: a detector leaves before the sound and the
    // ammunition, a melee weapon only after the sound, so a knife must still have a ShootSound.
    void CheckWeapon(const Weapon& weapon) {
        if (weapon.BaseWeight <= 0)
            Fault(weapon, "no BaseWeight: the weapon weighs nothing once its modules are applied");
        if (weapon.BaseBuyPrice <= 0)
            Fault(weapon, "no BaseBuyPrice: the weapon costs nothing once its modules are applied");
        if (weapon.BaseSellPrice <= 0)
            Fault(weapon, "no BaseSellPrice: the weapon sells for nothing once its modules are applied");
        if (!weapon.DefaultSprite) Fault(weapon, "no DefaultSprite: nothing would show the weapon in the hands");
        // Only "Rusty_" is taken off: "Rusty_Pistol" needs the artDescKey "Pistol", whereas
        // "Worn_Pistol" needs "Worn_Pistol".
        const std::string base = Without(weapon.itemName, "Rusty_");
        if (weapon.artDescKey != base)
            Fault(weapon, "artDescKey \"" + weapon.artDescKey + "\" is not the base itemName \"" + base + "\"");
        if (const auto* detector = dynamic_cast<const Detector*>(&weapon)) {
            if (!stuffNames_.contains(detector->BatteryType()))
                Fault(weapon, "BatteryType \"" + detector->BatteryType() + "\" matches no item");
            return;
        }
        CheckSound(weapon, "ShootSound", weapon.ShootSound);
        if (weapon.WeaponType == WeaponType::Melee) return;
        // Null is tested first because the next branch reads the ammunition's itemName. The match
        // goes by that name, not by the object that the weapon refers to.
        if (!weapon.ammoType) {
            Fault(weapon, "a firearm without ammoType");
        } else if (!ammoNames_.contains(weapon.ammoType->itemName)) {
            Fault(weapon, "ammoType \"" + weapon.ammoType->itemName + "\" matches no ammunition of Category Ammo");
        }
    }

    // The two rules are independent, so ammunition of the wrong category that no weapon takes
    // brings both faults.
    void CheckAmmo(const Ammo& ammo) {
        if (ammo.Category != Category::Ammo)
            Fault(ammo, "ammunition must be of Category Ammo to be found in the inventory");
        if (!takenAmmo_.contains(ammo.itemName))
            Fault(ammo, "no weapon takes the ammunition \"" + ammo.itemName + "\"");
    }

    void CheckModule(const Module& module) {
        if (module.maximumStacks > 1) Fault(module, "modules must not stack");
        if (module.UsedBy.empty()) Fault(module, "the module fits no weapon (UsedBy is empty)");
        if (const auto* sight = dynamic_cast<const SightModule*>(&module)) {
            // A null modifier passes CheckUnset, so a sight need not have all three.
            CheckUnset(module, "AdditionalDistance", sight->AdditionalDistance);
            CheckUnset(module, "Accuracy", sight->Accuracy);
            CheckUnset(module, "WeaponHandling", sight->WeaponHandling);
        }
        if (const auto* launcher = dynamic_cast<const LauncherModule*>(&module)) {
            CheckUnset(module, "Accuracy", launcher->Accuracy);
            CheckUnset(module, "WeaponHandling", launcher->WeaponHandling);
        }
    }

    void CheckStuff(const Stuff& stuff) {
        if (stuff.IsBattery && !takenBatteries_.contains(stuff.itemName))
            Fault(stuff, "no detector takes the battery \"" + stuff.itemName + "\"");
        // Stuff of another category is done here; the rules below hold for magazines alone.
        if (stuff.Category != Category::Magazine) return;
        if (stuff.maximumStacks > 1) Fault(stuff, "magazines must not stack");
        if (stuff.additiveMods.empty()) Fault(stuff, "a magazine that raises nothing");
        for (const auto& mod : stuff.additiveMods) {
            // A skill maximum needs a BaseValue, an attribute passes with whatever value it has,
            // and a stat that is neither is a fault.
            if (IsSkillMaximum(mod.statType)) {
                // An attribute always rises by 1; a skill maximum by the authored value.
                CheckBase(stuff, "additiveMods " + EnumName(mod.statType), mod.modifier, "reading it raises nothing");
            } else if (!IsAttribute(mod.statType)) {
                Fault(stuff, "a magazine cannot raise " + EnumName(mod.statType));
            }
        }
    }

    // Takes off one prefix per item: "Worn_Rusty_Pistol" needs an item "Rusty_Pistol", which in
    // its own check needs "Pistol". The base may be an item of any kind, as names_ holds all that
    // loaded.
    void CheckBaseName(const Item& item) {
        for (std::string_view prefix : {"Worn_", "Rusty_"}) {
            if (!item.itemName.starts_with(prefix)) continue;
            const std::string base = item.itemName.substr(prefix.size());
            if (!names_.contains(base))
                Fault(item, "no item is named \"" + base + "\", the base of \"" + item.itemName + "\"");
        }
    }

    engine::AssetStore& assets_;
    PackedSounds sounds_;
    std::optional<engine::Localization> texts_;
    std::vector<std::shared_ptr<const Item>> items_;
    // Filled by Gather and only read afterwards. As sets they count a name once, however many
    // templates share it.
    std::set<std::string> names_, ammoNames_, takenAmmo_, takenBatteries_, stuffNames_;
    // In the order found: the rarity records, the templates that failed to load, then the items
    // one by one.
    std::vector<std::string> faults_;
};

}  // namespace

// Each call makes a new ItemRules, so nothing gathered in an earlier call carries over.
std::vector<std::string> CheckItemContent(engine::AssetStore& assets) { return ItemRules(assets).Run(); }

}  // namespace greyfen
