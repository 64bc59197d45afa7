/*
 * Checks that HUD bars bound to a stat block follow its needs, health and experience, and that a
 * progress percentage is rounded half to even. The fixture stores a session record, builds a
 * PlayerStats from it and binds bars through SubToRequirement; the tests then change stats and
 * read back text and fill. A redraw can come from a stat's change event, a character spawn, a
 * reload of the stored values or the bar being shown again, and the tests keep these paths apart.
 * Saves, session and player singletons are static state, so the fixture sets them up first and
 * clears them after each test.
 */
#include "core/saves/load_resources.h"
#include "core/saves/save_load.h"
#include "core/saves/session_data.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/storage/data_folder.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "model/stats/formula_stat.h"
#include "model/stats/requirement.h"
#include "model/stats/stat_modifier.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/stats/exp_boosters.h"
#include "player/stats/player_stats.h"
#include "support/engine_fixture.h"
#include "support/save_folder.h"
#include "ui/hud/progression_bar.h"
#include "ui/hud/require_bar.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace greyfen {
namespace {

using testing_support::SaveFolder;

/// A stat block built from a stored character, and bars made on a HUD object.
class HudBarsTest : public SaveFolder, public testing_support::EngineTest {
protected:
    // The record has to be current before the stats object is switched on, because the stat block
    // takes its starting values from it. The stored health of 80 is what a health bar later shows
    // as 80/100.
    HudBarsTest() {
        SaveLoad::Use(&folder, "20261229");
        engine_.ProjectContext().Bind(settings);
        auto record = std::make_shared<SessionData>();
        record->CharacterName = "Tester";
        record->level = 1;
        record->stats.vitality = 5;
        record->stats.strength = 5;
        record->stats.CurrentHealth = 80;
        LoadResources::SetCurrentSessionData(record);
        auto& object = scene_->CreateObject("Stats");
        // The component is added while the object is inactive, so it does not start until
        // SetActive(true); the time advanced afterwards lets it settle before a test reads its
        // needs.
        object.SetActive(false);
        stats_ = &object.AddComponent<PlayerStats>();
        object.SetActive(true);
        Advance(0.2);
    }
    // The stats go first, with a frame run while the session record and save folder are still set,
    // and the statics are cleared after that so the next test inherits nothing. SaveLoad must let
    // go of the folder here, since the base classes are destroyed after this body.
    ~HudBarsTest() override {
        if (stats_) stats_->Owner().Destroy();
        Frame();
        PlayerFactory::SetLocalCharacter(nullptr);
        PlayerStats::ResetInstance();
        ExpBoosters::ResetInstance();
        LoadResources::Reset();
        SaveLoad::Use(nullptr, "");
    }

    struct Bar {
        RequireBar* bar;
        engine::UiText* text;
        engine::UiImage* fill;
    };

    // Fills in the bar's fields while its object is inactive, so they are set when it first wakes,
    // and then binds it to the stats. With isExp set the type has no effect: the experience tests
    // pass Health and still read experience. Given a parent, the bar is hidden and shown along
    // with it.
    Bar MakeBar(bool isExp, RequireType type, engine::SceneObject* parent = nullptr) {
        auto& object = parent ? parent->CreateChild("Bar") : scene_->CreateObject("Bar");
        object.SetActive(false);
        auto& text = object.CreateChild("Text").AddComponent<engine::UiText>();
        auto& fill = object.CreateChild("Fill").AddComponent<engine::UiImage>();
        auto& bar = object.AddComponent<RequireBar>();
        bar.isExp = isExp;
        bar.type = type;
        bar.text = text;
        bar.barFillZone = fill;
        object.SetActive(true);
        bar.SubToRequirement(stats_);
        return {&bar, &text, &fill};
    }

    PlayerStats* stats_ = nullptr;
};

TEST_F(HudBarsTest, NeedBarsShowWholeValuesAndTheShareInTheNeedsColour) {
    // The text cuts the fraction off, so 37.9 reads 37 and not 38, while the fill keeps it: 37.9 /
    // 100 = 0.379.
    stats_->hunger->SetCurrentValue(37.9f);
    const Bar hunger = MakeBar(false, RequireType::Hunger);
    ASSERT_EQ(stats_->hunger->maxValue().Value(), 100);
    EXPECT_EQ(hunger.text->Text(), "37/100");
    EXPECT_NEAR(hunger.fill->FillAmount(), 0.379, 1e-4);
    EXPECT_EQ(hunger.fill->GetColor(), stats_->hunger->Color);

    // The bar is already bound, so this value has to arrive through the stat's event. Rounding
    // would show 13 here.
    stats_->hunger->SetCurrentValue(12.6f);
    EXPECT_EQ(hunger.text->Text(), "12/100");

    const Bar health = MakeBar(false, RequireType::Health);
    EXPECT_EQ(health.text->Text(), "80/100");
}

TEST_F(HudBarsTest, NeedsLoadedWithoutAChangeEventShowOnTheNextSpawnAndShowing) {
    const Bar hunger = MakeBar(false, RequireType::Hunger);
    // The text is remembered rather than written out, because the fixture's record sets no hunger
    // of its own.
    const std::string before = hunger.text->Text();
    stats_->hunger->SetCurrentValueWithoutRestrictions(61.5f);  // as the stats reload a stored character
    ASSERT_EQ(hunger.text->Text(), before);                     // no event: the bar has not heard of it
    auto& character = scene_->CreateObject("Character").AddComponent<Character>();
    PlayerFactory::OnCharacterSpawned.Raise(&character);
    EXPECT_EQ(hunger.text->Text(), "61/100");
    EXPECT_FLOAT_EQ(hunger.fill->FillAmount(), 0.615f);

    // Again no event, and this time no spawn either, so 20 can only show if the bar redraws on
    // being switched on.
    stats_->hunger->SetCurrentValueWithoutRestrictions(20);
    hunger.bar->Owner().SetActive(false);  // hidden with the HUD while a window is open
    hunger.bar->Owner().SetActive(true);
    EXPECT_EQ(hunger.text->Text(), "20/100");
}

TEST_F(HudBarsTest, StoredNeedsLoadedAfterTheSpawnRedrawTheBar) {
    const Bar hunger = MakeBar(false, RequireType::Hunger);
    auto& character = scene_->CreateObject("Character").AddComponent<Character>();
    // Raised before the stored value changes, so the redraw on spawn is already spent and cannot
    // be what shows 42 below.
    PlayerFactory::OnCharacterSpawned.Raise(&character);
    // The equipment loads after the spawn and then sets the stored needs again, without their events.
    LoadResources::CurrentSessionData()->stats.CurrentHunger = 42;
    stats_->UpdateCurrentStatValues();
    EXPECT_EQ(hunger.text->Text(), "42/100");
    EXPECT_FLOAT_EQ(hunger.fill->FillAmount(), 0.42f);
}

TEST_F(HudBarsTest, ABarMadeBeforeTheStatBlockIsBuiltBindsOnTheNextSpawn) {
    // Built by hand because MakeBar would bind while the need exists. The fill is left unset, and
    // the bar still has to draw its text.
    auto& object = scene_->CreateObject("Bar");
    object.SetActive(false);
    auto& text = object.CreateChild("Text").AddComponent<engine::UiText>();
    auto& bar = object.AddComponent<RequireBar>();
    bar.type = RequireType::Thirst;
    bar.text = text;
    object.SetActive(true);
    // The need is moved out only for the binding call and must be back before the spawn, which is
    // when the bar looks for it again.
    auto thirst = std::move(stats_->thirst);  // as before the stat block has built its needs
    bar.SubToRequirement(stats_);
    stats_->thirst = std::move(thirst);
    stats_->thirst->SetCurrentValueWithoutRestrictions(33);
    auto& character = scene_->CreateObject("Character").AddComponent<Character>();
    PlayerFactory::OnCharacterSpawned.Raise(&character);
    EXPECT_EQ(text.Text(), "33/100");
    // The 33 came from the redraw on spawn; this setter raises the event, so 30 shows that the bar
    // is now subscribed as well.
    stats_->thirst->SetCurrentValue(30);
    EXPECT_EQ(text.Text(), "30/100");
}

TEST_F(HudBarsTest, AHealthMaximumOfZeroOrLessEmptiesTheBar) {
    const Bar health = MakeBar(false, RequireType::Health);
    auto& maximum = stats_->Health()->maxValue();
    // A flat -150 on the maximum of 100 gives -50.
    auto radiation = std::make_shared<StatsSystem::StatModifier>(-150, StatsSystem::StatModType::Flat);
    radiation->CurrentValue = -150;
    maximum.AddModifier(radiation);
    // Raised by hand to make the bar redraw with the new maximum. A plain share such as 80 / -50
    // would be negative, so the fill has to be held at 0.
    stats_->Health()->OnMaxValueChanged.Raise(*stats_->Health());
    ASSERT_LE(maximum.Value(), 0);
    EXPECT_EQ(health.fill->FillAmount(), 0);
}

TEST_F(HudBarsTest, TheExperienceBarCountsTowardsTheNextLevel) {
    const Bar exp = MakeBar(true, RequireType::Health);
    EXPECT_EQ(exp.text->Text(), "0/150");
    EXPECT_EQ(exp.fill->FillAmount(), 0);
    // Level 1 asks for 150, so 75 fills half the bar.
    stats_->SetExp(75);
    EXPECT_EQ(exp.text->Text(), "75/150");
    EXPECT_FLOAT_EQ(exp.fill->FillAmount(), 0.5f);
    EXPECT_EQ(RequireBar::ExpNeed(10), 1410);
}

TEST_F(HudBarsTest, TheExperienceBarCatchesUpWhenItIsShownAgain) {
    auto& hud = scene_->CreateObject("HUD");
    // As a child of the HUD, the bar goes inactive with its parent, and the 30 set meanwhile must
    // be picked up on showing.
    const Bar exp = MakeBar(true, RequireType::Health, &hud);
    hud.SetActive(false);  // the inventory hides the HUD
    stats_->SetExp(30);
    hud.SetActive(true);
    EXPECT_EQ(exp.text->Text(), "30/150");
    stats_->SetExp(60);  // and it follows again
    EXPECT_EQ(exp.text->Text(), "60/150");
}

TEST_F(HudBarsTest, ABarOfAnUnknownNeedFailsWhenBound) {
    auto& bar = scene_->CreateObject("Bar").AddComponent<RequireBar>();
    // No need goes with this value, so binding throws at once instead of leaving a bar that never
    // updates.
    bar.type = static_cast<RequireType>(7);
    EXPECT_THROW(bar.SubToRequirement(stats_), std::out_of_range);
}

TEST(ProgressionBarText, RoundsThePercentageHalfToEven) {
    // 0.125 and 0.375 are exact in binary, so 12.5 and 37.5 are true ties. They go to the even
    // neighbours 12 and 38; rounding half up would give 13, and cutting off would give 37.
    const std::pair<float, const char*> cases[] = {
        {0.125f, "12%"}, {0.375f, "38%"}, {1.0f, "100%"}, {0.5f, "50%"}, {0.0f, "0%"}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(ProgressionBar::PercentText(value), shown) << value;
}

}  // namespace
}  // namespace greyfen
