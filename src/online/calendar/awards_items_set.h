#pragma once

#include "engine/assets/data_asset.h"
#include "engine/render/sprite.h"
#include "model/items/rarity_config.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace greyfen {

class Item;
struct Reward;

/// The class a set of awards is meant for.
enum class HeroClassRequirement { Stalker = 0, Soldier = 1, Scientist = 2, Bandit = 3 };
/// The level group a set of awards is meant for.
enum class HeroLevelRequirement { LessThen50Lvl = 0, GreaterThen50Lvl = 1 };
/// What a reward of the calendar is.
enum class RewardKind { Neuro, Item, Brubles, Exp, ExpBoost };

}  // namespace greyfen

template <>
struct engine::EnumNames<greyfen::HeroClassRequirement> {
    static constexpr const char* typeName = "HeroClassRequirement";
    static constexpr std::pair<greyfen::HeroClassRequirement, const char*> values[] = {
        {greyfen::HeroClassRequirement::Stalker, "Stalker"},
        {greyfen::HeroClassRequirement::Soldier, "Soldier"},
        {greyfen::HeroClassRequirement::Scientist, "Scientist"},
        {greyfen::HeroClassRequirement::Bandit, "Bandit"}};
};
template <>
struct engine::EnumNames<greyfen::HeroLevelRequirement> {
    static constexpr const char* typeName = "HeroLevelRequirement";
    static constexpr std::pair<greyfen::HeroLevelRequirement, const char*> values[] = {
        {greyfen::HeroLevelRequirement::LessThen50Lvl, "LessThen50Lvl"},
        {greyfen::HeroLevelRequirement::GreaterThen50Lvl, "GreaterThen50Lvl"}};
};
template <>
struct engine::EnumNames<greyfen::RewardKind> {
    static constexpr const char* typeName = "RewardKind";
    static constexpr std::pair<greyfen::RewardKind, const char*> values[] = {
        {greyfen::RewardKind::Neuro, "Neuro"},
        {greyfen::RewardKind::Item, "Item"},
        {greyfen::RewardKind::Brubles, "Brubles"},
        {greyfen::RewardKind::Exp, "Exp"},
        {greyfen::RewardKind::ExpBoost, "ExpBoost"}};
};

namespace greyfen {

/// The name of a value of one of the enumerations above ("Bandit", "GreaterThen50Lvl").
template <class E>
std::string_view EnumName(E value) {
    for (const auto& [entry, name] : engine::EnumNames<E>::values)
        if (entry == value) return name;
    return {};
}

/// The class requirement of a character's class name; a name other than the four known ones counts as Stalker.
HeroClassRequirement ClassRequirementOf(std::string_view className);
/// The level group of a level: level 50 and above is GreaterThen50Lvl.
HeroLevelRequirement LevelRequirementOf(int level);

/// One kind of reward: how it is shown and what taking it grants. A set holds one of each kind, and every
/// reward of that kind is shown and granted through it; the reward asked about is handed in each time, so the
/// kind itself never changes in play.
class RewardBase {
public:
    virtual ~RewardBase() = default;

    /// The authored sprite of the kind; the item kind shows the item's icon instead.
    std::shared_ptr<const engine::Sprite> sprite;

    virtual bool IsItem() const { return false; }
    virtual std::shared_ptr<const engine::Sprite> RewardSprite(const Reward&) const { return sprite; }
    virtual std::string Name(const Reward&) const = 0;
    virtual std::string Description(const Reward&) const = 0;
    virtual std::string DescriptionValues(const Reward&) const { return {}; }
    virtual RarityConfig::RarityType QualityEnum(const Reward& reward) const;
    /// Whether the local character can take the reward now; false for an item that the bag has no room for.
    virtual bool Fits(const Reward&) const { return true; }
    /// Grants the reward count times over; false, granting nothing, when it could not be granted.
    virtual bool OnClick(const Reward& reward, int count) const = 0;

    static void Describe(engine::RecordSchema<RewardBase>& schema);
};

/// Rubles.
class RewardBrubles final : public RewardBase {
public:
    std::string Name(const Reward&) const override { return "฿"; }
    std::string Description(const Reward&) const override;
    bool OnClick(const Reward& reward, int count) const override;
    static void Describe(engine::RecordSchema<RewardBrubles>& schema) { schema.Inherit<RewardBase>(); }
};

/// The premium currency.
class RewardNeuro final : public RewardBase {
public:
    std::string Name(const Reward&) const override { return "Ⓝ"; }
    std::string Description(const Reward&) const override;
    bool OnClick(const Reward& reward, int count) const override;
    static void Describe(engine::RecordSchema<RewardNeuro>& schema) { schema.Inherit<RewardBase>(); }
};

/// Experience, boosted as any experience the player earns.
class RewardExp final : public RewardBase {
public:
    std::string Name(const Reward&) const override;
    std::string Description(const Reward&) const override;
    bool OnClick(const Reward& reward, int count) const override;
    static void Describe(engine::RecordSchema<RewardExp>& schema) { schema.Inherit<RewardBase>(); }
};

/// An experience boost. It grants nothing, so the shipped sets use none: it is here so that a set may name it.
class RewardExpBoost final : public RewardBase {
public:
    std::string Name(const Reward&) const override;
    std::string Description(const Reward&) const override;
    bool OnClick(const Reward&, int) const override { return true; }
    static void Describe(engine::RecordSchema<RewardExpBoost>& schema) { schema.Inherit<RewardBase>(); }
};

/// An item: count fresh copies of the reward's item go into the local character's bag, all or none.
class RewardItem final : public RewardBase {
public:
    bool IsItem() const override { return true; }
    std::shared_ptr<const engine::Sprite> RewardSprite(const Reward& reward) const override;
    std::string Name(const Reward& reward) const override;
    std::string Description(const Reward& reward) const override;
    std::string DescriptionValues(const Reward& reward) const override;
    RarityConfig::RarityType QualityEnum(const Reward& reward) const override;
    bool Fits(const Reward& reward) const override;
    bool OnClick(const Reward& reward, int count) const override;
    static void Describe(engine::RecordSchema<RewardItem>& schema) { schema.Inherit<RewardBase>(); }
};

/// One reward of a set: its kind, the item of an item reward, the rarity shown and the count.
struct Reward {
    RarityConfig::RarityType quality = RarityConfig::RarityType::Common;
    std::shared_ptr<const Item> item;
    RewardKind kind = RewardKind::Brubles;
    int Count = 1;
    /// The set's object of this kind, set when the set loads.
    const RewardBase* rewardBase = nullptr;

    static void Describe(engine::RecordSchema<Reward>& schema);

    bool IsRewardType() const { return rewardBase && rewardBase->IsItem(); }
    /// Grants the reward (Count of it) and plays "Buy"; false, granting nothing, when it could not be granted.
    bool GetThisReward() const;
    /// Whether the local character can take it now.
    bool Fits() const { return !rewardBase || rewardBase->Fits(*this); }
};

/// An authored set of awards for one class and level group: entry k of Items is the award of day k + 1.
class AwardsItemsSet final : public engine::DataAsset {
public:
    AwardsItemsSet() = default;
    AwardsItemsSet(const AwardsItemsSet&) = delete;

    HeroClassRequirement classRequirement = HeroClassRequirement::Stalker;
    HeroLevelRequirement levelRequirement = HeroLevelRequirement::LessThen50Lvl;
    bool showAdminSettings = false;
    RewardNeuro neuroRewardPref;
    RewardItem rewardItemPref;
    RewardBrubles rewardBrublesPref;
    RewardExp rewardExpPref;
    RewardExpBoost rewardExpBoostPref;
    /// The class's name, a blank and the level group's name ("Bandit GreaterThen50Lvl"), whatever is authored.
    std::string setGUID;
    std::vector<Reward> Items;

    /// The set's object of a kind.
    const RewardBase& KindOf(RewardKind kind) const;

    // Authoring: each appends a reward of that kind, Count 1.
    void AddNeuro() { Add(RewardKind::Neuro); }
    void AddBrubles() { Add(RewardKind::Brubles); }
    void AddExp() { Add(RewardKind::Exp); }
    void AddExpBoost() { Add(RewardKind::ExpBoost); }
    void AddItem() { Add(RewardKind::Item); }

    /// Derives setGUID and binds every reward to the set's object of its kind; an item reward without an item
    /// is a content fault.
    void OnLoaded() override;

    static void Describe(engine::RecordSchema<AwardsItemsSet>& schema);
    /// Where the shipped sets lie.
    static constexpr std::string_view kFolder = "data/calendar";

private:
    void Add(RewardKind kind);
};

}  // namespace greyfen
