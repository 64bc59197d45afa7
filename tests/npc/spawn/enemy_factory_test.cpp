/*
 * Spawns bots and zone NPCs through the enemy factory and checks their level, rarity, health, name
 * label and patrol points. The zones have a count of 0, so an NPC that turns up under the game
 * root comes from the factory call being tested. Zone spawns are found by comparing that root
 * before and after the call, while the quest form hands its NPC back through a task. Without a
 * room both finish inside the call, so no frames are run.
 */
#include "engine/ui/ui_text.h"
#include "npc/spawn/spawn_fixture.h"
#include "quests/fractions/fraction.h"

#include <gtest/gtest.h>

#include <memory>

namespace greyfen {
namespace {

class EnemyFactoryTest : public testing_support::SpawnFixture<> {
protected:
    EnemyFactoryTest() {
        // The file must be in the content store before the load below. The loaded pointer is kept
        // because a bot's faction is later compared with it by identity.
        content.Write("configs/fractions/Bandits.json", R"({"type": "Fraction", "fractionName": "Bandits"})");
        bandits = content.Load<Fraction>("configs/fractions/Bandits.json");
        Local(10);
    }
    /// An empty zone (it spawns nothing of its own) of a difficulty.
    SpawnZone& BotZone(int difficulty, bool autoLevel = false) {
        return Zone(R"("count": 0, "size": [4, 4], "difficulty": )" + std::to_string(difficulty) +
                    R"(, "IsAutoLeveling": )" + (autoLevel ? "true" : "false"));
    }
    NPC* Bot(SpawnZone& zone) {
        // A new bot is recognised by the list growing, and the last child is taken to be it. Null
        // means that nothing was made.
        const std::size_t before = Made().size();
        factory->SpawnBot("templates/test/bot.json", &zone, bandits);
        return Made().size() > before ? Made().back() : nullptr;
    }
    static float MaxHealth(const NPC& npc) { return npc.stats->Health()->maxValue().Value(); }

    std::shared_ptr<const Fraction> bandits;
};

TEST_F(EnemyFactoryTest, AFactionBotTakesItsBandsLevelRarityAndHealthAndShowsItsFaction) {
    struct Case {
        int difficulty;
        int lowest, highest;
        RarityConfig::RarityType rarity;
        float extraHealth;
    } cases[] = {
        {1, 1, 19, RarityConfig::RarityType::Common, 100},
        {2, 20, 49, RarityConfig::RarityType::Rare, 200},
        {3, 50, 199, RarityConfig::RarityType::Legend, 600},
        {4, 200, 499, RarityConfig::RarityType::Mythical, 1500},
    };
    for (const Case& c : cases) {
        NPC* bot = Bot(BotZone(c.difficulty));
        ASSERT_NE(bot, nullptr);
        const auto& stats = dynamic_cast<const NPCStats&>(*bot->stats);
        const int level = bot->LevelNumber();
        EXPECT_GE(level, c.lowest) << c.difficulty;
        EXPECT_LE(level, c.highest) << c.difficulty;
        EXPECT_EQ(stats.Rarity, c.rarity) << c.difficulty;
        // Level and band bonus add up: a level 30 bot in band 2 must have 30 + 200 = 230 health.
        EXPECT_FLOAT_EQ(MaxHealth(*bot), level + c.extraHealth) << c.difficulty;
        EXPECT_FLOAT_EQ(stats.Health()->CurrentValue(), level + c.extraHealth) << "starts full";
        EXPECT_EQ(bot->Fraction(), bandits);
        const std::string shown = bot->CreatureNameLabel->Text();
        // Searching backwards from position 0 can match only at the very front, so this is a
        // prefix test.
        EXPECT_EQ(shown.rfind("Fractions.Bandits\n", 0), 0u) << shown;
        EXPECT_GT(shown.size(), std::string("Fractions.Bandits\n").size()) << "and a name";
    }
}

TEST_F(EnemyFactoryTest, ABandOutsideOneToFourKeepsTheTemplatesRarityAndHealth) {
    // The nearest values on either side of the bands. The template says Rare and 333, and both
    // must come through with no level added.
    for (int difficulty : {0, 5}) {
        NPC* bot = Bot(BotZone(difficulty));
        ASSERT_NE(bot, nullptr);
        const auto& stats = dynamic_cast<const NPCStats&>(*bot->stats);
        EXPECT_EQ(stats.Rarity, RarityConfig::RarityType::Rare) << difficulty;
        EXPECT_FLOAT_EQ(MaxHealth(*bot), 333) << difficulty;
    }
}

TEST_F(EnemyFactoryTest, AutoLevellingSetsTheZonesBandFromThePlayersLevel) {
    struct Case {
        int playerLevel;
        int difficulty;
    } cases[] = {{24, 1}, {25, 2}, {75, 3}, {300, 3}};
    for (const Case& c : cases) {
        Local(c.playerLevel);
        // The zone starts in band 4, which no case expects, so a factory that left the band alone
        // would fail every row.
        SpawnZone& zone = BotZone(4, true);
        Bot(zone);
        EXPECT_EQ(zone.difficulty, c.difficulty) << "player level " << c.playerLevel;
    }
}

TEST_F(EnemyFactoryTest, TheQuestFormDrawsOneToEighteenAndPatrolsItsSpawnPoint) {
    for (int i = 0; i < 20; ++i) {
        auto task = factory->SpawnBot("templates/test/bot.json", {12, -7}, -1);
        NPC* npc = nullptr;
        // The lambda captures nothing and takes the task and the result as parameters: those live
        // in the coroutine's frame, while captures would die with the temporary lambda.
        engine::Scheduler::Current()->Start(
            [](engine::Task<NPC*> made, NPC*& out) -> engine::Task<> { out = co_await std::move(made); }(
                                                       std::move(task), npc),
            {}, false, "quest");
        ASSERT_NE(npc, nullptr);
        EXPECT_GE(npc->LevelNumber(), 1);
        EXPECT_LE(npc->LevelNumber(), 18);
        EXPECT_EQ(npc->GetPosition(), glm::vec2(12, -7));
        const auto& points = npc->Owner().GetComponent<testing_support::PatrolProbe>()->PatrolPoints;
        EXPECT_EQ(points, std::vector<glm::vec2>(5, glm::vec2(12, -7)));
        EXPECT_EQ(npc->spawnZoneConnectedToNPC.Get(), nullptr) << "never respawned";
    }
    EXPECT_EQ(Listed().size(), 20u);
}

TEST_F(EnemyFactoryTest, WithoutATemplateOrZoneNothingIsMadeAndTheFaultIsNamed) {
    SpawnZone& zone = BotZone(1);
    factory->Spawn("", &zone);
    factory->Spawn("templates/test/creature.json", nullptr);
    EXPECT_TRUE(Made().empty());
    const auto errors = TakeErrors();
    // One error per call, in call order. The size is asserted first because the checks below index
    // into the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("npcToSpawn is null!"), std::string::npos);
    EXPECT_NE(errors[1].find("spawnZone is null!"), std::string::npos);
}

}  // namespace
}  // namespace greyfen
