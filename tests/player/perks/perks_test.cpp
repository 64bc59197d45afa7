/*
 * Follows perks from their requirements through study and slotting to saving and loading, on a
 * window built in the scene. A perk is learned on its list card, which sets isOpen, and then
 * dropped into an active slot, which makes it count in the stats. Showing the window loads the
 * stored state and hiding it saves, so a test fills the record and the settings before MakeWindow.
 * Indexes 0, 1 and 2 mean Camel, Sniper and Educated, in the order of rows.
 */
#include "core/events/global_events.h"
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "model/stats/limited_stat.h"
#include "player/needs/needs_fixture.h"
#include "player/perks/perk.h"
#include "player/perks/perk_controller.h"
#include "player/perks/perk_loader.h"
#include "player/perks/perk_slot.h"
#include "player/perks/perks_tab.h"
#include "player/stats/player_stats.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using greyfen::Perk;
using greyfen::PerkSlot;
using greyfen::PerksTab;
using greyfen::SessionData;
using Characteristic = Perk::characteristicEnum;
using Skill = Perk::skillsEnum;

// One list card of the test window. The last two fields have defaults, so a row that leaves them
// out asks for 0 skill points, which no character can fail.
struct PerkRow {
    std::string key;
    Characteristic characteristic;
    int level;
    int points;
    int characteristicPoints;
    Skill skill = Skill::Pistols;
    int skillPoints = 0;
};

/// The player's side of the perks: the stored character of the needs (level 1, every attribute 5, no skill), the
/// local character, and a perk window built as the game's is: three list perks, two active slots and three
/// high groups of one slot each, covered until level 30, 50 and 70.
class PerksTest : public testing_support::NeedsTest {
protected:
    PerksTest() { SpawnCharacter(); }

    // Builds everything under an inactive window and activates it last, so the tab finds its lists
    // complete when it first wakes. With shown set to false the window stays inactive, and the
    // test decides when anything is loaded. A further call points window and tab at the new
    // window, and the helpers below follow.
    PerksTab& MakeWindow(bool shown = true) {
        window = &scene_->CreateObject("Perks");
        window->SetActive(false);
        window->AddComponent<engine::UiRect>();
        tab = &window->AddComponent<PerksTab>();
        tab->prematureSlots = {"Closed", "Closed", "Closed"};
        auto& list = window->CreateChild("List");
        for (const PerkRow& row : rows) {
            PerkSlot& slot = MakeSlot(list, row.key, false);
            Perk& perk = slot.Owner().AddComponent<Perk>();
            perk.namekey = row.key;
            perk.characteristic = row.characteristic;
            perk.requiredLevel = row.level;
            perk.requiredPoints = row.points;
            perk.characteristicRequiredPoints = row.characteristicPoints;
            perk.skill = row.skill;
            perk.skillRequiredPoints = row.skillPoints;
            // The card and its perk sit on the same object; the slot reaches the perk through this
            // pointer.
            slot.perk = &perk;
            slot.canTake = true;
            tab->allPerks.emplace_back(slot);
        }
        auto& base = window->CreateChild("Base");
        for (const char* name : {"Slot0", "Slot1"}) tab->activePerks.emplace_back(MakeSlot(base, name, true));
        // Groups start hidden and their covers start visible. Only group 0 gets a slot, which
        // becomes the third entry of activePerks after the two under Base. That is why the tests
        // compare three keys.
        for (int g = 0; g < 3; ++g) {
            auto& group = window->CreateChild("Group" + std::to_string(g));
            group.SetActive(false);
            if (g == 0) tab->activePerks.emplace_back(MakeSlot(group, "Slot", true));
            auto& cover = window->CreateChild("Cover" + std::to_string(g));
            tab->highLevelSlots.emplace_back(group);
            tab->blockPanels.emplace_back(cover);
        }
        if (shown) window->SetActive(true);
        return *tab;
    }

    // The icon has its own child object, so its image is separate from the one on the slot itself.
    // The active flag tells a place for active perks from a card of the list, and drops are
    // accepted only by the former.
    PerkSlot& MakeSlot(engine::SceneObject& parent, const std::string& name, bool active) {
        auto& object = parent.CreateChild(name);
        object.AddComponent<engine::UiRect>();
        object.AddComponent<engine::UiImage>();
        auto& icon = object.CreateChild("Icon");
        icon.AddComponent<engine::UiRect>();
        auto& slot = object.AddComponent<PerkSlot>();
        slot.perkImage = &icon.AddComponent<engine::UiImage>();
        slot.isActiveSlot = active;
        return slot;
    }

    // tab is null until MakeWindow has run, so these helpers are usable only after it.
    PerkSlot& List(std::size_t i) const { return *tab->allPerks.at(i); }
    PerkSlot& Active(std::size_t i) const { return *tab->activePerks.at(i); }
    Perk& PerkAt(std::size_t i) const { return *List(i).perk; }

    /// What the active slots hold, "" for an empty one.
    std::vector<std::string> ActiveKeys() const {
        std::vector<std::string> keys;
        for (const auto& slot : tab->activePerks) keys.push_back(slot->perk ? slot->perk->namekey : "");
        return keys;
    }

    // Parses the save file of Tester instead of looking at the record in memory, so it shows what
    // really reached the disk. The result may be empty and has to be checked before use.
    std::optional<SessionData> Stored() {
        return greyfen::SaveLoad::ReadSaveText(folder.ReadText(greyfen::SaveLoad::GetSaveFilePath("Tester")));
    }

    // Sniper asks for a Perception of 99 while the character has 5, so the perk could never be
    // allowed if Perception were compared.
    std::vector<PerkRow> rows{
        {"Camel", Characteristic::Strength, 2, 5, 6},
        {"Sniper", Characteristic::Perception, 1, 4, 99, Skill::Snipers, 10},
        {"Educated", Characteristic::Intelligence, 1, 3, 3},
    };
    engine::SceneObject* window = nullptr;
    PerksTab* tab = nullptr;
};

TEST_F(PerksTest, RequirementsCompareLevelCharacteristicAndSkillButNeverPerceptionOrAZeroSkill) {
    MakeWindow();
    struct Case {
        int level;
        float strength;
        float sniper;
        bool camel;
        bool sniperPerk;
    } cases[] = {
        {1, 9, 0, false, false},    // Camel's level is not reached; Sniper's skill is 0
        {2, 5, 0, false, false},    // Camel's strength is below 6
        {2, 6, 9.5f, true, false},  // both but Sniper's skill
        {2, 6, 10, true, true},     // Perception's 99 never counts
    };
    // Reaching a limit exactly is enough: level 2, strength 6 and skill 10 pass. A skill of 9.5 is
    // not rounded up to 10.
    for (const Case& c : cases) {
        stats->characterLevel = c.level;
        stats->strength->SetBaseValue(c.strength);
        stats->sniperRifle->SetBaseValue(c.sniper);
        PerkAt(0).CheckRequired();
        PerkAt(1).CheckRequired();
        EXPECT_EQ(PerkAt(0).isMustOpen, c.camel) << c.level << " " << c.strength;
        EXPECT_EQ(PerkAt(1).isMustOpen, c.sniperPerk) << c.sniper;
    }
    PerkAt(2).CheckRequired();  // no skill requirement: the zero skill never blocks it
    EXPECT_TRUE(PerkAt(2).isMustOpen);
}

TEST_F(PerksTest, RequirementTextColoursEachLineAndSaysOnlyLearnedOnceLearned) {
    MakeWindow();
    // Four points lie between the two prices: Camel's 5 shows red, while Sniper's 4 shows lime
    // because an equal amount suffices.
    stats->SkillPoints = 4;
    EXPECT_EQ(PerkAt(0).RequiredDescription(),
              "Perk.Requirements:\n\n"
              "DescWords.Level: <color=red>2</color>\n"
              "DescWords.Strength: <color=red>6</color>\n"
              "DescWords.NeedPoints: <color=red>5</color>");
    // Perception has no characteristic line; the skill line comes by the skill's own name.
    EXPECT_EQ(PerkAt(1).RequiredDescription(),
              "Perk.Requirements:\n\n"
              "DescWords.Level: <color=lime>1</color>\n"
              "DescWords.Snipers: <color=red>10</color>\n"
              "DescWords.NeedPoints: <color=lime>4</color>");
    PerkAt(1).isOpen = true;
    EXPECT_EQ(PerkAt(1).RequiredDescription(), "DescWords.PerkWasStudy");
    // The call above also stores its result in this field, so the check depends on that call
    // coming first.
    EXPECT_EQ(PerkAt(1).requiredDesc, "DescWords.PerkWasStudy");
}

TEST_F(PerksTest, StudyingCostsThePointsOnceAndTooFewPointsChangeNothing) {
    MakeWindow();
    stats->SkillPoints = 4;
    PerkAt(0).StudyPerk();  // costs 5
    EXPECT_FALSE(PerkAt(0).isOpen);
    EXPECT_EQ(stats->SkillPoints, 4);

    PerkAt(1).StudyPerk();  // exactly 4
    EXPECT_TRUE(PerkAt(1).isOpen);
    EXPECT_EQ(stats->SkillPoints, 0);

    // A second press, or a second card of the same perk, finds it learned and charges nothing.
    stats->SkillPoints = 10;
    PerkAt(1).StudyPerk();
    EXPECT_EQ(stats->SkillPoints, 10);
}

TEST_F(PerksTest, OnlyALearnedPerkThatIsInNoActiveSlotGoesIntoAnActiveSlot) {
    MakeWindow();
    int changes = 0;
    // Counts how often the event is raised, so the test can tell a refused drop, which must stay
    // silent, from an accepted one.
    struct Counter : engine::Object {
        int* count;
        void Count() { ++*count; }
    } counter;
    counter.count = &changes;
    greyfen::GlobalEvents::OnActivePerkChanged.Add(&counter, &Counter::Count);

    Active(0).DropFrom(&List(1));    // not learned
    Active(0).DropFrom(&Active(1));  // an empty slot
    List(0).DropFrom(&List(1));      // onto a list slot
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(changes, 0);

    // The flags are set directly, which learns both perks without spending points.
    PerkAt(1).isOpen = true;
    PerkAt(0).isOpen = true;
    Active(0).DropFrom(&List(1));
    EXPECT_TRUE(stats->CheckPerk("Sniper"));
    EXPECT_TRUE(perks->HasSniperPerk);
    Active(1).DropFrom(&List(1));  // already active: one perk never fills two slots
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"Sniper", "", ""}));

    Active(0).DropFrom(&List(0));  // a full slot takes the new perk; the old one stays learned
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"Camel", "", ""}));
    EXPECT_TRUE(PerkAt(1).isOpen);
    EXPECT_FALSE(perks->HasSniperPerk);
    // The two changes are Sniper going in and Camel replacing it. The swap counts once, although
    // one perk leaves and another enters.
    EXPECT_EQ(changes, 2);

    Active(0).ClearPerk();
    Active(0).ClearPerk();  // empty: nothing more
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(stats->CheckPerk("Camel"));
    EXPECT_TRUE(PerkAt(0).isOpen);
    EXPECT_EQ(changes, 3);
    // The counter is a local object, so it must be taken off the event before the test ends.
    greyfen::GlobalEvents::OnActivePerkChanged.Remove(&counter, &Counter::Count);
}

TEST_F(PerksTest, ClosingTheWindowWritesPerksSlotsAndTheSpentPointsInOneFile) {
    stats->SkillPoints = 9;
    MakeWindow();
    PerkAt(2).StudyPerk();
    Active(1).DropFrom(&List(2));
    // Hiding the window is what saves; the test makes no save call of its own.
    window->SetActive(false);

    const auto stored = Stored();
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->Perks);
    // The size is asserted before the elements are read, because indexing past the end of a vector
    // is undefined.
    ASSERT_EQ(stored->Perks->size(), 3U);
    EXPECT_EQ((*stored->Perks)[2].PerkSlotName, "Educated");
    EXPECT_TRUE((*stored->Perks)[2].IsOpen);
    EXPECT_FALSE((*stored->Perks)[0].IsOpen);
    ASSERT_TRUE(stored->ActivePerks);
    ASSERT_EQ(stored->ActivePerks->size(), 3U);
    // Empty slots are stored as blank records, so the position in the list is the slot's number
    // and Educated stays second.
    EXPECT_EQ((*stored->ActivePerks)[0].PerkSlotName, "");
    EXPECT_FALSE((*stored->ActivePerks)[0].IsOpen);
    EXPECT_EQ((*stored->ActivePerks)[1].PerkSlotName, "Educated");
    EXPECT_TRUE((*stored->ActivePerks)[1].IsOpen);
    // The points went with the perk: a process killed now keeps both or neither.
    EXPECT_EQ(stored->stats.SkillPoints, 6);
}

TEST_F(PerksTest, TheStoredSlotsComeBackAndAnActiveRecordTeachesItsPerk) {
    record->Perks = std::vector<SessionData::PerkData>{{"Camel", true}, {"Sniper", false}, {"Educated", true}};
    // Three slots meet four records. The blank leaves slot 1 empty, Gone matches no card and
    // leaves slot 2 empty, and the fourth record has no slot to go to.
    record->ActivePerks = std::vector<SessionData::PerkData>{
        {"Sniper", true}, {"", false}, {"Gone", true}, {"Educated", true}};  // a removed perk; one too many
    MakeWindow();
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"Sniper", "", ""}));
    EXPECT_TRUE(PerkAt(1).isOpen);  // the active record wins over the list's flag
    EXPECT_TRUE(PerkAt(0).isOpen);
    // Unlike the slots, this list has no entry for an empty place.
    EXPECT_EQ(stats->activePerks, std::vector<std::string>{"Sniper"});

    // Saved and loaded again, the same slots.
    window->SetActive(false);
    window->SetActive(true);
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"Sniper", "", ""}));
    EXPECT_EQ((*record->ActivePerks)[1].PerkSlotName, "");
}

TEST_F(PerksTest, ASlotReadsItsPerkFromTheStoredFlagNotFromTheRecordsPresence) {
    // The stored list holds a record for every perk of the window, the unlearned ones too.
    record->Perks = std::vector<SessionData::PerkData>{{"Camel", false}, {"Sniper", true}};
    MakeWindow(false);
    for (std::size_t i = 0; i < 3; ++i) {
        // Every flag is turned over first. Whatever value the flags start with, a LoadPerk that
        // left them alone would then fail at least one check below.
        PerkAt(i).isOpen = !PerkAt(i).isOpen;
        List(i).LoadPerk();
    }
    EXPECT_FALSE(PerkAt(0).isOpen);  // stored, but not learned
    EXPECT_TRUE(PerkAt(1).isOpen);
    EXPECT_FALSE(PerkAt(2).isOpen);  // not stored
}

TEST_F(PerksTest, WithoutAStoredListEveryPerkIsUnlearned) {
    MakeWindow(false);
    // Set by hand so that LoadPerks has something to clear.
    PerkAt(0).isOpen = true;
    tab->LoadPerks();
    EXPECT_FALSE(PerkAt(0).isOpen);
}

TEST_F(PerksTest, TheLoaderMakesTheActivePerksWorkWhileTheWindowHasNeverBeenShown) {
    record->Perks = std::vector<SessionData::PerkData>{{"Camel", true}};
    // Camel is in the third record, the one for the slot inside the covered first group.
    record->ActivePerks = std::vector<SessionData::PerkData>{{"", false}, {"", false}, {"Camel", true}};
    MakeWindow(false);
    auto& loaderObject = scene_->CreateObject("Loader");
    // The loader stays inactive until perkTab is set, so it has its tab by the time it wakes.
    loaderObject.SetActive(false);
    loaderObject.AddComponent<greyfen::PerkLoader>().perkTab = tab;
    loaderObject.SetActive(true);
    // The slot of the first high group answers while the group is covered.
    EXPECT_TRUE(stats->CheckPerk("Camel"));
    // The window is still hidden, so the perk was made active by the loader and not by showing the
    // tab.
    EXPECT_FALSE(window->ActiveInHierarchy());
}

TEST_F(PerksTest, HighGroupsOpenByLevelOrByTheirStoredStateAndNeverClose) {
    struct Case {
        int level;
        std::string stored1;
        std::vector<bool> open;
    } cases[] = {
        {29, "", {false, false, false}}, {30, "", {true, false, false}},    {50, "", {true, true, false}},
        {70, "", {true, true, true}},    {1, "Open", {false, true, false}},
    };
    for (const Case& c : cases) {
        // Written for every case, so none reads the value left by the one before.
        settings.SetString("prematureSlot1Tester", c.stored1.empty() ? "Closed" : c.stored1);
        stats->characterLevel = c.level;
        MakeWindow();
        for (std::size_t g = 0; g < 3; ++g) {
            EXPECT_EQ(tab->highLevelSlots[g]->ActiveSelf(), c.open[g]) << c.level << " group " << g;
            EXPECT_EQ(tab->blockPanels[g]->ActiveSelf(), !c.open[g]) << c.level << " group " << g;
        }
        // The old window is destroyed and a frame passes before the next one is built, so two tabs
        // do not work side by side.
        window->Destroy();
        Frame();
    }
    // A group once open stays open when the level falls below it.
    stats->characterLevel = 30;
    MakeWindow();
    stats->characterLevel = 1;
    tab->CheckRequired();
    EXPECT_TRUE(tab->highLevelSlots[0]->ActiveSelf());
    // Still Open from the last case of the table: level 30 does not reach this group's 50, and
    // neither showing the window nor the check at level 1 has set it back.
    EXPECT_EQ(settings.GetString("prematureSlot1Tester"), "Open");
}

TEST_F(PerksTest, CamelCarriesMoreWhileActiveAndSurvivorFollowsTheLevel) {
    perks->CamelModifier.statType = greyfen::StatType::Weight;
    perks->CamelModifier.modifier->BaseValue = 20;
    // Both limits are read before any perk is active, so the expectations below hold whatever the
    // starting stats are.
    const float limit = stats->weight->maxValue.Value();
    const float health = stats->Health()->maxValue().Value();
    stats->characterLevel = 7;

    ActivatePerks({"Camel", "Survivor"});
    EXPECT_FLOAT_EQ(stats->weight->maxValue.Value(), limit + 20);
    EXPECT_FLOAT_EQ(stats->additionalHealth->CurrentValue, 7);
    EXPECT_FLOAT_EQ(stats->Health()->maxValue().Value(), health + 7);
    // Camel stays active across this call, so adding its modifier again would give limit + 40.
    // Survivor is missing from the new set, and its 7 health, one per level, goes away.
    ActivatePerks({"Camel"});  // no second modifier
    EXPECT_FLOAT_EQ(stats->weight->maxValue.Value(), limit + 20);
    EXPECT_FLOAT_EQ(stats->additionalHealth->CurrentValue, 0);
    EXPECT_FLOAT_EQ(stats->Health()->maxValue().Value(), health);

    ActivatePerks({});
    EXPECT_FLOAT_EQ(stats->weight->maxValue.Value(), limit);
    EXPECT_FALSE(perks->isAlreadyModified);
}

TEST_F(PerksTest, ResetAllEmptiesTheSlotsAndUnlearnsWithoutRefundOrSave) {
    stats->SkillPoints = 20;
    MakeWindow();
    PerkAt(0).StudyPerk();
    PerkAt(2).StudyPerk();
    // Camel's 5 and Educated's 3. The 20 points fell to 12, and the reset leaves them at 12.
    EXPECT_EQ(tab->CalculatePoints(), 8);
    Active(0).DropFrom(&List(0));
    tab->ResetALLPerks();
    EXPECT_EQ(ActiveKeys(), (std::vector<std::string>{"", "", ""}));
    EXPECT_FALSE(PerkAt(0).isOpen);
    EXPECT_EQ(stats->SkillPoints, 12);
    EXPECT_EQ(tab->CalculatePoints(), 0);
    // The window was never hidden in this test, and the reset itself writes nothing to the record.
    EXPECT_FALSE(record->Perks);
}

}  // namespace
