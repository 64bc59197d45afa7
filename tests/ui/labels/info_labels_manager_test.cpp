/*
 * Lists units in a SceneUnits and checks which of them get a label from the InfoLabelsManager,
 * what it says and what becomes of it when the unit leaves. The fixture writes a label template
 * and a single English text, binds the store and the texts to the project context, and then
 * connects the manager to the units. From there a unit goes in through AddUnit and out through
 * RemoveUnit, and LabelOf gives its label or null. The last test needs no scene and compares the
 * two rules that colour a level.
 */
#include "ui/labels/info_labels_manager.h"

#include "app/game.h"
#include "core/text/localize.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/content_folder.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/services/localization.h"
#include "engine/ui/ui_text.h"
#include "inventory/trade/barman.h"
#include "inventory/trade/traider_npc.h"
#include "model/items/item_rarity_colors.h"
#include "model/stats/attribute.h"
#include "npc/npc.h"
#include "npc/npc_stats.h"
#include "player/stats/base_stats.h"
#include "quests/fractions/fraction.h"
#include "support/engine_fixture.h"
#include "ui/labels/entity_info_label.h"
#include "ui/labels/level_text.h"
#include "ui/labels/named_stats.h"
#include "world/units/entity.h"
#include "world/units/scene_units.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace greyfen {
namespace {

// An Entity that adds nothing, so that a label depends on the stats, the faction and the
// components that a test gives the unit.
class TestUnit final : public Entity {
public:
    static void Describe(engine::Schema<TestUnit>&) {}
};

// The three text references are names of child objects, so a child that is renamed has to be
// renamed in both places.
constexpr const char* kLabel = R"({
  "name": "Label",
  "components": [{"type": "EntityInfoLabel", "nameText": "Name", "levelText": "Level", "factionText": "Faction"}],
  "children": [{"name": "Name", "components": [{"type": "UiText"}]},
               {"name": "Level", "components": [{"type": "UiText"}]},
               {"name": "Faction", "components": [{"type": "UiText"}]}]
})";

class InfoLabelsTest : public testing_support::EngineTest {
protected:
    InfoLabelsTest() {
        RegisterAllComponents();
        content_.Write("templates/label.json", kLabel);
        // Bandits is the one faction with a text here, and the text differs from the key, so a
        // test can tell a translated name from a raw one.
        content_.Write("texts/English.json", R"({"Fractions.Bandits": "Peat Gangs"})");
        assets_ = std::make_unique<engine::AssetStore>(content_.Root());
        texts_ = std::make_unique<engine::Localization>(*assets_);
        engine_.ProjectContext().Bind(*assets_);
        engine_.ProjectContext().Bind(*texts_);
        auto& object = scene_->CreateObject("Units");
        // The object stays inactive until both components are on it and the template path is set,
        // so neither is switched on half set up. Init follows once it is active.
        object.SetActive(false);
        units_ = &object.AddComponent<SceneUnits>();
        manager_ = &object.AddComponent<InfoLabelsManager>();
        manager_->labelTemplate = "templates/label.json";
        object.SetActive(true);
        manager_->Init(units_, scene_->Context());
    }
    // SceneUnits keeps a shared instance that would otherwise carry over from this test's scene
    // into the next one.
    ~InfoLabelsTest() override { SceneUnits::ResetInstance(); }

    // Makes a unit but does not list it: the test adds what else the unit needs and then calls
    // AddUnit. Without a faction name the unit's fraction stays unset.
    TestUnit& Unit(const std::string& name, int level = 5, const char* faction = nullptr) {
        auto& object = scene_->CreateObject(name);
        auto& stats = object.AddComponent<testing_support::NamedStats>();
        stats.name = name;
        stats.SetLevel(std::make_shared<StatsSystem::Attribute>("Level", static_cast<float>(level)));
        auto& unit = object.AddComponent<TestUnit>();
        unit.stats = stats;
        if (faction) {
            auto fraction = std::make_shared<Fraction>();
            fraction->fractionName = faction;
            unit.fraction = fraction;
        }
        return unit;
    }

    static std::string Text(const engine::Ref<engine::UiText>& text) { return text->Text(); }

    testing_support::ContentFolder content_;
    std::unique_ptr<engine::AssetStore> assets_;
    std::unique_ptr<engine::Localization> texts_;
    SceneUnits* units_ = nullptr;
    InfoLabelsManager* manager_ = nullptr;
};

TEST_F(InfoLabelsTest, AnNpcGetsItsNameLevelAndFactionAboveIt) {
    TestUnit& unit = Unit("Fen hound", 4, "Bandits");
    units_->AddUnit(&unit);
    EntityInfoLabel* label = manager_->LabelOf(&unit);
    ASSERT_NE(label, nullptr);
    // The label is a child of its unit, so it moves along with it, and its position is an offset
    // from the unit and not a place in the world.
    EXPECT_EQ(label->Owner().Parent(), &unit.Owner());
    EXPECT_EQ(label->Owner().LocalPosition(), manager_->offset);
    EXPECT_EQ(label->Owner().LocalScale(), glm::vec2(0.6f, 0.6f));
    EXPECT_EQ(Text(label->nameText), "Fen hound");
    EXPECT_EQ(Text(label->levelText), NpcLevelText(4));
    EXPECT_EQ(Text(label->factionText), "Peat Gangs");

    units_->RemoveUnit(&unit);
    EXPECT_EQ(manager_->LabelOf(&unit), nullptr);
    // Removal hides the label's object and does not destroy it, which is why the pointer can still
    // be read here.
    EXPECT_FALSE(label->Owner().ActiveSelf());
    EXPECT_EQ(manager_->LabelCount(), 0u);
}

TEST_F(InfoLabelsTest, AnNpcThatShowsItsOwnNameOrLevelGetsNoSecondLabel) {
    struct Case {
        bool name, level;
    } cases[] = {{true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        auto& object = scene_->CreateObject("Snork");
        auto& block = object.AddComponent<NPCStats>();
        block.Init("Snork");
        auto& npc = object.AddComponent<NPC>();
        if (c.name) npc.CreatureNameLabel = object.CreateChild("Name").AddComponent<engine::UiText>();
        if (c.level) block.levelText = object.CreateChild("Level").AddComponent<engine::UiText>();
        units_->AddUnit(&npc);
        // A label is expected in the third case alone, where the NPC has neither text: !false &&
        // !false. With {true, false} the NPC's own name is enough to rule it out.
        EXPECT_EQ(manager_->LabelOf(&npc) != nullptr, !c.name && !c.level) << c.name << c.level;
        // For the first two cases this also removes a unit that never had a label.
        units_->RemoveUnit(&npc);
    }
}

// Neither name has an entry in the fixture's texts, and the line has to stay empty instead of
// showing a key such as Fractions.NoSuchFaction.
TEST_F(InfoLabelsTest, NeutralsAndFactionsWithoutATextShowNoFaction) {
    for (const char* faction : {"Neutrals", "NoSuchFaction"}) {
        TestUnit& unit = Unit(std::string("Stalker ") + faction, 3, faction);
        units_->AddUnit(&unit);
        EXPECT_EQ(Text(manager_->LabelOf(&unit)->factionText), "") << faction;
    }
}

TEST_F(InfoLabelsTest, ATradersLabelSitsAtItsOwnPlaceWithNoText) {
    // Differs from the (0, 3) expected below in both coordinates, so the trader's place cannot
    // have come from the manager's offset.
    manager_->offset = {1, 5};
    TestUnit& trader = Unit("Trader", 20, "Bandits");
    // Added before the unit is listed, because the label is made during AddUnit. The same order
    // holds for the Barman components and the notice board mark below.
    trader.Owner().AddComponent<TraiderNPC>();
    units_->AddUnit(&trader);
    EntityInfoLabel* label = manager_->LabelOf(&trader);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Owner().LocalPosition(), glm::vec2(0, 3));
    EXPECT_EQ(Text(label->nameText), "");
    EXPECT_EQ(Text(label->levelText), "");
    EXPECT_EQ(Text(label->factionText), "");
}

TEST_F(InfoLabelsTest, TheBartenderAndUnitsListedBeforeTheManagerGetNoLabelAndLeaveQuietly) {
    TestUnit& barman = Unit("Barman");
    barman.Owner().AddComponent<Barman>();
    units_->AddUnit(&barman);
    EXPECT_EQ(manager_->LabelOf(&barman), nullptr);
    units_->RemoveUnit(&barman);

    // The bar's own bartender carries the component on the part of him that is talked to.
    TestUnit& host = Unit("Host");
    // The component is on a child this time, so looking at the unit's own object alone would miss
    // it and give him a label.
    host.Owner().CreateChild("Talk").AddComponent<Barman>();
    units_->AddUnit(&host);
    EXPECT_EQ(manager_->LabelOf(&host), nullptr);
    units_->RemoveUnit(&host);

    TestUnit& early = Unit("Early");
    // The unit was never passed to AddUnit; calling the handler directly plays the departure of
    // one that the manager has not heard of.
    manager_->OnRemoved(&early);  // never labelled
    EXPECT_EQ(manager_->LabelCount(), 0u);
}

// The first unit fills all three texts. The board has a name and level 5 too, so empty texts show
// both that the old ones were cleared and that the board's own were not written.
TEST_F(InfoLabelsTest, AReusedLabelKeepsNothingOfItsPreviousUnit) {
    TestUnit& first = Unit("Zombie", 12, "Bandits");
    units_->AddUnit(&first);
    EntityInfoLabel* label = manager_->LabelOf(&first);
    units_->RemoveUnit(&first);

    TestUnit& board = Unit("Board");
    board.IsNoticeBoard = true;
    units_->AddUnit(&board);
    ASSERT_EQ(manager_->LabelOf(&board), label);  // the same label, from the pool
    EXPECT_EQ(Text(label->nameText), "");
    EXPECT_EQ(Text(label->levelText), "");
    EXPECT_EQ(Text(label->factionText), "");
}

TEST(LevelText, EachRuleColoursTheLevelByItsOwnBands) {
    struct Case {
        int level;
        const char* npc;
        const char* player;
    };
    // The rules part at 24 (Common for an NPC, Rare for a player) and at 200 (Mythical against
    // Legend), and agree at 99 and 499.
    const Case cases[] = {
        {24, "Common", "Rare"}, {99, "Legend", "Legend"}, {200, "Mythical", "Legend"}, {499, "Mythical", "Mythical"}};
    for (const auto& c : cases) {
        // The end of the expected text, such as ">24</color>" for level 24. The word before it is
        // looked up on both sides, so the check does not depend on its translation.
        const std::string level = ">" + std::to_string(c.level) + "</color>";
        EXPECT_EQ(NpcLevelText(c.level),
                  L::Localize("DescWords.Lvl") + " <color=" + ItemRarityColors::GetRarityColorHex(c.npc) + level);
        EXPECT_EQ(PlayerLevelText(c.level),
                  L::Localize("DescWords.Lvl") + " <color=" + ItemRarityColors::GetRarityColorHex(c.player) + level);
    }
}

}  // namespace
}  // namespace greyfen
