#include "quests/dialogue/dialogue_npc.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

namespace greyfen {
namespace {

/// A camera over the origin, a speaker standing there and its dialogue, not following anyone yet.
class DialogueNpcTest : public testing_support::EngineTest {
protected:
    DialogueNpcTest() {
        camera = &scene_->CreateObject("Camera").AddComponent<engine::Camera>();
        camera->SetScreenSize({1920, 1080});
        speaker = &scene_->CreateObject("Speaker");
        auto& root = scene_->CreateObject("Dialogue");
        window = &root.CreateChild("Window").AddComponent<engine::UiRect>();
        dialogue = &root.AddComponent<DialogueNpc>();
        dialogue->window = window;
        Frame();
    }

    ~DialogueNpcTest() override { PlayerFactory::SetLocalCharacter(nullptr); }

    /// An overhead label over a unit (the speaker by default) as the units carry theirs: 96 canvas units high at
    /// 56 a world unit.
    engine::SceneObject& Label(float height, float scale, engine::SceneObject* unit = nullptr) {
        auto& label = (unit ? unit : speaker)->CreateChild("Label");
        label.SetLocalPosition({0, height});
        label.SetLocalScale({scale, scale});
        auto& canvas = label.AddComponent<engine::Canvas>();
        canvas.SetSpace(engine::CanvasSpace::world);
        canvas.SetSize({420, 96});
        canvas.SetPixelsPerUnit(56);
        return label;
    }
    /// The dialogue on a screen-wide canvas, its window 620 x 300 standing on its foot, as the game shows it.
    engine::SceneObject& OnTheScreen() {
        auto& input = engine_.AddSystem<engine::InputSystem>(engine_);
        engine_.AddSystem<engine::UiSystem>(engine_, input);
        engine::SceneObject& root = dialogue->Owner();
        root.AddComponent<engine::Canvas>();
        root.AddComponent<engine::UiRect>().Stretch();
        window->SetPivot({0.5f, 0});
        window->SetSize({620, 300});
        return root;
    }
    /// The height over the speaker at which the window stands, in world units.
    float WindowHeight() const {
        const float head = camera->WorldToViewport(dialogue->headOffset).y;
        const float higher = camera->WorldToViewport(dialogue->headOffset + glm::vec2(0, 1)).y;
        return dialogue->headOffset.y + (window->AnchorMin().y - head) / (higher - head);
    }

    engine::Camera* camera = nullptr;
    engine::SceneObject* speaker = nullptr;
    engine::UiRect* window = nullptr;
    DialogueNpc* dialogue = nullptr;
};

TEST_F(DialogueNpcTest, TheWindowStandsAtTheHeadOrJustAboveTheSpeakersNameLabel) {
    dialogue->Follow(speaker);
    EXPECT_NEAR(WindowHeight(), 3.2f, 1e-3f) << "no label: at the head";

    // The pooled label of the camp's people: 3.55 up at a scale of 0.6, its top 4.06 up.
    engine::SceneObject& label = Label(3.55f, 0.6f);
    Frame();
    EXPECT_NEAR(WindowHeight(), 3.55f + 48.0f / 56 * 0.6f + DialogueNpc::kLabelGap, 1e-3f);

    // A label lower than the head leaves the window where it was; a hidden one counts for nothing.
    label.SetLocalPosition({0, 1});
    Frame();
    EXPECT_NEAR(WindowHeight(), 3.2f, 1e-3f);
    label.SetLocalPosition({0, 3.55f});
    label.SetActive(false);
    Frame();
    EXPECT_NEAR(WindowHeight(), 3.2f, 1e-3f);
}

// The one who talks to the speaker standing just under him keeps his own name readable: the window stands over
// his label too, and where his label is lower than the speaker's head it leaves the window at the head.
TEST_F(DialogueNpcTest, TheWindowStandsOverTheLabelOfTheCharacterUnderTheSpeaker) {
    auto& player = scene_->CreateObject("Player");
    PlayerFactory::SetLocalCharacter(&player.AddComponent<Character>());
    player.SetPosition({0.4f, -0.5f});
    Label(3.55f, 0.6f, &player).CreateChild("Name").AddComponent<engine::UiText>().SetText("Marta");
    Label(6, 1, &player).CreateChild("Line").AddComponent<engine::UiText>();  // an empty bubble counts for nothing
    dialogue->Follow(speaker);
    EXPECT_NEAR(WindowHeight(), -0.5f + 3.55f + 48.0f / 56 * 0.6f + DialogueNpc::kLabelGap, 1e-3f);

    player.SetPosition({0.4f, -1.5f});
    Frame();
    EXPECT_NEAR(WindowHeight(), 3.2f, 1e-3f);
}

// A speaker at the edge of the view keeps the whole window on the screen, shifted no more than that needs.
TEST_F(DialogueNpcTest, TheWindowStaysOnTheScreenBesideASpeakerAtItsEdge) {
    engine::SceneObject& root = OnTheScreen();
    dialogue->Follow(speaker);
    Frame();
    const glm::vec2 room = root.GetComponent<engine::UiRect>()->Rect().Size();
    ASSERT_GT(room.x, 620);
    EXPECT_NEAR(window->AnchorMin().x, 0.5f, 1e-3f) << "in the middle it stands over the speaker";
    for (const glm::vec2 place : {glm::vec2(40, 0), glm::vec2(-40, 0), glm::vec2(0, 20)}) {
        speaker->SetPosition(place);
        Frame();
        Frame();
        const engine::CanvasRect shown = window->Rect();
        EXPECT_GE(shown.min.x, -1e-3f) << place.x;
        EXPECT_LE(shown.max.x, room.x + 1e-3f) << place.x;
        EXPECT_LE(shown.max.y, room.y + 1e-3f) << place.y;
    }
    speaker->SetPosition({40, 0});
    Frame();
    EXPECT_NEAR(window->AnchorMin().x, 1 - 310 / room.x, 1e-3f) << "at the edge, no farther in than needed";
}

// The window keeps clear of the HUD's panels: it moves aside from one that it would just touch, and where the top
// of the screen has no room beside the speaker's head it hangs under his feet. A hidden panel counts for nothing.
TEST_F(DialogueNpcTest, TheWindowKeepsClearOfTheHudPanelsAsideOrUnderTheFeet) {
    engine::SceneObject& root = OnTheScreen();
    auto& controls = scene_->CreateObject("Controls");
    controls.AddComponent<engine::Canvas>();
    controls.AddComponent<engine::UiRect>().Stretch();
    engine::SceneObject& panel = controls.CreateChild("Panel");
    auto& panelRect = panel.AddComponent<engine::UiRect>();
    panelRect.SetAnchors({0, 0}, {0, 0});
    panelRect.SetPivot({0, 0});
    dialogue->KeepClearOf(&controls);
    dialogue->Follow(speaker);
    Frame();
    Frame();
    const engine::CanvasRect free = window->Rect();
    ASSERT_GT(free.Size().x, 0);
    const auto meets = [this](const engine::CanvasRect& other) {
        const glm::vec2 both = window->Rect().Intersect(other).Size();
        return both.x > 0 && both.y > 0;
    };

    // A panel that reaches 40 units into the window's left side: the window moves right, 12 units clear of it.
    panelRect.SetPosition({free.min.x - 300, free.min.y + 100});
    panelRect.SetSize({340, 120});
    Frame();
    Frame();
    EXPECT_FALSE(meets(panelRect.Rect()));
    EXPECT_NEAR(window->Rect().min.x, panelRect.Rect().max.x + DialogueNpc::kPanelGap, 0.5f);
    EXPECT_EQ(window->Rect().min.y, free.min.y) << "still over the head";

    // A band across the top of the screen, down to the window's middle: no room beside it, so under the feet.
    panelRect.SetPosition({0, free.Center().y});
    panelRect.SetSize({root.GetComponent<engine::UiRect>()->Rect().Size().x, 2000});
    Frame();
    Frame();
    EXPECT_FALSE(meets(panelRect.Rect()));
    const float feet =
        camera->WorldToViewport({0, -DialogueNpc::kFeetGap}).y * root.GetComponent<engine::UiRect>()->Rect().Size().y;
    EXPECT_NEAR(window->Rect().max.y, feet, 0.5f);
    EXPECT_NEAR(window->Rect().Center().x, free.Center().x, 0.5f);

    panel.SetActive(false);
    Frame();
    Frame();
    EXPECT_EQ(window->Rect().min, free.min) << "a hidden panel leaves the window over the head";
}

}  // namespace
}  // namespace greyfen
