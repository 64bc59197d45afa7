/*
 * Builds the shop's offer from the player's stats and animates the two currency counters. Enabling
 * leads to Open, which empties the layouts, then lines up situation items by need and weapons by
 * skill, giving each ShopSlot its item before UploadInfo draws it. Open sets the counters straight
 * to the present amounts, and FixedUpdate then moves them by CounterStep. Needs or skills that
 * change while the panel stays open reach the offer at the next Open, whereas the amounts are read
 * at each step.
 */
#include "inventory/shop/premium_shop_manager.h"

#include "core/helpers/rounding.h"
#include "core/sound/sound_manager.h"
#include "engine/assets/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/services/log.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "inventory/shop/shop_slot.h"
#include "model/items/descriptions/description_rows.h"
#include "model/items/weapon.h"
#include "model/stats/requirement.h"
#include "player/stats/player_stats.h"

#include <cmath>
#include <cstdint>
#include <exception>

namespace greyfen {
namespace {

constexpr const char* kNeuroSign = "Ⓝ";
constexpr const char* kRubleSign = "฿";
/// A need at or below this value asks for its situation item.
constexpr float kNeedThreshold = 50;
/// A weapon suits skills from its required skill up to this much above it.
constexpr float kSkillReach = 5;

// A need that does not exist counts as 0, which lies under kNeedThreshold and so brings up its
// situation item.
float CurrentOf(const StatsSystem::Requirement* need) { return need ? need->CurrentValue() : 0; }

void DestroyChildren(engine::SceneObject* layout) {
    if (!layout) return;
    // Walking by index works because a destroyed child keeps its place until the end of the frame;
    // were it removed at once, the next one would move up and be skipped.
    for (std::size_t i = 0; i < layout->ChildCount(); ++i) {
        engine::SceneObject& child = layout->Child(i);
        child.SetActive(false);  // gone from the layout at once, though destroyed at the end of the frame
        child.Destroy();
    }
}

void ShowSection(const engine::Ref<engine::SceneObject>& layout, bool shown) {
    if (engine::SceneObject* section = layout ? layout->Parent() : nullptr) section->SetActive(shown);
}

}  // namespace

void PremiumShopManager::Describe(engine::Schema<PremiumShopManager>& schema) {
    schema.Optional("saleForRare", &PremiumShopManager::saleForRare);
    schema.Optional("saleForLegend", &PremiumShopManager::saleForLegend);
    schema.Optional("saleForMythical", &PremiumShopManager::saleForMythical);
    schema.Optional("situationItems", &PremiumShopManager::situationItems);
    schema.Optional("weapons", &PremiumShopManager::weapons);
    schema.Optional("situationItemsLayout", &PremiumShopManager::situationItemsLayout);
    schema.Optional("automaticLayout", &PremiumShopManager::automaticLayout);
    schema.Optional("snipersLayout", &PremiumShopManager::snipersLayout);
    schema.Optional("shotgunsAndPistolsLayout", &PremiumShopManager::shotgunsAndPistolsLayout);
    schema.Optional("slotPref0_5", &PremiumShopManager::slotPref0_5);
    schema.Optional("slotPref0_6", &PremiumShopManager::slotPref0_6);
    schema.Optional("neuroCounter", &PremiumShopManager::neuroCounter);
    schema.Optional("bRubleCounter", &PremiumShopManager::bRubleCounter);
}

// Returns positions, which LineUpSituationItems checks against the list. Health 80, hunger 50,
// thirst 70 and stamina 20 give 1, 2, 4 and 5: the limit itself counts as low, and thirst and
// stamina share one pair that is added once.
std::vector<std::size_t> PremiumShopManager::SituationEntries(float health, float hunger, float thirst, float stamina) {
    std::vector<std::size_t> entries;
    if (health <= kNeedThreshold) entries.push_back(0);
    if (hunger <= kNeedThreshold) entries.push_back(1);
    if (thirst <= kNeedThreshold || stamina <= kNeedThreshold) {
        entries.push_back(2);
        entries.push_back(4);
    }
    entries.push_back(5);
    return entries;
}

// Both bounds count: a weapon that requires 10 suits skills 10 through 15, so a character can
// outgrow an offer.
bool PremiumShopManager::Suits(const Weapon& weapon, WeaponType family, float skill) {
    return weapon.WeaponType == family && skill >= weapon.RequiredSkill && skill <= weapon.RequiredSkill + kSkillReach;
}

// The rest is measured after the step. From 0 toward 1000 the counter goes to 200, then 360; from
// 940 the step gives 952, 48 is left, and it jumps to 1000. After a fall from 1000 to 500 the step
// gives 900, the rest is -400, which is under 50 too, and 500 shows at once.
int PremiumShopManager::CounterStep(int shown, float amount) {
    const float step = std::trunc(static_cast<float>(shown) + (amount - static_cast<float>(shown)) * 0.2f);
    const int next = TruncateToInt(step);
    if (amount - static_cast<float>(next) < 50) return TruncateToInt(amount);
    return next;
}

std::string PremiumShopManager::AmountText(float amount, std::string_view sign) {
    // Infinity and NaN become 0, as converting them to an integer below would be undefined.
    if (!std::isfinite(amount)) amount = 0;
    const bool negative = amount < 0;
    // Tenths, rounded half away from zero as the shown format does.
    const double tenths = std::round(std::fabs(static_cast<double>(amount)) * 10.0);
    // 1234.56 gives 12346 tenths, which split into 1234 and 6 and read 1,234.6 before the sign.
    const auto whole = static_cast<std::uint64_t>(tenths / 10.0);
    const auto decimal = static_cast<int>(tenths - static_cast<double>(whole) * 10.0);
    std::string digits = std::to_string(whole);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    // The minus depends on the rounded digits, so -0.04 reads 0 and not -0.
    std::string text = negative && (whole > 0 || decimal > 0) ? "-" : "";
    text += grouped;
    if (decimal > 0) text += "." + std::to_string(decimal);
    return text + std::string(sign);
}

void PremiumShopManager::OnEnable() { Open(); }

void PremiumShopManager::Open() {
    SoundManager::PlaySoundNotSync("Doors2");
    // The old slots must go before the new ones are lined up, or repeated openings would pile up
    // offers in the same layouts.
    for (const auto* layout : {&situationItemsLayout, &automaticLayout, &snipersLayout, &shotgunsAndPistolsLayout})
        DestroyChildren(layout->Get());
    LineUpSituationItems();
    LineUpWeapons();
    const PlayerStats* stats = PlayerStats::Instance();
    neuro = stats ? TruncateToInt(stats->NEuro.Value()) : 0;
    bRuble = stats ? TruncateToInt(stats->Bruble.Value()) : 0;
    if (neuroCounter) neuroCounter->SetText(AmountText(stats ? stats->NEuro.Value() : 0, kNeuroSign));
    if (bRubleCounter) bRubleCounter->SetText(AmountText(stats ? stats->Bruble.Value() : 0, kRubleSign));
}

ShopSlot* PremiumShopManager::AddSlot(const std::string& slotTemplate, engine::SceneObject& layout) {
    // A failure costs one offer and not the whole shop: it is logged, and the callers skip the
    // null slot. An object built without a ShopSlot is destroyed so that it does not stay in the
    // layout.
    try {
        engine::SceneObject& made = engine::Instantiate(slotTemplate, layout);
        if (auto* slot = made.GetComponent<ShopSlot>()) return slot;
        made.Destroy();
        engine::Log::Error("{} :: the shop slot \"{}\" has no ShopSlot at its root", LogName(), slotTemplate);
    } catch (const std::exception& error) {
        engine::Log::Error("{} :: the shop slot \"{}\" cannot be built: {}", LogName(), slotTemplate, error.what());
    }
    return nullptr;
}

void PremiumShopManager::LineUpSituationItems() {
    suitableSituationItems.clear();
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    for (const std::size_t entry : SituationEntries(CurrentOf(stats->Health()), CurrentOf(stats->hunger.get()),
                                                    CurrentOf(stats->thirst.get()), CurrentOf(stats->stamina.get())))
        if (entry < situationItems.size() && situationItems[entry])
            suitableSituationItems.push_back(situationItems[entry]);
    engine::SceneObject* layout = situationItemsLayout.Get();
    if (!layout) return;
    for (const auto& item : suitableSituationItems) {
        ShopSlot* slot = AddSlot(slotPref0_5, *layout);
        if (!slot) continue;
        slot->Owner().SetName(item->ID());
        slot->item = item;
        slot->UploadInfo();
    }
}

float PremiumShopManager::SaleFor(const Weapon& weapon, float slotSale) const {
    switch (weapon.rarityType) {
        case RarityConfig::RarityType::Rare:
            return saleForRare;
        case RarityConfig::RarityType::Legend:
            return saleForLegend;
        case RarityConfig::RarityType::Mythical:
        case RarityConfig::RarityType::Unique:
            return saleForMythical;
        // Other rarities keep the factor that the slot came with from its template.
        default:
            return slotSale;
    }
}

void PremiumShopManager::LineUpWeapons() {
    const struct {
        WeaponType family;
        std::vector<std::shared_ptr<const Weapon>>* suitable;
    } families[] = {{WeaponType::Pistol, &suitablePistol},
                    {WeaponType::Shotgun, &suitableShotgun},
                    {WeaponType::Automatic, &suitableAutomatic},
                    {WeaponType::Sniper, &suitableSniper},
                    {WeaponType::Melee, &suitableMelee}};
    // The five lists are refilled before any slot is made. Each takes its own pass over weapons,
    // so offers keep the order of that list and null entries are passed over.
    for (const auto& [family, suitable] : families) {
        suitable->clear();
        const float skill = description_rows::LocalWeaponSkill(family);
        for (const auto& weapon : weapons)
            if (weapon && Suits(*weapon, family, skill)) suitable->push_back(weapon);
    }

    // The count limits the entries tried, not the slots made: with four suitable weapons, a count
    // of 3 and one slot that cannot be built, two offers appear and the fourth weapon does not
    // move up.
    const auto offer = [this](const std::vector<std::shared_ptr<const Weapon>>& suitable, std::size_t count,
                              const engine::Ref<engine::SceneObject>& layout) {
        if (!layout) return;
        for (std::size_t i = 0; i < suitable.size() && i < count; ++i) {
            ShopSlot* slot = AddSlot(slotPref0_6, *layout.Get());
            if (!slot) continue;
            const Weapon& weapon = *suitable[i];
            slot->Owner().SetName(weapon.ID());
            if (slot->img) slot->img->SetSprite(weapon.Icon());
            slot->item = suitable[i];
            // Must precede UploadInfo, which compares the factor with 1 to choose the price and
            // the card.
            slot->sale = SaleFor(weapon, slot->sale);
            slot->UploadInfo();
        }
    };
    offer(suitableAutomatic, 3, automaticLayout);
    offer(suitableSniper, 3, snipersLayout);
    offer(suitableShotgun, 1, shotgunsAndPistolsLayout);
    offer(suitablePistol, 2, shotgunsAndPistolsLayout);
    offer(suitableMelee, 2, shotgunsAndPistolsLayout);

    // Set on each build either way, so a section hidden earlier returns once its list is no longer
    // empty.
    ShowSection(automaticLayout, !suitableAutomatic.empty());
    ShowSection(snipersLayout, !suitableSniper.empty());
    ShowSection(shotgunsAndPistolsLayout, !suitableShotgun.empty() || !suitablePistol.empty());
}

void PremiumShopManager::FixedUpdate() {
    const PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return;
    neuro = CounterStep(neuro, stats->NEuro.Value());
    bRuble = CounterStep(bRuble, stats->Bruble.Value());
    ShowCounters();
}

void PremiumShopManager::ShowCounters() {
    if (neuroCounter) neuroCounter->SetText(AmountText(static_cast<float>(neuro), kNeuroSign));
    if (bRubleCounter) bRubleCounter->SetText(AmountText(static_cast<float>(bRuble), kRubleSign));
}

}  // namespace greyfen
