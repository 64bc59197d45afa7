/*
 * Checks how faction reputation changes and how it is shown: using a container raises two factions
 * in the player's stats, and a panel writes a faction's name and value into its rows when it
 * becomes active. The fixture supplies one English faction name and an empty session record. Each
 * test then builds its own stats, acts on the component under test and reads back the stats, the
 * record or the widgets. The stats instance and the session record outlive a single test, so the
 * destructor clears both.
 */
#include "core/saves/load_resources.h"
#include "core/saves/session_data.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/scene/scene_object.h"
#include "engine/services/localization.h"
#include "player/stats/player_stats.h"
#include "quests/fractions/faction_relation_panel.h"
#include "quests/fractions/reputation_container.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace greyfen {
namespace {

class ReputationTest : public testing_support::EngineTest {
protected:
    ReputationTest() {
        texts_folder.Write("texts/English.json", R"({"Fractions.Bandits": "Peat Gangs"})");
        texts = std::make_unique<engine::Localization>(texts_store);
        engine_.ProjectContext().Bind(*texts);
        LoadResources::SetCurrentSessionData(std::make_shared<SessionData>());
    }
    ~ReputationTest() override {
        PlayerStats::ResetInstance();
        LoadResources::Reset();
    }

    PlayerStats& MakeStats(std::vector<SessionData::FractionData> entries) {
        auto& stats = scene_->CreateObject("Player").AddComponent<PlayerStats>();
        stats.playerFractionRelations = std::move(entries);
        return stats;
    }

    std::map<std::string, int> Reputations(const PlayerStats& stats) const {
        std::map<std::string, int> found;
        // If a faction were listed twice, only its last value would stay in the map.
        for (const auto& entry : stats.playerFractionRelations) found[entry.FractionName] = entry.FractionReputation;
        return found;
    }

    // The order of these members matters: the store is built from the folder's root, and
    // destruction runs backwards, so the texts go before the store they were made from.
    testing_support::ContentFolder texts_folder;
    engine::AssetStore texts_store{texts_folder.Root()};
    std::unique_ptr<engine::Localization> texts;
};

TEST_F(ReputationTest, EachUseOfTheContainerRaisesOnlyTheTwoFactionsByOneWithoutLimit) {
    auto& stats = MakeStats({{"Organization", 99}, {"Bandits", 4}, {"Scientists", -3}, {"Military", 0}});
    auto& container = scene_->CreateObject("Crate").AddComponent<ReputationContainer>();
    // Three uses take Organization from 99 to 102, past one hundred, and Scientists from -3 to 0.
    // The user passed in is null, so the gain does not depend on who uses the container.
    for (int use = 0; use < 3; ++use) container.Use(nullptr);

    const std::map<std::string, int> expected{
        {"Organization", 102}, {"Bandits", 4}, {"Scientists", 0}, {"Military", 0}};
    EXPECT_EQ(Reputations(stats), expected);
    EXPECT_TRUE(container.IsAlive());
    EXPECT_EQ(container.Priority(), 1);
    container.SetIsTargeted(false);
    EXPECT_TRUE(container.IsTargeted());
}

TEST_F(ReputationTest, WithoutPlayerStatsTheContainerChangesNothing) {
    // A stat block that has gone with its character is not reached either.
    MakeStats({{"Organization", 40}}).Owner().Destroy();
    Frame();
    const auto record = LoadResources::CurrentSessionData();
    // The record names the same two factions on purpose: if the container fell back to it when no
    // stats exist, two uses would leave 7 and 0 here.
    record->Fractions = std::vector<SessionData::FractionData>{{"Organization", 5}, {"Scientists", -2}};
    auto& container = scene_->CreateObject("Crate").AddComponent<ReputationContainer>();
    container.Use(nullptr);
    container.Use(nullptr);

    ASSERT_TRUE(record->Fractions.has_value());
    ASSERT_EQ(record->Fractions->size(), 2U);
    EXPECT_EQ((*record->Fractions)[0].FractionReputation, 5);
    EXPECT_EQ((*record->Fractions)[1].FractionReputation, -2);
}

TEST_F(ReputationTest, ThePanelShowsEachRowsFactionWithItsReputationAndLeavesTheOthers) {
    auto& stats = MakeStats({{"Bandits", 12}, {"Duty", 30}});
    Advance(0.2);  // the stats are built

    auto& panelObject = scene_->CreateObject("Factions");
    // The panel stays inactive until its rows are filled in, because activation is the moment it
    // writes them.
    panelObject.SetActive(false);
    auto& panel = panelObject.AddComponent<FactionRelationPanel>();
    auto row = [&](const std::string& name) {
        auto& object = panelObject.CreateChild(name);
        auto& text = object.AddComponent<engine::UiText>();
        auto& slider = object.AddComponent<engine::Slider>();
        slider.SetRange(-100, 100);
        text.SetText("unchanged");
        panel.factionRelations.push_back({name, &text, &slider});
        return std::pair{&text, &slider};
    };
    const auto [bandits, banditsSlider] = row("Bandits");
    const auto [scientists, scientistsSlider] = row("Scientists");

    panelObject.SetActive(true);
    EXPECT_EQ(bandits->Text(), "Peat Gangs (12)");
    EXPECT_EQ(banditsSlider->Value(), 12);
    EXPECT_EQ(scientists->Text(), "unchanged");  // the player has no entry for it
    EXPECT_EQ(scientistsSlider->Value(), 0);

    // Shown again later, the rows follow the reputation.
    panelObject.SetActive(false);
    // Changing the entry alone is not expected to move the row; the next activation reads it
    // again.
    stats.playerFractionRelations[0].FractionReputation = -7;
    panelObject.SetActive(true);
    EXPECT_EQ(bandits->Text(), "Peat Gangs (-7)");
    EXPECT_EQ(banditsSlider->Value(), -7);
}

}  // namespace
}  // namespace greyfen
