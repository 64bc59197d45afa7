/*
 * Checks how factions regard each other, first on objects built in memory and then on faction
 * files written to a temporary content folder. The file tests cover loading, the content check
 * that reports faults as a ContentError, and the filling of an empty relation list through
 * LoadResources. That last part keeps static state, so the fixture resets it after each test. A
 * relation below zero means hostility, and it counts only for the faction that holds it.
 */
#include "quests/fractions/fraction.h"

#include "core/saves/load_resources.h"
#include "engine/assets/content_folder.h"
#include "engine/assets/data_asset.h"
#include "engine/services/log.h"
#include "quests/fractions/fraction_content_check.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace greyfen {
namespace {

// Makes a faction without any file. An empty relation list is a special case: the first look-up on
// such a faction tries to fill it from the loaded factions.
std::shared_ptr<Fraction> Faction(std::string name, std::vector<FractionRelations> relations) {
    auto fraction = std::make_shared<Fraction>();
    fraction->fractionName = std::move(name);
    fraction->relations = std::move(relations);
    return fraction;
}

TEST(FractionTest, HostilityIsTheAskingFactionsRelationTowardsTheOtherAndNeedNotBeMutual) {
    // A holds -10 towards B while B holds 5 towards A, so the same pair gives a different answer
    // depending on who is asked.
    const auto a = Faction("A", {{"B", -10}, {"C", 0}});
    const auto b = Faction("B", {{"A", 5}});
    const auto c = Faction("C", {{"A", -1}});
    const auto stranger = Faction("D", {});

    EXPECT_EQ(a->GetRelationPointsForFraction(*b), -10);
    EXPECT_TRUE(a->IsEnemy(*b));
    EXPECT_FALSE(b->IsEnemy(*a));
    EXPECT_FALSE(a->IsEnemy(*c));  // 0 is not hostile
    EXPECT_TRUE(c->IsEnemy(*a));
    EXPECT_EQ(b->GetRelationPointsForFraction(*c), 0);  // nothing names C
    EXPECT_FALSE(b->IsEnemy(*stranger));
}

TEST(FractionTest, EnemiesComeMostHostileFirstAndTheFactionsOwnListKeepsItsOrder) {
    const auto a = Faction("A", {{"B", -10}, {"C", 30}, {"D", -100}, {"E", 0}, {"F", -10}});
    // C at 30 and E at 0 are left out as not hostile. B and F tie at -10 and stay in the order in
    // which A lists them.
    const std::vector<FractionRelations> expected{{"D", -100}, {"B", -10}, {"F", -10}};
    EXPECT_EQ(a->GetEnemyFractionsListByPriority(), expected);
    // B is still first although D leads the sorted result, so the sorting must not touch the
    // faction's own list.
    EXPECT_EQ(a->relations[0].fractionName, "B");
    EXPECT_EQ(a->relations[2].fractionName, "D");
    EXPECT_TRUE(Faction("P", {{"Q", 1}})->GetEnemyFractionsListByPriority().empty());
}

class FractionFilesTest : public testing::Test {
protected:
    void SetUp() override {
        registry.Register<Fraction>("Fraction");
        registry.InstallLoader(store);
    }
    // LoadResources outlives the test and holds a pointer to this fixture's store, so both its
    // loaded data and that pointer are dropped before the members are destroyed.
    void TearDown() override {
        LoadResources::Reset();
        LoadResources::UseAssets(nullptr);
    }

    // Gives the message of the ContentError that the check throws, or an empty string when the
    // file passes. Other exceptions are not caught and fail the test.
    std::string FaultOf(const std::string& path) {
        try {
            CheckFractionFile(path, store);
        } catch (const engine::ContentError& error) {
            return error.what();
        }
        return "";
    }

    // The order of declaration matters: the store is initialised from the folder's root, so the
    // folder has to be constructed first.
    testing_support::ContentFolder folder;
    engine::AssetStore store{folder.Root()};
    engine::DataAssetRegistry registry;
};

TEST_F(FractionFilesTest, AFactionWithoutANameTakesThatOfItsFile) {
    folder.Write("configs/fractions/Reeds.json",
                 R"({"type": "Fraction", "relations": [{"fractionName": "Reeds", "relationValue": 100}]})");
    const auto fraction = engine::LoadData<Fraction>(store, "configs/fractions/Reeds.json");
    EXPECT_EQ(fraction->fractionName, "Reeds");
    ASSERT_EQ(fraction->relations.size(), 1U);
    EXPECT_EQ(fraction->relations[0].relationValue, 100);
}

TEST_F(FractionFilesTest, TheContentCheckWantsEveryFactionNamedOnceByEveryFactionUnderItsOwnFileName) {
    // Both factions need a display text under "Fractions." and their name, or the check would
    // report it missing as it does for C below.
    folder.Write("texts/English/factions.json", R"({"Fractions.A": "Ash", "Fractions.B": "Birch"})");
    folder.Write("configs/fractions/A.json", R"({"type": "Fraction", "fractionName": "A", "relations": [
        {"fractionName": "A", "relationValue": 100}, {"fractionName": "B", "relationValue": -5}]})");
    folder.Write("configs/fractions/B.json", R"({"type": "Fraction", "fractionName": "B", "relations": [
        {"fractionName": "B", "relationValue": 100}, {"fractionName": "A", "relationValue": 5}]})");
    EXPECT_EQ(FaultOf("configs/fractions/A.json"), "");
    EXPECT_EQ(FaultOf("configs/fractions/B.json"), "");

    struct Case {
        const char* file;
        const char* text;
        const char* fault;
    };
    // C names every faction once but has no text, and D states a name other than its file's. E
    // combines three faults in its relations, which the message joins with semicolons: A twice, an
    // unknown Z and no entry for B.
    const Case cases[] = {
        {"C.json", R"({"type": "Fraction", "relations": [{"fractionName": "A", "relationValue": 0},
            {"fractionName": "B", "relationValue": 0}, {"fractionName": "C", "relationValue": 0}]})",
         "no text \"Fractions.C\""},
        {"D.json", R"({"type": "Fraction", "fractionName": "Dee", "relations": []})",
         "fractionName \"Dee\" is not the file's name \"D\""},
        {"E.json", R"({"type": "Fraction", "relations": [{"fractionName": "A", "relationValue": 0},
            {"fractionName": "A", "relationValue": 1}, {"fractionName": "Z", "relationValue": 0}]})",
         "relations: \"A\" is named more than once; relations: no faction \"Z\"; relations: nothing towards \"B\""},
    };
    for (const auto& c : cases) {
        // Each case gets a folder of its own holding A, B and the file under test. In a shared
        // one, C would become another faction that D and E have to name.
        testing_support::ContentFolder own;
        own.Write("texts/English.json", R"({"Fractions.A": "Ash", "Fractions.B": "Birch"})");
        for (const char* name : {"A", "B"})
            own.Write(std::string("configs/fractions/") + name + ".json",
                      std::string(R"({"type": "Fraction", "relations": []})"));
        own.Write(std::string("configs/fractions/") + c.file, c.text);
        engine::AssetStore ownStore(own.Root());
        // The loader is installed per store, so the fixture's registry has to be attached to this
        // new one as well.
        registry.InstallLoader(ownStore);
        std::string fault;
        try {
            CheckFractionFile(std::string("configs/fractions/") + c.file, ownStore);
        } catch (const engine::ContentError& error) {
            fault = error.what();
        }
        // Searches within the message because a file may have further faults: D and E have no
        // display text either.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.file << ": " << fault;
    }
    EXPECT_NE(FaultOf("configs/fractions/Missing.json"), "");
}

TEST_F(FractionFilesTest, AnEmptyRelationListIsFilledFromTheLoadedFactionsAtTheFirstLookUpAndKept) {
    folder.Write("configs/fractions/A.json", R"({"type": "Fraction", "relations": [
        {"fractionName": "B", "relationValue": -5}, {"fractionName": "C", "relationValue": -40}]})");
    folder.Write("configs/fractions/B.json", R"({"type": "Fraction", "relations": []})");
    LoadResources::UseAssets(&store);
    // This A is built in memory with no relations; the file of the same name supplies them once it
    // is asked.
    const auto a = Faction("A", {});
    const auto b = engine::LoadData<Fraction>(store, "configs/fractions/B.json");

    // The question itself triggers the fill: A takes over both entries of A.json, and the -5
    // towards B makes B an enemy.
    EXPECT_TRUE(a->IsEnemy(*b));
    EXPECT_EQ(a->relations.size(), 2U);
    // A faction that the loaded ones have nothing for stays empty and hostile to nobody.
    EXPECT_FALSE(b->IsEnemy(*a));
    EXPECT_TRUE(b->relations.empty());
    EXPECT_TRUE(Faction("Z", {})->GetEnemyFractionsListByPriority().empty());

    const auto c = Faction("C", {});
    // A fresh A is filled in the same way by this other look-up, and C at -40 comes ahead of B at
    // -5.
    EXPECT_EQ(Faction("A", {})->GetEnemyFractionsListByPriority().front().fractionName, "C");
    LoadResources::Reset();
    LoadResources::UseAssets(nullptr);
    // Kept for the run: the filled list no longer needs the loader.
    EXPECT_EQ(a->GetRelationPointsForFraction(*c), -40);
}

TEST_F(FractionFilesTest, WhenNoFactionLoadsTheLoadIsMadeOnceAndTheRelationsStayEmpty) {
    int failures = 0;
    // Counts the error lines of a failed load. The listener refers to the local counter, so it has
    // to be removed before the test returns.
    const int listener = engine::Log::AddListener([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::error && line.find("Failed load fraction data") != std::string_view::npos)
            ++failures;
    });
    // The folder holds no faction file at this point, so the first look-up finds nothing to load.
    LoadResources::UseAssets(&store);
    const auto a = Faction("A", {});
    const auto b = Faction("B", {});
    for (int lookUp = 0; lookUp < 3; ++lookUp) {
        EXPECT_FALSE(a->IsEnemy(*b));
        EXPECT_TRUE(b->GetEnemyFractionsListByPriority().empty());
    }
    // A faction file that turns up later in the run is not read either: the one load has been made.
    folder.Write("configs/fractions/A.json",
                 R"({"type": "Fraction", "relations": [{"fractionName": "B", "relationValue": -5}]})");
    EXPECT_FALSE(a->IsEnemy(*b));
    engine::Log::RemoveListener(listener);
    // Seven look-ups were made, two in each of three rounds and one after the file was written,
    // yet the failure is logged once: a load without result counts as made until LoadResources is
    // reset.
    EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace greyfen
