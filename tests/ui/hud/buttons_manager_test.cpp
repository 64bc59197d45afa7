/*
 * Checks how the HUD's interaction buttons follow the current target: which are shown, which icon
 * they carry and whom a click reaches. Targets are handed to the manager directly or through a
 * character's observer, and clicks are then traced by counters on the target, on the tool event
 * and on the global button event. The manager rebinds its buttons at each accepted change, so
 * several tests click before and after one. Two of the events are static and outlive a test.
 */
#include "ui/hud/buttons_manager.h"

#include "core/events/global_events.h"
#include "engine/animation/animator.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "player/targets/interaction_observe.h"
#include "support/engine_fixture.h"
#include "ui/hud/icon_button.h"
#include "world/targets/i_interactable.h"
#include "world/targets/interaction_type.h"

#include <gtest/gtest.h>

#include <memory>

namespace greyfen {
namespace {

/// A usable thing that counts what the buttons ask of it.
class Usable final : public engine::Component, public IInteractable {
public:
    glm::vec2 GetPosition() const override { return Owner().Position(); }
    engine::SceneObject& TargetObject() const override { return Owner(); }
    bool IsTargeted() const override { return true; }
    void SetIsTargeted(bool) override {}
    int Priority() const override { return 1; }
    // Keeps the sender, so that a test can tell which character the manager acted for.
    void Use(Character* sender) override {
        ++uses;
        usedBy = sender;
    }
    bool NotInterractable() const override { return notInteractable; }
    void SetNotInterractable(bool value) override { notInteractable = value; }
    std::shared_ptr<const engine::Sprite> InteractIcon() const override { return icon; }
    ::greyfen::InteractionType InteractionType() const override { return type; }
    void SetInteractionType(::greyfen::InteractionType value) override { type = value; }
    void SecondAction() override { ++seconds; }

    int uses = 0, seconds = 0;
    Character* usedBy = nullptr;
    bool notInteractable = false;
    ::greyfen::InteractionType type = InteractionType::regular;
    // A sprite of its own for each target; the tests compare pointers, so an icon from elsewhere
    // cannot pass for it.
    std::shared_ptr<const engine::Sprite> icon = std::make_shared<engine::Sprite>();
};

// A listener that can be named again: the events take an object and a member function, and the
// same pair removes it.
struct Counter {
    int count = 0;
    void Heard() { ++count; }
};

class ButtonsManagerTest : public testing_support::EngineTest {
protected:
    ButtonsManagerTest() {
        auto& hud = scene_->CreateObject("HUD");
        // The HUD stays inactive until the manager's buttons and icons are set, so that whatever
        // the manager does on becoming active finds them in place.
        hud.SetActive(false);
        manager_ = &hud.AddComponent<ButtonsManager>();
        manager_->interactionButton = MakeIconButton(hud, "Use");
        manager_->secondInteractionButton = MakeIconButton(hud, "Second");
        manager_->runButton = hud.CreateChild("Run").AddComponent<engine::Button>();
        manager_->defaultInteractionSprite = defaultIcon_;
        manager_->adjustmentIcon = adjustIcon_;
        hud.SetActive(true);
        manager_->OnUseActiveEvent.Add(&tool_, &Counter::Heard);
        GlobalEvents::OnInteractionButtonDown.Add(&pressed_, &Counter::Heard);
    }
    ~ButtonsManagerTest() override {
        // The event is static and would keep pointing at a counter that dies with this fixture.
        // The tool event belongs to the manager, so it needs no such removal.
        GlobalEvents::OnInteractionButtonDown.Remove(&pressed_, &Counter::Heard);
        // The local character is static too; cleared here, it does not name a character from a
        // scene that is gone.
        PlayerFactory::SetLocalCharacter(nullptr);
    }

    // The button sits on the same object as the IconButton and the icon on a child, so switching
    // that one object off hides both.
    IconButton& MakeIconButton(engine::SceneObject& parent, const std::string& name) {
        auto& object = parent.CreateChild(name);
        auto& iconButton = object.AddComponent<IconButton>();
        iconButton.button = object.AddComponent<engine::Button>();
        iconButton.icon = object.CreateChild("Icon").AddComponent<engine::UiImage>();
        return iconButton;
    }

    Usable& Target(InteractionType type = InteractionType::regular) {
        auto& usable = scene_->CreateObject("Box").AddComponent<Usable>();
        usable.type = type;
        return usable;
    }

    // Reads the object's own flag, not its parents', so it reports what the manager set on that
    // button.
    bool Shown(engine::Component* component) const { return component->Owner().ActiveSelf(); }
    IconButton& Main() const { return *manager_->interactionButton; }
    IconButton& Second() const { return *manager_->secondInteractionButton; }

    ButtonsManager* manager_ = nullptr;
    std::shared_ptr<const engine::Sprite> defaultIcon_ = std::make_shared<engine::Sprite>();
    std::shared_ptr<const engine::Sprite> adjustIcon_ = std::make_shared<engine::Sprite>();
    Counter tool_, pressed_;
};

TEST_F(ButtonsManagerTest, WithoutATargetTheMainButtonUsesTheToolInHand) {
    manager_->InteractionStateUpdate(nullptr);
    EXPECT_FALSE(Shown(&Main()));
    EXPECT_FALSE(Shown(&Second()));
    EXPECT_TRUE(Shown(manager_->runButton.Get()));
    EXPECT_EQ(Main().icon->GetSprite(), defaultIcon_);
    // The main button is hidden here and Click() still reaches the tool. The clicks in these tests
    // check the binding, apart from whether a player could see the button.
    Main().button->Click();
    EXPECT_EQ(tool_.count, 1);
    // Using the tool does not raise the global button event; using a target does.
    EXPECT_EQ(pressed_.count, 0);
}

TEST_F(ButtonsManagerTest, AnAdjustableTargetOffersBothButtons) {
    Usable& usable = Target(InteractionType::adjustment);
    manager_->InteractionStateUpdate(&usable);
    EXPECT_TRUE(Shown(&Main()));
    EXPECT_TRUE(Shown(&Second()));
    EXPECT_FALSE(Shown(manager_->runButton.Get()));
    EXPECT_EQ(Main().icon->GetSprite(), usable.icon);
    EXPECT_EQ(Second().icon->GetSprite(), adjustIcon_);
    Main().button->Click();
    EXPECT_EQ(usable.uses, 1);
    EXPECT_EQ(pressed_.count, 1);  // after the use
    EXPECT_EQ(tool_.count, 0);
    Second().button->Click();
    EXPECT_EQ(usable.seconds, 1);

    // Losing the target gives the tool back and shows the run button.
    manager_->InteractionStateUpdate(nullptr);
    Main().button->Click();
    // Still 1 from the earlier click: the target's binding was replaced by the tool's, not kept
    // beside it.
    EXPECT_EQ(usable.uses, 1);
    EXPECT_EQ(tool_.count, 1);
    EXPECT_FALSE(Shown(&Second()));
    EXPECT_TRUE(Shown(manager_->runButton.Get()));
}

TEST_F(ButtonsManagerTest, ATargetThatCannotBeUsedHidesOnlyTheRunButton) {
    // An adjustable target comes first so that both buttons are showing. The locked one is a
    // regular target, yet the second button stays, which shows that a locked target leaves these
    // two as they were and hides the run button alone.
    manager_->InteractionStateUpdate(&Target(InteractionType::adjustment));
    Usable& locked = Target();
    locked.notInteractable = true;
    manager_->InteractionStateUpdate(&locked);
    EXPECT_FALSE(Shown(manager_->runButton.Get()));
    EXPECT_TRUE(Shown(&Main()));
    EXPECT_TRUE(Shown(&Second()));
    Main().button->Click();
    // The click reaches the locked target in no way that counts as a use, though the main button
    // is still shown.
    EXPECT_EQ(locked.uses, 0);
}

TEST_F(ButtonsManagerTest, WhileTheCharacterRunsANewTargetChangesNothing) {
    auto& object = scene_->CreateObject("Runner");
    auto& character = object.AddComponent<Character>();
    character.animator = object.AddComponent<engine::Animator>();
    // The manager learns that the character runs from this animator flag, so the animator and the
    // flag are set before the target arrives.
    character.animator->SetBool("IsRunning", true);
    manager_->SetCharacter(&character);

    manager_->InteractionStateUpdate(&Target());
    EXPECT_FALSE(Shown(&Main()));
    EXPECT_TRUE(Shown(manager_->runButton.Get()));
    Main().button->Click();
    EXPECT_EQ(tool_.count, 1);  // still the tool in hand

    character.animator->SetBool("IsRunning", false);
    // Once the run has ended, a new update is sent; the target refused during the run is not
    // relied on to come back by itself.
    Usable& box = Target();
    manager_->InteractionStateUpdate(&box);
    EXPECT_TRUE(Shown(&Main()));
    EXPECT_FALSE(Shown(manager_->runButton.Get()));
}

TEST_F(ButtonsManagerTest, EverySpawnOfTheLocalCharacterRebindsTheButtons) {
    auto spawn = [&](const std::string& name) -> Character& {
        auto& object = scene_->CreateObject(name);
        auto& character = object.AddComponent<Character>();
        // The observer has to be in place before the spawn is announced, because the manager
        // listens to it for the character's targets.
        character.interactionObserve = object.CreateChild("Interaction").AddComponent<InteractionObserve>();
        PlayerFactory::OnCharacterSpawned.Raise(&character);
        return character;
    };
    Character& first = spawn("First");
    Character& second = spawn("Second");
    EXPECT_EQ(manager_->GetCharacter(), &second);

    Usable& usable = Target();
    // Raised by hand on the first character's observer. The button staying hidden shows that the
    // second spawn ended the first subscription and did not just add another.
    first.interactionObserve->OnCurrentTargetChanged.Raise(&usable);  // the removed character's observer
    EXPECT_FALSE(Shown(&Main()));
    second.interactionObserve->OnCurrentTargetChanged.Raise(&usable);
    ASSERT_TRUE(Shown(&Main()));
    Main().button->Click();
    // The sender has to be the newest character, not the one bound before it.
    EXPECT_EQ(usable.usedBy, &second);
}

}  // namespace
}  // namespace greyfen
