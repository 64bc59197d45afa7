/*
 * Checks the texts that NPC labels write and the name keys behind them. A label test builds its
 * object hidden, fills in the fields and only then shows it and runs a frame. The names are tested
 * in three steps: the keys for given numbers, the range of the numbers drawn, and an English text
 * for each human name in that range. Except in that last step no text table is set up, so keys
 * come back as they are and can be matched by their beginnings.
 */
#include "engine/assets/asset_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/localization.h"
#include "engine/services/random.h"
#include "engine/ui/ui_text.h"
#include "npc/name_getter.h"
#include "npc/npc.h"
#include "support/engine_fixture.h"
#include "ui/labels/level_text.h"
#include "ui/labels/neutral_npc_label.h"
#include "ui/labels/online_info_labe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace greyfen {
namespace {

class NeutralNPCLabelTest : public testing_support::EngineTest {
protected:
    // Returns the label on an inactive object, so that the test can set its fields before Show
    // brings it up. The text pointers are replaced on each call and belong to the latest label.
    NeutralNPCLabel& MakeLabel() {
        auto& object = scene_->CreateObject("Guard");
        object.SetActive(false);
        name_ = &object.CreateChild("Name").AddComponent<engine::UiText>();
        faction_ = &object.CreateChild("Faction").AddComponent<engine::UiText>();
        level_ = &object.CreateChild("Level").AddComponent<engine::UiText>();
        auto& label = object.AddComponent<NeutralNPCLabel>();
        label.npcName = name_;
        label.npcFaction = faction_;
        label.npcLevel = level_;
        return label;
    }
    void Show(NeutralNPCLabel& label) {
        label.Owner().SetActive(true);
        Frame();
    }

    engine::UiText* name_ = nullptr;
    engine::UiText* faction_ = nullptr;
    engine::UiText* level_ = nullptr;
};

TEST_F(NeutralNPCLabelTest, AFixedNameAndLevelWithTheFactionInBrackets) {
    auto& label = MakeLabel();
    label.setNameKey = "Creatures.CampGuard";
    label.setLevel = 24;
    label.factionString = "Military";
    Show(label);
    EXPECT_EQ(name_->Text(), "Creatures.CampGuard");  // no text table here: the key is shown
    // The faction goes through the texts as well: Military becomes the key Fractions.Military, and
    // the brackets are put around what comes back.
    EXPECT_EQ(faction_->Text(), "[Fractions.Military]");
    EXPECT_EQ(label.lvl, 24);
    EXPECT_EQ(level_->Text(), NpcLevelText(24));
    EXPECT_NE(level_->Text(), PlayerLevelText(24));  // Common by the NPC rule, Rare by the player's
}

TEST_F(NeutralNPCLabelTest, ANeutralShowsNoBracketsAndARandomNameAndLevelOfItsRarity) {
    // The generator is shared by the whole program. A fixed seed makes what is drawn from it
    // repeatable and independent of the tests that ran before.
    engine::Random::Shared().Seed(7);
    auto& label = MakeLabel();
    label.factionString = "Neutrals";
    label.isRandomName = true;
    label.isRandomLevel = true;
    label.rarity = RarityConfig::RarityType::Legend;
    Show(label);
    EXPECT_EQ(faction_->Text(), "");
    EXPECT_TRUE(name_->Text().starts_with("HumanNames.Surname.")) << name_->Text();
    // The level is drawn from a half-open range: 75 can occur and 199 is the highest accepted.
    EXPECT_GE(label.lvl, 75);
    EXPECT_LT(label.lvl, 200);
    EXPECT_EQ(level_->Text(), NpcLevelText(label.lvl));
}

// The two numbers differ so that a swap would show. A name of one part uses the first and ignores
// the second, Mutants uses neither, and an empty faction gets a plain surname, as Neutrals does.
TEST(NameGetterTest, EachFactionComposesItsNameFromItsOwnKeys) {
    struct Case {
        std::string faction;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        {"Neutrals", {"HumanNames.Surname.3"}},
        {"Military", {"HumanNames.Military.Name.3", "HumanNames.Military.Surname.4"}},
        {"Duty", {"HumanNames.Military.Name.3", "HumanNames.Military.Surname.4"}},
        {"Bandits", {"HumanNames.Name.3", "HumanNames.Surname.4"}},
        {"Mercenaries", {"HumanNames.Mercenaries.Name.3"}},
        {"Organization", {"HumanNames.Monolith.Name.3"}},
        {"Scientists", {"HumanNames.Scientists.Name.3"}},
        {"Mutants", {"Creatures.ZombieArmed"}},
        {"Freedom", {"HumanNames.Surname.3"}},
        {"", {"HumanNames.Surname.3"}},
    };
    for (const Case& c : cases) EXPECT_EQ(NameGetter::NameKeys(c.faction, 3, 4), c.keys) << c.faction;
}

TEST(NameGetterTest, TheNumbersStayWithinEachFactionsListsAndTwoPartsAreJoinedByOneBlank) {
    engine::Random::Shared().Seed(11);
    for (int i = 0; i < 200; ++i) {
        const std::string scientist = NameGetter::GetNpcName("Scientists");
        // Cuts off the fixed beginning and reads the rest as a number:
        // HumanNames.Scientists.Name.7 gives 7. This works only because the key is not translated
        // here; std::stoi throws if no digits follow.
        const int n = std::stoi(scientist.substr(std::string("HumanNames.Scientists.Name.").size()));
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 18);
        const std::string bandit = NameGetter::GetNpcName("Bandits");
        EXPECT_TRUE(bandit.starts_with("HumanNames.Name.")) << bandit;
        // The blank in front is part of the search: a two-part name reads like "HumanNames.Name.3
        // HumanNames.Surname.4".
        EXPECT_NE(bandit.find(" HumanNames.Surname."), std::string::npos) << bandit;
    }
    // A null fraction is allowed and gives a surname. Searching backwards from position 0 can
    // match only at the start, so a result of 0 means that the name begins with this key.
    EXPECT_EQ(NameGetter::GetNpcName(std::shared_ptr<const Fraction>()).rfind("HumanNames.Surname.", 0), 0u);
}

TEST(NameGetterTest, EveryHumanNameThatAFactionCanDrawHasAnEnglishText) {
    const engine::AssetStore assets(GREYFEN_CONTENT_DIR);
    const engine::Localization texts(assets);
    struct Form {
        // The limits are inclusive and have to follow the ranges that NameGetter draws from.
        // Bandits with 38 and 38 means 39 x 39 = 1521 pairs; a second limit of 0 runs the inner
        // loop once, for names of one part. Mutants is left out, as its key is a creature's and
        // not a human name.
        const char* faction;
        int first, second;  ///< the last numbers of the two parts drawn
    } forms[] = {{"Neutrals", 38, 0},     {"Military", 18, 18}, {"Bandits", 38, 38},   {"Mercenaries", 38, 0},
                 {"Organization", 18, 0}, {"Duty", 18, 18},     {"Scientists", 18, 0}, {"Freedom", 38, 0}};
    for (const Form& form : forms)
        for (int n = 0; n <= form.first; ++n)
            for (int m = 0; m <= form.second; ++m)
                for (const std::string& key : NameGetter::NameKeys(form.faction, n, m))
                    EXPECT_TRUE(texts.HasKey(key)) << form.faction << ": " << key;
}

TEST_F(NeutralNPCLabelTest, OfflineTheRemoteNpcLabelWritesNothing) {
    auto& object = scene_->CreateObject("Snork");
    auto& npc = object.AddComponent<NPC>();
    auto& level = object.CreateChild("Level").AddComponent<engine::UiText>();
    auto& name = object.CreateChild("Name").AddComponent<engine::UiText>();
    auto& label = object.AddComponent<OnlineInfoLabe>();
    label.npc = &npc;
    label.textLvl = &level;
    label.textName = &name;
    // Gives the level a text that the label would overwrite if it wrote anything; the name starts
    // out empty and has to stay so.
    level.SetText("authored");
    Frame();
    EXPECT_EQ(level.Text(), "authored");
    EXPECT_EQ(name.Text(), "");
    EXPECT_TRUE(npc.IsMine());
    EXPECT_EQ(npc.LevelNumber(), 0);  // no stat block
}

}  // namespace
}  // namespace greyfen
