/*
 * Turns authored reward entries into grants for the local character. Loading binds each entry to
 * the set's own object for its kind, and from then on the entry passes itself to that object for
 * the fit check and the grant. The kind objects hold only a sprite, so item and quality are read
 * from the entry handed in. Currency and experience go to PlayerStats, items to the local bag, and
 * a failed grant comes back as false so that the caller can leave its progress alone.
 */
#include "online/calendar/awards_items_set.h"

#include "core/sound/sound_manager.h"
#include "core/text/localize.h"
#include "crafting/toolset/panel_helpers.h"
#include "inventory/character_inventory.h"
#include "inventory/item_slot.h"
#include "model/items/item.h"
#include "player/stats/player_stats.h"

#include <algorithm>

namespace greyfen {

HeroClassRequirement ClassRequirementOf(std::string_view className) {
    // The match is exact: "bandit" in lower case ends as Stalker too.
    for (const auto& [value, name] : engine::EnumNames<HeroClassRequirement>::values)
        if (className == name) return value;
    return HeroClassRequirement::Stalker;
}

HeroLevelRequirement LevelRequirementOf(int level) {
    return level >= 50 ? HeroLevelRequirement::GreaterThen50Lvl : HeroLevelRequirement::LessThen50Lvl;
}

// --- The kinds ------------------------------------------------------------------------------------------------

void RewardBase::Describe(engine::RecordSchema<RewardBase>& schema) { schema.Optional("sprite", &RewardBase::sprite); }

RarityConfig::RarityType RewardBase::QualityEnum(const Reward& reward) const { return reward.quality; }

std::string RewardBrubles::Description(const Reward&) const { return L::Localize("DescItem.AwardBruble"); }

bool RewardBrubles::OnClick(const Reward&, int count) const {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return false;
    stats->Bruble.SetValue(stats->Bruble.Value() + static_cast<float>(count));
    return true;
}

std::string RewardNeuro::Description(const Reward&) const { return L::Localize("DescItem.AwardNeuro"); }

bool RewardNeuro::OnClick(const Reward&, int count) const {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return false;
    stats->NEuro.SetValue(stats->NEuro.Value() + static_cast<float>(count));
    return true;
}

std::string RewardExp::Name(const Reward&) const { return L::Localize("DescWords.Experience"); }
std::string RewardExp::Description(const Reward&) const { return L::Localize("DescItem.AwardExp"); }

bool RewardExp::OnClick(const Reward&, int count) const {
    PlayerStats* stats = PlayerStats::Instance();
    if (!stats) return false;
    stats->AddExp(count);
    return true;
}

std::string RewardExpBoost::Name(const Reward&) const { return L::Localize("DescWords.Experience"); }
std::string RewardExpBoost::Description(const Reward&) const { return L::Localize("DescItem.AwardExpBoost"); }

std::shared_ptr<const engine::Sprite> RewardItem::RewardSprite(const Reward& reward) const {
    return reward.item ? reward.item->GetIcon() : sprite;
}

std::string RewardItem::Name(const Reward& reward) const {
    return reward.item ? L::Localize(reward.item->NameKey()) : std::string();
}

std::string RewardItem::Description(const Reward& reward) const {
    if (!reward.item) return {};
    // Composing writes into the item: a copy is composed, never the template.
    const auto copy = reward.item->GetCopy();
    return copy ? copy->GetComposedDescription() : std::string();
}

std::string RewardItem::DescriptionValues(const Reward& reward) const {
    if (!reward.item) return {};
    const auto copy = reward.item->GetCopy();
    return copy ? copy->GetComposedDescriptionValues() : std::string();
}

RarityConfig::RarityType RewardItem::QualityEnum(const Reward& reward) const {
    // The item's own rarity wins; the authored quality counts only without an item.
    return reward.item ? reward.item->rarityType : reward.quality;
}

bool RewardItem::Fits(const Reward& reward) const {
    CharacterInventory* bag = LocalBag();
    // CheckFreeSlots has to pass first: when it fails, room left in started stacks is not counted
    // at all.
    if (!reward.item || !bag || !bag->CheckFreeSlots()) return false;
    // A maximum of 0 or less is taken as one item per cell.
    const int stack = std::max(1, reward.item->maximumStacks);
    long long room = 0;
    for (ItemSlot* cell : bag->GetOnlyInventoryItemSlots()) {
        // An empty cell offers a whole stack, a matching one what is left of it: with stacks of
        // 10, two empty cells and one holding 7 give 10 + 10 + 3 = 23, enough for a Count of 23
        // but not 24. An overfull cell adds 0 and does not reduce the sum.
        if (!cell->HasItem())
            room += stack;
        else if (cell->CanAddStack(*reward.item, 1))
            room += std::max(0, stack - cell->Amount());
    }
    return room >= reward.Count;
}

bool RewardItem::OnClick(const Reward& reward, int count) const {
    CharacterInventory* bag = LocalBag();
    if (!reward.item || !bag) return false;
    // A fresh copy: the bag gives every further cell a copy of its own, and the template is never handed out.
    auto copy = reward.item->GetCopy();
    // AddItem is not reached without a copy, and its answer decides whether the reward counts as
    // granted.
    return copy && bag->AddItem(std::move(copy), count);
}

// --- Rewards and sets ---------------------------------------------------------------------------------------

void Reward::Describe(engine::RecordSchema<Reward>& schema) {
    // rewardBase has no entry here: content names only the kind, and OnLoaded binds the pointer.
    schema.Optional("quality", &Reward::quality);
    schema.Optional("item", &Reward::item);
    schema.Required("kind", &Reward::kind);
    schema.Optional("Count", &Reward::Count);
}

bool Reward::GetThisReward() const {
    // An unbound reward passes Fits, so this check is what keeps it from counting as granted.
    if (!rewardBase || !rewardBase->OnClick(*this, Count)) return false;
    SoundManager::PlaySound("Buy");
    return true;
}

const RewardBase& AwardsItemsSet::KindOf(RewardKind kind) const {
    // Brubles leaves the switch for the return below, which also covers a value outside the
    // enumeration.
    switch (kind) {
        case RewardKind::Neuro:
            return neuroRewardPref;
        case RewardKind::Item:
            return rewardItemPref;
        case RewardKind::Exp:
            return rewardExpPref;
        case RewardKind::ExpBoost:
            return rewardExpBoostPref;
        case RewardKind::Brubles:
            break;
    }
    return rewardBrublesPref;
}

void AwardsItemsSet::Add(RewardKind kind) {
    Reward& reward = Items.emplace_back();
    reward.kind = kind;
    // The pointer leads into this very set, so the set must outlive any use of its rewards, and a
    // copied set's rewards would still point into the first one.
    reward.rewardBase = &KindOf(kind);
}

void AwardsItemsSet::OnLoaded() {
    setGUID = std::string(EnumName(classRequirement)) + " " + std::string(EnumName(levelRequirement));
    for (std::size_t index = 0; index < Items.size(); ++index) {
        Reward& reward = Items[index];
        reward.rewardBase = &KindOf(reward.kind);
        const std::string place = "Items[" + std::to_string(index) + "]";
        if (reward.kind == RewardKind::Item && !reward.item)
            throw engine::ContentError(AssetPath() + ": " + place + ": an item reward names no item");
        // A count of 0 would use up a day for nothing, and a negative one would take currency
        // away.
        if (reward.Count < 1) throw engine::ContentError(AssetPath() + ": " + place + ": a count below 1");
    }
}

void AwardsItemsSet::Describe(engine::RecordSchema<AwardsItemsSet>& schema) {
    schema.Required("classRequirement", &AwardsItemsSet::classRequirement);
    schema.Required("levelRequirement", &AwardsItemsSet::levelRequirement);
    schema.Optional("showAdminSettings", &AwardsItemsSet::showAdminSettings);
    schema.Optional("neuroRewardPref", &AwardsItemsSet::neuroRewardPref);
    schema.Optional("rewardItemPref", &AwardsItemsSet::rewardItemPref);
    schema.Optional("rewardBrublesPref", &AwardsItemsSet::rewardBrublesPref);
    schema.Optional("rewardExpPref", &AwardsItemsSet::rewardExpPref);
    schema.Optional("rewardExpBoostPref", &AwardsItemsSet::rewardExpBoostPref);
    // Read from content but replaced in OnLoaded, so an authored value has no effect.
    schema.Optional("setGUID", &AwardsItemsSet::setGUID);
    schema.Required("Items", &AwardsItemsSet::Items);
}

}  // namespace greyfen
