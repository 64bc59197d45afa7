// The modification page of the workbench window and its job.

#include "core/helpers/rounding.h"
#include "core/popups/messenger.h"
#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "crafting/workbench/mod_button.h"
#include "crafting/workbench/workbench.h"
#include "crafting/workbench/workbench_text.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/ui_text.h"
#include "model/items/chest.h"
#include "model/items/detector.h"
#include "model/items/helmet.h"
#include "model/items/item_database.h"
#include "model/items/item_rarity_colors.h"
#include "model/items/pants.h"
#include "model/items/toolset.h"
#include "model/items/weapon.h"
#include "model/stats/modifiable_stat.h"
#include "model/stats/stat_modifier.h"
#include "player/stats/player_stats.h"
#include "quests/main_quests/main_quest_helper.h"
#include "ui/switchboard/ui_global_controller.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace greyfen {
namespace {

using RarityKind = RarityConfig::RarityType;

// Looked up each time a closed choice is written, so this holds the text's key and not the text.
constexpr const char* kUpgradeLimit = "DescWords.UpgradeLimit";

/// The steps and caps of a weapon's modification for a given step (the page's or the job's).
struct WeaponSteps {
    // The damage and magazine fields are the amounts one modification adds, and the two caps are
    // limits that SetModButtons tests before it opens a choice. FinishModification reads the
    // amounts only.
    int damage = 0;
    int magazine = 0;
    float accuracyCap = 0;
    int magazineCap = 0;
};

WeaponSteps StepsFor(const Weapon& weapon, const Weapon& standard, int step, bool onPage) {
    const int magazine = static_cast<int>(standard.Ammo.y);
    WeaponSteps steps;
    switch (weapon.WeaponType) {
        case WeaponType::Pistol:
            steps = {step + 1, step + 1, 91, 2 * magazine + 5};
            break;
        case WeaponType::Shotgun:
            // Shotguns split at a template magazine of 11. With 8 rounds, step 3 gives damage +6
            // and caps of 92 and 16; with 12 rounds it gives damage +3 and caps of 88 and 24.
            steps = {magazine < 11 ? 2 * step : step, 2, magazine < 11 ? 92.0F : 88.0F, 2 * magazine};
            break;
        case WeaponType::Automatic:
            steps = {step, 2 * step, 90, 2 * magazine + 10};
            break;
        case WeaponType::Sniper:
            // The division is between integers, so a template magazine of 10 gives a cap of 13.
            steps = {3 * step, 1, 98, magazine + magazine / 3};
            break;
        case WeaponType::Melee:
            steps = {step, 999, 50, 999};
            break;
    }
    if (weapon.Launcher) steps.magazine += 3;
    // The flag moves the accuracy cap alone, which the job does not read, so it has no effect on
    // what is applied. A pistol with both modules is held to 91 + 1 - 3 = 89.
    if (onPage) {
        if (weapon.Sight) steps.accuracyCap += 1;
        if (weapon.Launcher) steps.accuracyCap -= 3;
    }
    return steps;
}

/// An armour kind's durability threshold, mod4 bonus per step, durability cost, added weight and price factor.
struct ArmourKind {
    // Durability must be above this for the four stat choices to open; a value equal to it keeps
    // them closed.
    float threshold = 0;
    bool truncated = true;  ///< the durability is compared as a whole number
    float bonus = 0;
    // Taken from MaxDurability by every armour modification, whichever choice was made.
    float cost = 0;
    float weight = 0;
    int price = 0;
};

// The values are given by position, so they must follow the field order of ArmourKind. An empty
// result tells SetModButtons and FinishModification that the item is no armour they can modify.
std::optional<ArmourKind> KindOf(const Item& item) {
    if (dynamic_cast<const Chest*>(&item)) return ArmourKind{40, false, 120, 40, 0.2F, 1000};
    if (dynamic_cast<const Pants*>(&item)) return ArmourKind{20, true, 60, 20, 0.1F, 50};
    if (dynamic_cast<const Helmet*>(&item)) return ArmourKind{10, true, 30, 10, 0.1F, 25};
    return std::nullopt;
}

// Pants at 20.9 count as 20 and fail against their threshold of 20, while a chest at 40.5 passes
// against 40 because its value is not truncated.
bool AboveThreshold(const WearableItem& item, const ArmourKind& kind) {
    return kind.truncated ? static_cast<float>(static_cast<int>(item.Durability)) > kind.threshold
                          : item.Durability > kind.threshold;
}

// When several modifiers share a stat, the first one that has a modifier object counts and the
// rest are left alone. The pointer leads into the item's own list, so it must not be kept across a
// change to additiveMods.
EquipableModifier* FirstOf(WearableItem& item, StatType stat) {
    for (EquipableModifier& mod : item.additiveMods)
        if (mod.statType == stat && mod.modifier) return &mod;
    return nullptr;
}

// Both values rise by the same amount, so any difference between the current and the base value is
// kept. A null modifier is accepted, which lets the result of FirstOf be passed on unchecked.
void Raise(EquipableModifier* mod, float by) {
    if (!mod) return;
    mod->modifier->BaseValue += by;
    mod->modifier->CurrentValue += by;
}

/// The level that a first modification sets, by the template's rarity; none for Special and Modified.
std::optional<int> FirstModificationLevel(RarityKind rarity) {
    switch (rarity) {
        case RarityKind::Common:
            return 10;
        case RarityKind::Rare:
            return 20;
        case RarityKind::Legend:
            return 50;
        case RarityKind::Mythical:
            return 90;
        case RarityKind::Unique:
            return 70;
        default:
            return std::nullopt;
    }
}

// Gives the name alone, or the name with the group, as in "Name [Group]". Without player stats it
// is empty, and FinishModification then writes an empty signature on the item.
std::string Signature() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return {};
    std::string signature = stats->Name();
    if (!stats->MyGroup.empty()) signature += " [" + stats->MyGroup + "]";
    return signature;
}

// Without a Messenger nothing is shown, but RefuseAtLevelLimit still refuses.
void ShowLevelPopup(float level) {
    if (Messenger* messenger = Messenger::Instance())
        messenger->ShowInfoMessage(L::Localize("JEvents.Warning"), "\n\n" + L::Localize("DescWords.RequiredLvl") +
                                                                       ":\n<color=red> >" +
                                                                       workbench_text::General(level) + " </color>!");
}

}  // namespace

// Both the page and the job take their figures from here, so the materials asked for and the
// materials removed follow one formula. With neither a template nor an item, the default plan is
// returned.
Workbench::ModificationPlan Workbench::PlanModification() const {
    ModificationPlan plan;
    // The template is preferred because a modified item has its own rarity set to Modified, while
    // the template still has the rarity it was made with.
    const Item* standard = standardItem ? standardItem.get() : mainItem.get();
    if (!standard) return plan;
    plan.complexity = GetRarityCoef(EnumName(standard->rarityType));
    // The fraction is dropped: a complexity of 1.3 gives 5.2 and so 5 pieces. The same number
    // applies to the spare parts and to each part of the recipe.
    plan.materials = static_cast<int>(plan.complexity * 4.0F);
    // The shown step counts the tool's coefficient and the applied step leaves it out. With a
    // complexity of 1.5, coefWorkbench 1 and coefTools 0.8, they are 2 (from 2.7) and 1 (from
    // 1.5). The lower bound of 1 keeps a small product from giving a step of zero.
    plan.shownStep = std::max(1, static_cast<int>(plan.complexity * (coefWorkbench + coefTools)));
    plan.appliedStep = std::max(1, static_cast<int>(plan.complexity * coefWorkbench));
    const float toolCoef = tool ? GetRarityCoef(EnumName(tool->rarityType)) : 1.0F;
    // A higher tool coefficient shortens the wait. With a complexity of 1.5 and a tool at 1.2 the
    // result is 27.5, rounded up to 28 seconds; without a tool the divisor is 1.
    plan.seconds = std::ceil(plan.complexity * 22.0F / toolCoef);
    return plan;
}

/// The name that the item's spare parts carry on the modification page.
static std::string MaterialName(const Item& item) {
    std::string name = item.itemName;
    // A weapon not yet Modified goes by artDescKey, and one that is Modified goes by its itemName.
    // The answer therefore changes once FinishModification has set the rarity.
    if (const auto* weapon = dynamic_cast<const Weapon*>(&item))
        if (weapon->rarityType != RarityKind::Modified && !weapon->itemName.empty()) name = weapon->artDescKey;
    return workbench_text::Without(workbench_text::Without(name, "Rusty_"), "Worn_");
}

// Clearing the open flag matters as much as hiding the button, since ModificItem accepts a choice
// by that flag. The start button is left alone when the argument is false.
void Workbench::HideModButtons(bool hideModificButton) {
    for (const engine::Ref<ModButton>& held : mods) {
        ModButton* mod = held.Get();
        if (!mod) continue;
        mod->Owner().SetActive(false);
        mod->open = false;
        if (mod->descText) mod->descText->SetText("");
    }
    if (hideModificButton && modificButton) modificButton->SetActive(false);
}

// Rebuilds the page from the current item and tool, and sets the state that ModificItem later
// relies on: standardItem, currRecipe and the open flag of each choice. It has to run again
// whenever the item, the tool, the bag or the choice changes, or that state is out of date.
void Workbench::DescModific() {
    if (!mainItem) return;
    // The template is a copy owned by the page, so the previous one is destroyed before a new one
    // is fetched.
    if (standardItem) standardItem->Destroy();
    standardItem = ItemDatabase::GetItemCopy(mainItem->ID());
    // Cleared before the early returns, so that ModificItem refuses to start when no recipe was
    // chosen for this item.
    currRecipe = nullptr;
    // A detector is not modified: it gets no page and no choices.
    if (dynamic_cast<const Detector*>(mainItem.get())) {
        HideModButtons(true);
        return;
    }
    if (!standardItem) {
        HideModButtons(true);
        return;
    }
    const Item& standard = *standardItem;
    const std::string rarity = EnumName(standard.rarityType);
    std::string page = L::Localize("DescWords.Modification") +
                       " <color=" + ItemRarityColors::GetRarityColorHex(rarity) + ">[" +
                       L::Localize(standard.NameKey()) + "]</color>";
    const ModificationPlan plan = PlanModification();
    const std::string base = MaterialName(*mainItem);
    bool missing = false;
    if (tool) {
        page += "\n" + L::Localize("DescWords.PutOnWork") + ":";
        // Each material that FindItem does not find in the planned amount gets its own line, and a
        // single one is enough to keep the choices hidden.
        if (!FindItem(base, plan.materials)) {
            missing = true;
            page += workbench_text::MaterialLine(
                rarity,
                L::Localize("DescWords.CategorySparePart") + " " + L::Localize(EnumName(standard.Type) + "." + base),
                plan.materials);
        }
        // Head, body and leg pieces need a recipe of the Cloth type as well as the right quality.
        // For other items the quality alone decides, and the first match in the list is taken.
        const bool cloth =
            standard.Type == ItemType::Head || standard.Type == ItemType::Body || standard.Type == ItemType::Legs;
        for (const Recipe& recipe : recipes)
            if (recipe.quality == standard.rarityType && (!cloth || recipe.type == Recipe::typeEnum::Cloth)) {
                // This points into the recipes list, so changing that list while a job runs would
                // leave the pointer dangling.
                currRecipe = &recipe;
                break;
            }
        if (currRecipe)
            for (const std::shared_ptr<const CraftParts>& part : currRecipe->listStuff) {
                if (!part || FindItem(part->itemName, plan.materials)) continue;
                missing = true;
                page += workbench_text::MaterialLine(EnumName(part->rarityType), L::Localize(part->NameKey()),
                                                     plan.materials);
            }
        // Done on the template before SetModButtons, which reads its capPhys, capChem, capRad and
        // capPsi.
        if (auto* wearable = dynamic_cast<WearableItem*>(standardItem.get())) wearable->CalculateCapValues();
    }
    // With everything at hand, the list built so far is replaced by the prompt to choose.
    // Otherwise the list stays and the choices are hidden.
    if (currRecipe && tool && !missing) {
        page = L::Localize("DescWords.ChooseModification");
        SetModButtons(plan);
        if (!modNum.empty()) {
            if (modificButton) modificButton->SetActive(true);
            if (textButton) textButton->SetText(workbench_text::ModificationCaption(static_cast<int>(plan.seconds)));
            // SetModButtons has just refreshed the open flags, so a choice made earlier may have
            // reached its limit. The start button is then switched off again.
            for (const engine::Ref<ModButton>& held : mods)
                if (held && held->Owner().Name() == modNum && !held->open) {
                    engine::Log::Info("[Workbench] Disable modific button");
                    if (modificButton) modificButton->SetActive(false);
                }
        }
    } else {
        HideModButtons(true);
        if (textButton) textButton->SetText("?");
    }
    if (modificDesc) modificDesc->SetText(std::move(page));
}

// The position of a button in mods has to agree with its name, because the page fills buttons by
// index while FinishModification acts on names. Index 2, for example, shows accuracy for a weapon,
// and "mod2" is what raises it.
void Workbench::SetModButtons(const ModificationPlan& plan) {
    ModButton* buttons[5] = {};
    // Entries past the fifth are ignored, and missing ones stay null, which the set helper below
    // skips.
    for (std::size_t i = 0; i < mods.size() && i < 5; ++i) {
        buttons[i] = mods[i].Get();
        if (!buttons[i]) continue;
        buttons[i]->Owner().SetActive(true);
        buttons[i]->open = true;
        if (buttons[i]->descText) buttons[i]->descText->SetText("");
    }
    // Stores the open flag and writes either the given text or the limit notice, so the flag and
    // the text cannot disagree.
    auto set = [&](int index, bool open, const std::string& text) {
        ModButton* mod = buttons[index];
        if (!mod) return;
        mod->open = open;
        if (mod->descText)
            mod->descText->SetText(open ? text : "<color=yellow>" + L::Localize(kUpgradeLimit) + "</color>");
    };
    const int s = plan.shownStep;
    using workbench_text::General;
    const auto* weapon = dynamic_cast<const Weapon*>(mainItem.get());
    const auto* standardWeapon = dynamic_cast<const Weapon*>(standardItem.get());
    if (weapon && standardWeapon) {
        const WeaponSteps steps = StepsFor(*weapon, *standardWeapon, s, true);
        // The damage choice has nothing to measure against: it is always at its limit.
        set(0, false, "");
        set(1, true,
            fmt::format("<color=lime>({}) </color>{} <color=#2ACF9F>(+{}) </color>", General(weapon->damage),
                        L::Localize("DescWords.DamageMax"), steps.damage));
        set(2, weapon->hitPercent < steps.accuracyCap,
            fmt::format("<color=lime>({}%) </color> {} <color=#2ACF9F>(+{}%) </color>", General(weapon->hitPercent),
                        L::Localize("DescWords.Accuracy"), 1));
        set(3, static_cast<int>(weapon->Ammo.y) + steps.magazine <= steps.magazineCap,
            fmt::format("<color=yellow>({}) </color>{} <color=#2ACF9F>(+{}) </color>", General(weapon->Ammo.y),
                        L::Localize("DescWords.MaxAmmo"), steps.magazine));
        set(4, true,
            "<color=yellow>(" + General(weapon->MaxDurability) + ") </color>" + L::Localize("DescWords.MaxDurability") +
                " <color=#2ACF9F>(+200) </color>");
        return;
    }
    const std::optional<ArmourKind> kind = KindOf(*mainItem);
    auto* standard = dynamic_cast<WearableItem*>(standardItem.get());
    if (!kind || !standard || !KindOf(*standard)) {
        engine::Log::Warning("[Workbench] Wrong type.");
        return;
    }
    // This looks at the item's present durability, not its maximum, so a worn piece closes all
    // four stat choices. The durability choice below stays open regardless.
    const bool above = AboveThreshold(*mainItem, *kind);
    struct Choice {
        StatType stat;
        const char* key;
        float cap;
        int gain;
    };
    // The order must match the names used in FinishModification, from "mod0" for physical armour
    // to "mod3" for psi armour. Physical armour gains 1 whatever the step.
    const Choice choices[4] = {
        {StatType::PhysArmor, "DescWords.PhysArmor", standard->capPhys, 1},
        {StatType::ChemicalArmor, "DescWords.ChemicalArmor", standard->capChem, s},
        {StatType::RadArmor, "DescWords.RadArmor", standard->capRad, s},
        {StatType::PsiArmor, "DescWords.ElectricArmor", standard->capPsi, s},
    };
    for (int i = 0; i < 4; ++i) {
        const EquipableModifier* mod = FirstOf(*mainItem, choices[i].stat);
        // An armour piece without the stat has nothing to raise: the choice is closed.
        if (!mod) {
            set(i, false, "");
            continue;
        }
        const float value = mod->modifier->BaseValue;
        // The stepped stats must stay below the cap after the gain: with a cap of 20 and a step of
        // 3, a value of 16 is open and 17 is closed. Physical armour only has to be below the cap
        // before it.
        const bool open = above && (i == 0 ? value < choices[i].cap : choices[i].cap > value + static_cast<float>(s));
        set(i, open,
            "<color=lime>(" + General(value) + ") </color>" + L::Localize(choices[i].key) + "<color=#2ACF9F>(+" +
                std::to_string(choices[i].gain) + ") </color>");
    }
    // The durability choice also pays the cost, so the net gain is shown. A chest at step 2 gets
    // 120 * 2 - 40 = 200.
    const float net = kind->bonus * static_cast<float>(s) - kind->cost;
    set(4, true,
        "<color=lime>(" + General(mainItem->MaxDurability) + ") </color>" + L::Localize("DescWords.MaxDurability") +
            "<color=#2ACF9F>(+" + General(net) + ") </color>");
}

// Returns true after showing the popup, which ends ModificItem before the job begins. Weapons are
// judged by RequiredSkill and other items by requiredLevel, both refused from 110 on; a missing
// item is not refused here.
bool Workbench::RefuseAtLevelLimit() {
    if (const auto* weapon = dynamic_cast<const Weapon*>(mainItem.get())) {
        if (weapon->RequiredSkill < 110) return false;
        ShowLevelPopup(weapon->RequiredSkill);
        return true;
    }
    if (!mainItem || mainItem->requiredLevel <= 109) return false;
    ShowLevelPopup(static_cast<float>(mainItem->requiredLevel));
    return true;
}

// Starts the timed job after checking everything it depends on. It only looks for the materials;
// they are removed in FinishModification, when the wait is over.
void Workbench::ModificItem() {
    if (JobRunning()) return;
    ItemSlot* itemCell = itemSlot.Get();
    ItemSlot* toolCell = toolSlot.Get();
    if (!itemCell || !itemCell->HasItem()) return;
    if (!HoldsToolset(toolCell) || !currRecipe) return;
    // The item is compared by identity, so a page built for one item cannot start a job on another
    // that has since been put in the cell.
    if (!mainItem || mainItem != itemCell->GetItem() || dynamic_cast<const Detector*>(mainItem.get())) return;
    const ModButton* chosen = nullptr;
    for (const engine::Ref<ModButton>& held : mods)
        if (held && held->Owner().Name() == modNum) chosen = held.Get();
    // A choice at its limit is refused here too, whatever state the start button is in.
    if (!chosen || !chosen->open) return;
    // The limit is known before the wait: nothing is taken from an item that may not be modified.
    if (RefuseAtLevelLimit()) return;
    if (FreeBagCells() <= 0) return;
    if (!standardItem || !tool) {
        SoundManager::PlaySound("Error");
        return;
    }
    const ModificationPlan plan = PlanModification();
    bool complete = FindItem(MaterialName(*mainItem), plan.materials);
    // A null entry in the recipe counts as not found, and once one part fails the remaining
    // lookups are skipped.
    for (const std::shared_ptr<const CraftParts>& part : currRecipe->listStuff)
        complete = complete && part && FindItem(part->itemName, plan.materials);
    if (!complete) {
        SoundManager::PlaySound("Error");
        return;
    }
    soundRoutine_ = StartRoutine(WorkSoundRoutine());
    BeginJob(ModificRoutine(plan.seconds), plan.seconds);
}

engine::Routine Workbench::WorkSoundRoutine() {
    SoundManager::PlaySound("GunModification_0");
    co_await engine::Seconds(1);
    SoundManager::PlaySound("GunModification_1");
}

// EndJob comes first so that the job is closed even when FinishModification returns early.
engine::Routine Workbench::ModificRoutine(float seconds) {
    co_await engine::Seconds(seconds);
    EndJob();
    FinishModification();
}

// Carries out the choice held in modNum: removes the materials, changes the item in place, then
// grants experience and uses the toolset.
void Workbench::FinishModification() {
    ItemSlot* itemCell = itemSlot.Get();
    // Checked again because the cell, the template or the recipe may have changed during the wait.
    // On a mismatch nothing has been removed yet.
    if (!itemCell || !itemCell->HasItem() || !mainItem || mainItem != itemCell->GetItem() || !standardItem ||
        !currRecipe) {
        SoundManager::PlaySound("Error");
        return;
    }
    const ModificationPlan plan = PlanModification();
    const int n = plan.materials;
    const int step = plan.appliedStep;
    // This must come before the rarity is set to Modified, because MaterialName picks a weapon's
    // name by that rarity and would then look for a different one.
    DeleteDetails(MaterialName(*mainItem), n);
    for (const std::shared_ptr<const CraftParts>& part : currRecipe->listStuff)
        if (part) DeleteDetails(part->itemName, n);
    const std::string signature = Signature();
    engine::Log::Info("[Workbench] coefDamage - {}", static_cast<int>(plan.complexity * coefWorkbench));
    PlayerStats* stats = PlayerStats::Instance();
    const RarityKind standardRarity = standardItem->rarityType;
    auto* weapon = dynamic_cast<Weapon*>(mainItem.get());
    auto* standardWeapon = dynamic_cast<Weapon*>(standardItem.get());
    if (weapon && standardWeapon) {
        const WeaponSteps steps = StepsFor(*weapon, *standardWeapon, step, false);
        if (modNum == "mod0" || modNum == "mod1") weapon->damage += static_cast<float>(steps.damage);
        if (modNum == "mod2") {
            // The accuracy stat is set from hitPercent, so the two have to be changed together.
            weapon->hitPercent += 1;
            if (weapon->Accuracy) weapon->Accuracy->SetBaseValue(weapon->hitPercent);
        }
        if (modNum == "mod3") weapon->Ammo.y += static_cast<float>(steps.magazine);
        if (modNum == "mod4") weapon->MaxDurability += 200;
        weapon->rarityType = RarityKind::Modified;
        weapon->Signature = signature;
        // Every weapon modification raises the requirement by 1, so repeated work moves it towards
        // the limit in RefuseAtLevelLimit.
        weapon->RequiredSkill += 1;
        if (weapon->Sight || weapon->Launcher) engine::Log::Info("[Workbench] {}", weapon->itemName);
    } else if (const std::optional<ArmourKind> kind = KindOf(*mainItem)) {
        WearableItem& armour = *mainItem;
        if (modNum == "mod0") Raise(FirstOf(armour, StatType::PhysArmor), 1);
        if (modNum == "mod1") Raise(FirstOf(armour, StatType::ChemicalArmor), static_cast<float>(step));
        if (modNum == "mod2") Raise(FirstOf(armour, StatType::RadArmor), static_cast<float>(step));
        if (modNum == "mod3") Raise(FirstOf(armour, StatType::PsiArmor), static_cast<float>(step));
        // Only the bonus is added here; the cost follows below for all choices. A chest at step 2
        // gains 240 and then loses 40.
        if (modNum == "mod4") armour.MaxDurability += kind->bonus * static_cast<float>(step);
        // The first modification replaces the level and later ones add to it. A Common piece is
        // set to 10, and a later "mod2" at step 3 makes it 13. The rarity must be tested before it
        // is overwritten, or the first modification could not be told from the rest.
        if (armour.rarityType == RarityKind::Modified) {
            armour.requiredLevel += modNum == "mod0" ? 1 : step;
        } else {
            armour.rarityType = RarityKind::Modified;
            if (const std::optional<int> level = FirstModificationLevel(standardRarity)) armour.requiredLevel = *level;
        }
        // Rounded to three decimals, so that small float errors do not build up over repeated
        // modifications.
        armour.Weight =
            static_cast<float>(RoundHalfToEven((static_cast<double>(armour.Weight) + kind->weight) * 1000.0) / 1000.0);
        // The cost is taken before Durability is filled up, so the piece ends whole at its new
        // maximum. A chest of 200 given "mod0" ends at 160 of 160.
        armour.MaxDurability -= kind->cost;
        armour.Durability = armour.MaxDurability;
        armour.Signature = signature;
        // The numeric value of the rarity enters the price, so reordering that enum would change
        // prices. A chest at step 2 with a rarity value of 1 gains 1000 * 3.
        armour.BuyPrice += kind->price * (step + static_cast<int>(standardRarity));
    } else {
        engine::Log::Warning("[Workbench] Wrong Type.");
        return;
    }
    // Experience follows the amount of material: 4 pieces give 80.
    if (stats) stats->AddCraftExp(n * 20);
    DepleteToolset();
    if (MainQuestHelper::HasNeededTypeForQuestStep(ActionType::ModificateItem))
        if (Messenger* messenger = Messenger::Instance())
            messenger->ShowQuestInfoMessage(L::Localize("DescWords.Modification"),
                                            L::Localize("DescWords.ModificationDesc"), ActionType::ModificateItem);
    engine::Log::Info("[Workbench] Disable modific button");
    if (modificButton) modificButton->SetActive(false);
    // Sent last, so that listeners read the item with all its changes made.
    itemCell->InvokeOnItemDataChanged();
}

}  // namespace greyfen
