/*
 * Drives one loot box without a room, so the handlers that a network call would reach are called
 * directly on it. A test first sets the box's kind and candidate list, then fills it either by
 * Initialize, which rolls the content here, or by SyncRandomNumber followed by InitializeItems,
 * which takes a sent index and count. Later tests open, use, lock and explode the filled box and
 * compare stamina, health, experience and the container window before and after. The box, the stat
 * block and the shared random generator carry over between the steps of a test, so loops reseed
 * the generator and empty the cells they refill.
 */
#include "inventory/containers/drop_container.h"
#include "engine/net/remote_call.h"
#include "engine/scene/scene_object.h"
#include "engine/services/random.h"
#include "inventory/containers/container_fixture.h"
#include "model/items/helmet.h"
#include "model/stats/attribute.h"
#include "model/stats/requirement.h"
#include "world/locations/current_location_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

using Contents = std::vector<std::string>;

/// A loot box of six cells beside the container window and the bag; the local character's luck is 5.
class DropContainerTest : public testing_support::ContainerTest {
protected:
    DropContainerTest() : box(MakeContainer<DropContainer>("Box", 6)) {
        // Full needs, so that what a use costs shows.
        stats->stamina->SetCurrentValue(stats->stamina->maxValue().Value());
        stats->Health()->SetCurrentValue(stats->Health()->maxValue().Value());
    }

    // Replaces the kind and the whole candidate list but leaves the cells as they are, so a loop
    // that fills the box again has to empty them itself. It returns the box so that Initialize can
    // be chained, since the candidates must be in place before the fill.
    DropContainer& Box(DropContainer::StashType type, std::vector<std::string> ids) {
        box.stashType = type;
        box.itemToDrop.clear();
        for (const std::string& id : ids) box.itemToDrop.push_back(ItemDatabase::GetItemReference(id));
        return box;
    }
    // Sums over all cells, so a stack split in two would still give the right total; the tests
    // check the second cell separately for that.
    int Units() {
        int units = 0;
        for (ItemSlot* cell : box.GetContainerSlot()) units += cell->HasItem() ? cell->Amount() : 0;
        return units;
    }

    // The fixture holds a plain reference. Once a test lets the box be destroyed it must not touch
    // this again, which is why those tests watch the owner through an engine::Ref.
    DropContainer& box;
};

TEST_F(DropContainerTest, TheAmountGrowsWithLuckAndNeverPassesTheStackLimit) {
    struct Case {
        DropContainer::StashType type;
        const char* id;
        // Both bounds are inclusive. For ammunition at luck 5 they are 10 + 2 * 5 = 20 and 19 + 2
        // * 5 = 29.
        int least, most;
    } cases[] = {
        // Ammunition: 10 to 19 and twice the luck of 5, within the stack of 30.
        {DropContainer::StashType::Ammo, "ammo_r56", 20, 29},
        // Spare parts: the luck and 3 or 4.
        {DropContainer::StashType::Detail, "part_plate", 8, 9},
        {DropContainer::StashType::Consumable, "bandage", 1, 5},
        // A rifle stacks to 1: exactly one, whatever the roll.
        {DropContainer::StashType::Weapon, "rifle", 1, 1},
    };
    for (const Case& c : cases)
        for (int seed = 1; seed <= 20; ++seed) {
            // A fixed seed for each pass keeps the rolls repeatable, so a failure comes back on
            // the next run.
            engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
            // The same box serves all passes. Without this the units of the previous pass would
            // still be in the cells when Units() is read; an emptied box accepts a new fill.
            for (ItemSlot* cell : box.GetContainerSlot()) cell->SetItem(nullptr);
            Box(c.type, {c.id}).Initialize(nullptr, {}, nullptr);
            EXPECT_GE(Units(), c.least) << c.id;
            EXPECT_LE(Units(), c.most) << c.id;
            // Held gives one string per cell, "-" for an empty one, so an empty second cell shows
            // that the stack went into the first cell whole.
            EXPECT_EQ(Held(box.GetContainerSlot())[1], "-") << c.id << ": one stack of one kind";
        }
}

TEST_F(DropContainerTest, AWearableComesWithADurabilityBetweenHalfAndFull) {
    for (int seed = 1; seed <= 10; ++seed) {
        engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
        box.GetContainerSlot()[0]->SetItem(nullptr);
        Box(DropContainer::StashType::Stalker, {"helmet"}).Initialize(nullptr, {}, nullptr);
        // The cast gives null for an empty cell or an item of another type, and the ASSERT below
        // stops the test before the durability is read.
        auto helmet = std::dynamic_pointer_cast<Helmet>(box.GetContainerSlot()[0]->GetItem());
        ASSERT_TRUE(helmet);
        EXPECT_GE(helmet->Durability, 50);
        EXPECT_LE(helmet->Durability, 100);
    }
}

TEST_F(DropContainerTest, ACountSentForTheContentIsCappedAtTheStackAndTheBoxIsFilledOnce) {
    Box(DropContainer::StashType::Ammo, {"bandage", "ammo_r56"});
    const engine::CallInfo here{};
    // The arguments are the index in the candidate list and the unit count. Index 1 is ammo_r56,
    // and 100000 units are cut to its stack of 30. Had the later pair (0, 5) been applied,
    // bandages would show up in the cells.
    box.SyncRandomNumber(1, 100000, here);
    box.InitializeItems(here);
    box.InitializeItems(here);  // a repeat adds nothing
    box.SyncRandomNumber(0, 5, here);
    box.InitializeItems(here);
    EXPECT_EQ(Held(box.GetContainerSlot()), (Contents{"ammo_r56 x30", "-", "-", "-", "-", "-"}));
}

TEST_F(DropContainerTest, ContentNumbersOutOfRangeFallBackToALocalPickAndNothingElseFillsTheBox) {
    Box(DropContainer::StashType::Consumable, {"bandage"});
    const engine::CallInfo here{};
    // A negative count puts nothing in the cells and does not use up the one fill, so the second
    // pair of calls below can still fill the box.
    box.SyncRandomNumber(0, -4, here);
    box.InitializeItems(here);
    EXPECT_EQ(Units(), 0) << "no units asked for";
    box.SyncRandomNumber(7, 3, here);
    box.InitializeItems(here);
    const std::vector<std::string> errors = TakeErrors();
    // One error for both fills: the index 7 is reported, the negative count is not. The count of 3
    // that came with the bad index is still used, and with a single candidate the local pick can
    // only be the bandage.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("randomItemIndex (7) is out of range. itemsCopy.Count = 1"), std::string::npos);
    EXPECT_EQ(Held(box.GetContainerSlot())[0], "bandage x3");
}

TEST_F(DropContainerTest, ASparePartBoxHoldsTheKindThatItsCreatorSentWhateverThisClientDrew) {
    const std::vector<std::string> kinds = {"part_plate", "part_strap", "ammo_r56"};
    auto location = std::make_shared<Location>();
    for (const std::string& id : kinds) location->DetailBox.push_back(ItemDatabase::GetItemReference(id));
    // The location has to be in the scene before a box is made, because these boxes get no list
    // from the test and draw their candidates from DetailBox.
    scene_->CreateObject("Locations").AddComponent<CurrentLocationManager>().CurrentLocation = location;
    const engine::CallInfo here{};
    // A box that this client made for itself, drawing its own kind, as it makes the copy of another's box.
    const auto makeBox = [&](const std::string& name) -> DropContainer& {
        engine::SceneObject& root = scene_->CreateObject(name);
        // The object stays inactive while the component is added and its kind is set, so that the
        // box already knows it is a Detail box when it is activated.
        root.SetActive(false);
        auto& parts = testing_support::MakeWorldContainer<DropContainer>(root, 2, stash, controller);
        parts.stashType = DropContainer::StashType::Detail;
        root.SetActive(true);
        return parts;
    };
    // Three kinds times four seeds give twelve copies. The seed varies what a copy draws for
    // itself, while the content has to follow the sent index into DetailBox: index 1 gives
    // "part_strap x4" under each seed.
    for (std::size_t sent = 0; sent < kinds.size(); ++sent)
        for (int seed = 1; seed <= 4; ++seed) {
            engine::Random::Shared().Seed(static_cast<std::uint64_t>(seed));
            DropContainer& copy = makeBox("Copy" + std::to_string(sent) + std::to_string(seed));
            copy.SyncRandomNumber(static_cast<int>(sent), 4, here);
            copy.InitializeItems(here);
            EXPECT_EQ(Held(copy.GetContainerSlot()), (Contents{kinds[sent] + " x4", "-"})) << "seed " << seed;
        }
    // Also clears the way for the count below, where exactly one error must come from the last
    // box.
    EXPECT_TRUE(TakeErrors().empty());

    // A kind that this location does not have: this client's own draw fills the box.
    DropContainer& stranger = makeBox("Stranger");
    // The list has indexes 0 to 2, so 3 is the first one past its end. The kind then depends on
    // this client's draw, hence the three accepted answers, but the sent count of 4 still holds.
    stranger.SyncRandomNumber(3, 4, here);
    stranger.InitializeItems(here);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("randomItemIndex (3) is out of range. itemsCopy.Count = 3"), std::string::npos);
    const std::string held = Held(stranger.GetContainerSlot())[0];
    EXPECT_TRUE(held == "part_plate x4" || held == "part_strap x4" || held == "ammo_r56 x4") << held;
}

TEST_F(DropContainerTest, AnEmptyCandidateListLeavesTheBoxEmptyWithAnError) {
    Box(DropContainer::StashType::Weapon, {}).Initialize(nullptr, {}, nullptr);
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("itemToDrop is null or empty"), std::string::npos);
    EXPECT_EQ(Units(), 0);
}

TEST_F(DropContainerTest, TheFirstOpeningGivesExperienceOnceAndTheBoxGoesThreeMinutesLater) {
    Box(DropContainer::StashType::Consumable, {"bandage"}).Initialize(nullptr, {}, nullptr);
    // Set by hand after the fill, so that the opening does not depend on the lock state that
    // Initialize left.
    box.isLocked = false;
    const int before = stats->Exp();
    // Read before Open, so the 0.5 checked further down is the cost of Open and the following Use
    // together.
    const float stamina = stats->stamina->CurrentValue();
    engine::Random::Shared().Seed(3);
    box.Open();
    EXPECT_TRUE(stash->IsShowing());
    EXPECT_TRUE(box.isAlreadyOpened);
    const int gained = stats->Exp() - before;
    EXPECT_GE(gained, DropContainer::kOpeningExp);  // the experience boosts of the stat block apply
    stash->CloseContainer();
    box.Use(character);  // an opened box never locks, and gives nothing more
    EXPECT_FALSE(box.isLocked);
    EXPECT_EQ(stats->Exp(), before + gained);
    EXPECT_FLOAT_EQ(stats->stamina->CurrentValue(), stamina - 0.5f);
    stash->CloseContainer();

    const engine::Ref<engine::SceneObject> object(box.Owner());
    // The two steps bracket the limit: with 180 seconds the box must still be there at 179 and be
    // gone at 181.
    Advance(DropContainer::kOpenedSeconds - 1);
    EXPECT_TRUE(object);
    Advance(2);
    EXPECT_FALSE(object) << "removed 180 s after the first opening";
}

TEST_F(DropContainerTest, ALockedBoxStaysLockedUntilPickedAndAnOutOfPicksBoxRefusesEveryUse) {
    Box(DropContainer::StashType::Consumable, {"bandage"}).Initialize(nullptr, {}, nullptr);
    box.isLocked = true;
    for (int use = 0; use < 3; ++use) {
        box.Use(character);
        EXPECT_FALSE(stash->IsShowing()) << "a locked box goes to the lock first";
        EXPECT_TRUE(box.isLocked);
    }
    box.SetIsOutOfPicklocks(true);
    // Read after the three uses of the locked box, so whatever they cost does not enter the
    // comparison.
    const float stamina = stats->stamina->CurrentValue();
    box.Use(character);
    EXPECT_FLOAT_EQ(stats->stamina->CurrentValue(), stamina) << "an unusable box costs nothing";
}

TEST_F(DropContainerTest, AUseWhileAnotherPlayerHasTheBoxOpenDoesNothingAndCostsNothing) {
    Box(DropContainer::StashType::Consumable, {"bandage"}).Initialize(nullptr, {}, nullptr);
    // The same state that another player's SyncOpenedByPlayer call with true produces in a room.
    box.isOpenedByPlayerNow = true;
    const float stamina = stats->stamina->CurrentValue();
    const int exp = stats->Exp();
    box.Use(character);
    EXPECT_FALSE(stash->IsShowing());
    EXPECT_FLOAT_EQ(stats->stamina->CurrentValue(), stamina);
    EXPECT_EQ(stats->Exp(), exp);
}

TEST_F(DropContainerTest, ATrapDamagesTheLocalCharacterAndTakesTheBoxAtOnce) {
    Box(DropContainer::StashType::Consumable, {"bandage"}).Initialize(nullptr, {}, nullptr);
    box.explosionDamage = 5;
    const float health = stats->Health()->CurrentValue();
    const engine::Ref<engine::SceneObject> object(box.Owner());
    box.Explode();
    // Checks that health falls, not by how much; the constructor filled it, so there is room for
    // the drop.
    EXPECT_LT(stats->Health()->CurrentValue(), health);
    // The owner is looked at after a frame has run, so the test does not require the object to
    // vanish inside Explode itself.
    Frame();
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace greyfen
