#include "player/effects/my_effect_panel.h"

#include "engine/render/particle_emitter.h"
#include "engine/storage/settings_store.h"
#include "model/stats/requirement.h"
#include "player/feedback/character_effects.h"
#include "player/needs/needs_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace greyfen {
namespace {

class MyEffectPanelTest : public testing_support::NeedsTest {
protected:
    /// Leaves the scene's panel behind: it stores its effects.
    void LeaveScene() {
        panel->Owner().Destroy();
        Frame();
    }
    /// The next scene's panel, which loads them when it starts.
    void EnterScene() {
        panel = &MakePanel("NextEffects");
        Frame();
    }
    void NextScene() {
        LeaveScene();
        EnterScene();
    }
};

TEST_F(MyEffectPanelTest, AnEffectShowsASecondLessAtOnceAndEndsThatMuchLaterWithItsTextEmptied) {
    panel->AddEffectByEffectType(EffectType::Vigour, 60);
    EffectElement& vigour = Element(EffectType::Vigour);
    EXPECT_TRUE(vigour.Owner().ActiveSelf());
    EXPECT_EQ(ShownSeconds(EffectType::Vigour), "59");
    EXPECT_FLOAT_EQ(vigour.ConnectedEffectVisual->CD->FillAmount(), 59.0f / 60);
    ASSERT_EQ(panel->ActiveEffects.size(), 1u);
    EXPECT_EQ(panel->ActiveEffects[0].Get(), &vigour);

    Advance(58.5);
    EXPECT_EQ(ShownSeconds(EffectType::Vigour), "1");
    EXPECT_TRUE(vigour.Owner().ActiveSelf());

    Advance(1);
    EXPECT_EQ(ShownSeconds(EffectType::Vigour), "");
    EXPECT_FALSE(vigour.Owner().ActiveSelf());
    EXPECT_TRUE(panel->ActiveEffects.empty());
    EXPECT_EQ(vigour.CurrentDuration, -1);
    EXPECT_EQ(vigour.Duration, -1);
}

TEST_F(MyEffectPanelTest, AddingARunningEffectAgainRestartsItAndKeepsItOnceInTheList) {
    panel->AddEffectByEffectType(EffectType::Bleed, 10);
    panel->AddEffectByEffectType(EffectType::RegenUp, 30);
    Advance(3.5);
    EXPECT_EQ(ShownSeconds(EffectType::Bleed), "6");

    panel->AddEffectByEffectType(EffectType::Bleed, 20);
    EXPECT_EQ(ShownSeconds(EffectType::Bleed), "19");
    EXPECT_FLOAT_EQ(Element(EffectType::Bleed).Duration, 20);
    ASSERT_EQ(panel->ActiveEffects.size(), 2u);
    EXPECT_EQ(panel->ActiveEffects[0]->EffectType, EffectType::Bleed);
    EXPECT_EQ(panel->ActiveEffects[1]->EffectType, EffectType::RegenUp);
    Advance(1);
    EXPECT_EQ(ShownSeconds(EffectType::Bleed), "18");  // one countdown, not two
}

TEST_F(MyEffectPanelTest, EachEffectChangesWhatItNamesWhileItRunsAndUndoesItWhenItEnds) {
    struct Case {
        EffectType type;
        std::function<float()> read;
        float running;
    };
    const Case cases[] = {
        {EffectType::Vigour, [this] { return boosters->VigourBooster; }, 10},
        {EffectType::Sleepy, [this] { return boosters->SleepyDebuff; }, -10},
        {EffectType::Bleed, [this] { return manager->BleedDamage; }, 5},
    };
    for (const Case& effect : cases) {
        SCOPED_TRACE(static_cast<int>(effect.type));
        EXPECT_EQ(effect.read(), 0);
        panel->AddEffectByEffectType(effect.type, 5);
        EXPECT_EQ(effect.read(), effect.running);
        Advance(4.5);  // shows 4 at once, ends 4 s later
        EXPECT_EQ(effect.read(), 0);
        EXPECT_EQ(panel->Find(effect.type), nullptr);
    }
}

TEST_F(MyEffectPanelTest, LowStaminaMakesTheCharacterSleepyAndEndsVigourAndRecoveringEndsSleepiness) {
    StatsSystem::Requirement& stamina = *stats->stamina;
    panel->AddEffectByEffectType(EffectType::Vigour, 1200);
    stamina.SetCurrentValue(31);
    EXPECT_EQ(panel->Find(EffectType::Sleepy), nullptr);

    stamina.SetCurrentValue(29);
    EXPECT_EQ(ShownSeconds(EffectType::Sleepy), "59");
    EXPECT_EQ(boosters->SleepyDebuff, -10);
    EXPECT_EQ(panel->Find(EffectType::Vigour), nullptr);
    EXPECT_EQ(boosters->VigourBooster, 0);
    EXPECT_EQ(Element(EffectType::Vigour).CurrentDuration, -1);

    Advance(10.5);
    stamina.SetCurrentValue(28);
    EXPECT_EQ(ShownSeconds(EffectType::Sleepy), "59");  // every change below 30 starts it again

    stamina.SetCurrentValue(35);
    EXPECT_NE(panel->Find(EffectType::Sleepy), nullptr);

    stamina.SetCurrentValue(41);
    EXPECT_EQ(panel->Find(EffectType::Sleepy), nullptr);
    EXPECT_EQ(boosters->SleepyDebuff, 0);
    // Ended early, it keeps no time that a later scene would take up again.
    EXPECT_EQ(Element(EffectType::Sleepy).CurrentDuration, -1);
    EXPECT_EQ(Element(EffectType::Sleepy).Duration, -1);
}

TEST_F(MyEffectPanelTest, TheSecondsLeftGoWithTheCharacterIntoTheNextScene) {
    stats->stamina->SetCurrentValue(20);
    stats->stamina->SetCurrentValue(50);                    // sleepiness started and ended early
    panel->AddEffectByEffectType(EffectType::Vigour, 101);  // 100 left
    panel->AddEffectByEffectType(EffectType::RegenUp, 3);
    Advance(2.5);  // 98 left; the faster regeneration has run out

    LeaveScene();
    // On the disk at once: the game may be ending, and it wrote its settings before its scenes went.
    EXPECT_FLOAT_EQ(engine::SettingsStore(folder).GetFloat("TesterVigour"), 98);
    EnterScene();
    EXPECT_FLOAT_EQ(settings.GetFloat("TesterVigour"), 98);
    EXPECT_FLOAT_EQ(settings.GetFloat("TesterRegenUp"), -1);
    EXPECT_FLOAT_EQ(settings.GetFloat("TesterSleepy"), -1);
    ASSERT_EQ(panel->ActiveEffects.size(), 1u);
    EXPECT_EQ(panel->ActiveEffects[0]->EffectType, EffectType::Vigour);
    EXPECT_EQ(ShownSeconds(EffectType::Vigour), "97");  // a fresh countdown of what was left
    EXPECT_FLOAT_EQ(Element(EffectType::Vigour).Duration, 98);
    EXPECT_EQ(boosters->VigourBooster, 10);
}

TEST_F(MyEffectPanelTest, BoostersLeftOverFromTheLastSceneAreClearedBeforeTheEffectsLoad) {
    // As after leaving with vigour and choosing another character in the menu: the boosters outlive scenes.
    LeaveScene();
    boosters->VigourBooster = 10;
    boosters->SleepyDebuff = -10;
    settings.SetFloat("TesterSleepy", 30);
    settings.SetFloat("TesterBleed", 0);  // nothing left: starts nothing
    EnterScene();
    EXPECT_EQ(boosters->VigourBooster, 0);
    EXPECT_EQ(boosters->SleepyDebuff, -10);  // the stored sleepiness switched it on again
    EXPECT_EQ(ShownSeconds(EffectType::Sleepy), "29");
    EXPECT_EQ(panel->Find(EffectType::Bleed), nullptr);
    EXPECT_EQ(manager->BleedDamage, 0);
}

TEST_F(MyEffectPanelTest, ASecondPanelRemovesItselfButOneOfAGameSceneLoadedAnewTakesOver) {
    MakePanel("Again");
    Frame();
    EXPECT_EQ(MyEffectPanel::Instance(), panel);
    EXPECT_EQ(scene_->Find("Again"), nullptr);

    // Loading the game scene again hides the old one, builds the new one and only then removes the old one.
    panel->AddEffectByEffectType(EffectType::Vigour, 101);
    engine_.Scenes().Unload(*scene_);
    scene_ = &engine_.Scenes().CreateScene("Next");
    panel = &MakePanel("Effects");
    auto& player = scene_->CreateObject("Game").CreateChild("Player");
    const auto boosters = player.AddComponent<ExpBoosters>().Id();
    const auto block = player.AddComponent<PlayerStats>().Id();
    Frame();
    Advance(0.2);
    ASSERT_NE(engine::Object::Find(block), nullptr);
    EXPECT_EQ(PlayerStats::Instance()->Id(), block);
    ASSERT_EQ(MyEffectPanel::Instance(), panel);
    ASSERT_NE(engine::Object::Find(boosters), nullptr);
    EXPECT_EQ(ExpBoosters::Instance()->Id(), boosters);
    EXPECT_EQ(ShownSeconds(EffectType::Vigour), "99");
    EXPECT_EQ(ExpBoosters::Instance()->VigourBooster, 10);
}

TEST_F(MyEffectPanelTest, WhileBleedingTheCharacterLosesTenHealthEveryFourSecondsAndShowsItsBlood) {
    Character& bleeding = SpawnCharacter();
    auto& feedback = bleeding.Owner().CreateChild("Feedback");
    auto& blood = feedback.AddComponent<engine::ParticleEmitter>();
    feedback.AddComponent<CharacterEffects>().bleed = blood;
    Advance(4.0);  // just past a bleeding tick of the manager, which ticks every 4 s from its start
    blood.Stop();
    panel->AddEffectByEffectType(EffectType::Bleed, 10);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 100);
    Advance(4.0);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 90);
    EXPECT_TRUE(blood.Playing());
    blood.Stop();
    Advance(4.0);
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 80);
    blood.Stop();
    Advance(8.0);  // the bleeding ended 9 s after it began
    EXPECT_FLOAT_EQ(stats->Health()->CurrentValue(), 80);
    EXPECT_FALSE(blood.Playing());
}

}  // namespace
}  // namespace greyfen
