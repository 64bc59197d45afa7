/*
 * Checks a character's rules by calling its methods directly, with no room open: what it streams,
 * which remote calls it accepts, and how it takes damage, holds items, reads and finds its
 * effects. Two kinds of character are used. The fixture's own one runs the real damage and healing
 * against the shared stat block, while a Target records each hit in place of taking it, so a test
 * can count hits and compare their amounts. Remote calls are imitated by passing a CallInfo with a
 * chosen sender. Timed behaviour is driven by Frame and Advance, so expectations hold only at the
 * moments the test has stepped to.
 */
#include "player/character/character.h"

#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "inventory/equipment_slot.h"
#include "model/items/book.h"
#include "model/items/stats_character_fixture.h"
#include "model/items/weapon.h"
#include "model/items/wearable_item.h"
#include "player/feedback/character_effects.h"
#include "player/stats/player_stats.h"
#include "ui/switchboard/ui_global_controller.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace greyfen {
namespace {

/// A character whose damage intake is only counted.
class Target final : public Character {
public:
    // The base method is not called, so no health is lost and even a hit of 0 leaves an entry.
    void GetDamage(float damage, DamageType type) override {
        hits.push_back(damage);
        types.push_back(type);
    }
    // Both lists grow together: the same index in each describes the same hit.
    std::vector<float> hits;
    std::vector<DamageType> types;
};

class CharacterTest : public testing_support::StatsCharacterTest {
protected:
    // Damage, heals and perks work on the character's PlayerStats, so the fixture's block is
    // linked before any test body runs.
    CharacterTest() { character->PlayerStats = stats; }

    // A new Target has no stat block from here; a test that depends on perks assigns one itself.
    Target& MakeTarget() { return scene_->CreateObject("Target").AddComponent<Target>(); }
};

TEST_F(CharacterTest, TheMoveVectorIsStreamedAsTwoTruncatedWholeNumbers) {
    struct Case {
        glm::vec2 sent;
        glm::vec2 received;
    };
    // Truncation goes toward zero, not to the nearest number: 0.7 and -0.99 both arrive as 0, and
    // only a full 1 or -1 survives.
    for (const Case& test :
         {Case{{0.7f, 0.7f}, {0, 0}}, Case{{1, 0}, {1, 0}}, Case{{-0.99f, 0.1f}, {0, 0}}, Case{{-1, 1}, {-1, 1}}}) {
        character->moveVector = test.sent;
        engine::NetArray written;
        engine::NetStream out(written);
        character->OnStream(out);
        ASSERT_EQ(written.size(), 2u);
        Target& copy = MakeTarget();
        engine::NetStream in(written, 2, 0);
        copy.OnStream(in);
        EXPECT_EQ(copy.moveVector, test.received);
    }
}

// The quarter loses its fraction as well: 10 gives 2.5 and arrives as 2, while 3 gives 0.75 and
// arrives as 0. Such a tick is still delivered as a hit of 0.
TEST_F(CharacterTest, AnomalyTicksComeAtOnceThenEveryThreeSecondsAndTheGeekTakesAQuarter) {
    Target& target = MakeTarget();
    target.PlayerStats = stats;
    stats->activePerks = {"Geek"};
    target.SetInAnomalyRangeRPC(true, static_cast<int>(DamageType::chemical), 10);
    Frame();
    // The first hit came with the frame above; slightly more than three seconds brings exactly one
    // more.
    Advance(3.05);
    EXPECT_EQ(target.hits, (std::vector<float>{2, 2}));
    EXPECT_EQ(target.types[0], DamageType::chemical);
    target.SetInAnomalyRangeRPC(true, static_cast<int>(DamageType::chemical), 3);
    Advance(3);
    EXPECT_EQ(target.hits.back(), 0);
    target.SetInAnomalyRangeRPC(false, 0, 0);
    // The count is taken after leaving the range, and six seconds would be long enough for two
    // more ticks.
    const auto count = target.hits.size();
    Advance(6);
    EXPECT_EQ(target.hits.size(), count);
}

TEST_F(CharacterTest, PeersCannotHealWithDamageKillWithHealsOrHealTheDead) {
    Target& target = MakeTarget();
    target.PlayerStats = stats;
    const engine::CallInfo peer{.sender = 2};
    // Both calls must be dropped before GetDamage: the first has a negative amount, the second a
    // number that is no DamageType. The valid call further down shows that the same sender is
    // otherwise heard.
    target.GetDamageRPC(-30, static_cast<int>(DamageType::physical), peer);
    target.GetDamageRPC(10, 99, peer);
    EXPECT_TRUE(target.hits.empty());
    target.GetDamageRPC(10, static_cast<int>(DamageType::fire), peer);
    EXPECT_EQ(target.hits, (std::vector<float>{10}));
    EXPECT_EQ(target.types, (std::vector<DamageType>{DamageType::fire}));

    stats->Health()->SetCurrentValue(20);
    // A negative heal would be damage under another name, so health stays at 20; the valid heal of
    // 15 then makes it 35, and the same heal on a dead character changes nothing.
    character->CoopHealRPC(-500, peer);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 20);
    character->CoopHealRPC(15, peer);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 35);
    stats->IsDead = true;
    character->CoopHealRPC(15, peer);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 35);
    stats->IsDead = false;
}

TEST_F(CharacterTest, OnlyTheOwnerSaysWhetherTheCharacterMayBeTargeted) {
    Target& target = MakeTarget();
    target.Owner().AddComponent<engine::NetworkView>();
    auto* view = target.Owner().GetComponent<engine::NetworkView>();
    ASSERT_NE(view, nullptr);
    const int owner = view->OwnerNumber();
    // Adding 3 gives a number that differs from the owner's whatever that is, so this call must
    // leave the character targetable.
    target.SyncIsTargeted(false, {.sender = owner + 3, .view = view});
    EXPECT_TRUE(target.IsTargeted());
    target.SyncIsTargeted(false, {.sender = 0, .view = view});
    EXPECT_FALSE(target.IsTargeted());
}

// The fixture's character is used here because a Target would swallow the hit. Only the direction
// of the change is checked, not how much of the 10 gets through.
TEST_F(CharacterTest, AHitOnTheCharacterLowersHealthThroughTheStatBlock) {
    stats->Health()->SetCurrentValue(50);
    const float before = stats->Health()->CurrentValue();
    character->GetDamage(10, DamageType::physical);
    EXPECT_LT(stats->Health()->CurrentValue(), before);
}

}  // namespace
}  // namespace greyfen

namespace greyfen {
namespace {

// The result is a posture number rather than a plain count of hands: melee turns 2 into 3 for a
// main weapon and 1 into 4 for an additive one. An empty slot, an item that is no weapon and a
// null slot all give 0.
TEST_F(CharacterTest, TheHandsOnTheItemFollowItsKindAndAMeleeWeaponHasPosturesOfItsOwn) {
    auto& slot = scene_->CreateObject("Slot").AddComponent<EquipmentSlot>();
    auto make = [](EquipmentType kind, WeaponType family) -> std::shared_ptr<Item> {
        auto weapon = std::make_shared<Weapon>();
        weapon->SetEquipmentType(kind);
        weapon->WeaponType = family;
        return weapon;
    };
    auto helmet = std::make_shared<WearableItem>();
    struct Case {
        std::shared_ptr<Item> item;
        int hands;
    };
    const Case cases[] = {
        {nullptr, 0},
        {make(EquipmentType::AdditiveWeapon, WeaponType::Pistol), 1},
        {make(EquipmentType::MainWeapon, WeaponType::Automatic), 2},
        {make(EquipmentType::MainWeapon, WeaponType::Melee), 3},
        {make(EquipmentType::AdditiveWeapon, WeaponType::Melee), 4},
        {helmet, 0},
    };
    // One slot serves every case, so the helmet replaces a weapon and must bring the answer back
    // to 0.
    for (const Case& test : cases) {
        slot.SetItem(test.item);
        EXPECT_EQ(Character::HandsCountOnWeapon(&slot), test.hands);
    }
    EXPECT_EQ(Character::HandsCountOnWeapon(nullptr), 0);
}

}  // namespace
}  // namespace greyfen

namespace greyfen {
namespace {

TEST(CharacterRandomEnumTest, EveryValueOfTheEnumerationComesAndNoOther) {
    // A fixed seed makes the draws the same on each run, so the test cannot fail now and then
    // because a rare value stayed away.
    engine::Random::Shared().Seed(7);
    std::set<DamageType> seen;
    for (int i = 0; i < 400; ++i) seen.insert(Character::GetRandomEnumValue<DamageType>());
    std::set<DamageType> all;
    for (const auto& [value, name] : engine::EnumNames<DamageType>::values) all.insert(value);
    // Comparing whole sets catches both a value that never came and one outside the enumeration.
    EXPECT_EQ(seen, all);
}

}  // namespace
}  // namespace greyfen

namespace greyfen {
namespace {

TEST_F(CharacterTest, AWornOutBookEndsTheReadingAndTakesTheStopButtonAway) {
    auto& hud = scene_->CreateObject("HUD");
    // The object stays inactive until the button and the canvas are assigned, so the controller
    // does not become active half wired.
    hud.SetActive(false);
    auto& board = hud.AddComponent<UIGlobalController>();
    auto& stop = hud.CreateChild("StopReading");
    auto& controls = hud.CreateChild("Controls");
    board.stopReadingButton = &stop;
    board.ControlCanvas = &controls;
    hud.SetActive(true);
    Frame();
    // The test hides the controls itself, so finding them active later proves that the end of the
    // reading brought them back.
    controls.SetActive(false);  // hidden while reading

    auto book = std::make_shared<Book>();
    book->ExpValue = 250;
    book->Durability = 2;
    book->MaxDurability = 2;
    character->StartReading(book, 0);
    EXPECT_TRUE(animation->IsConsuming);
    EXPECT_TRUE(stop.ActiveSelf());
    Advance(3.1);  // the second step wears the book out

    EXPECT_LE(book->Durability, 0);
    EXPECT_FALSE(animation->IsConsuming);
    EXPECT_FALSE(stop.ActiveSelf());
    EXPECT_TRUE(controls.ActiveSelf());
    // IsReading is checked only after a further 3.1 seconds, separately from the consuming
    // animation, which has already ended by the time the book is worn out.
    Advance(3.1);
    EXPECT_FALSE(character->IsReading());
}

}  // namespace
}  // namespace greyfen

namespace greyfen {
namespace {

TEST_F(CharacterTest, TheCharacterFindsItsBodysEffectsBelowItWhenNoneIsAuthored) {
    auto& root = scene_->CreateObject("Other");
    // The parent is inactive while its children are built. Were it active, the character could
    // look for its effects before they exist. They sit two levels down, so a search of direct
    // children alone would miss them.
    root.SetActive(false);
    auto& other = root.AddComponent<Character>();
    auto& effects = root.CreateChild("Feedback").CreateChild("Effects").AddComponent<CharacterEffects>();
    root.SetActive(true);
    EXPECT_EQ(other.CharacterEffects.Get(), &effects);
}

}  // namespace
}  // namespace greyfen
