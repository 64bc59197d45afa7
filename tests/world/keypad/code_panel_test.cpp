/*
 * Drives a keypad panel through typing, deleting and confirming a code, and checks what a right
 * and a wrong code lead to. The fixture sets up one panel, one keypad with a target place, and a
 * local character. A case hands the panel its keypad and character through Use, types digits and
 * starts the enter routine. The result then plays out over time, so the cases advance to just
 * before and just after each step.
 */
#include "world/keypad/code_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "player/character/character.h"
#include "player/spawn/player_factory.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace greyfen {
namespace {

/// The code panel with its text, a keypad whose code is "4711" and a shooting range at (30, 5), and the local
/// character.
class CodePanelTest : public testing_support::EngineTest {
protected:
    CodePanelTest() {
        engine::SceneObject& object = scene_->CreateObject("CodePanel");
        // The text is attached before the panel becomes active, so the panel has somewhere to
        // write when it opens.
        object.SetActive(false);
        panel = &object.AddComponent<CodePanel>();
        panel->panelText = object.CreateChild("Text").AddComponent<engine::UiText>();
        object.SetActive(true);
        engine::SceneObject& keypadObject = scene_->CreateObject("Keypad");
        keypad = &keypadObject.AddComponent<CodePanelObject>();
        keypad->code = "4711";
        keypad->shootingRange = &scene_->CreateObject("Range");
        keypad->shootingRange->SetPosition({30, 5});
        character = &scene_->CreateObject("Character").AddComponent<Character>();
        PlayerFactory::SetLocalCharacter(character);
        Frame();
    }
    // The local character is held outside the fixture, so it is cleared before the next test can
    // meet a character from this one.
    ~CodePanelTest() override { PlayerFactory::SetLocalCharacter(nullptr); }

    void Type(const std::string& digits) {
        // Subtracting '0' turns a character into its number, so '7' becomes 7. The strings passed
        // here must contain nothing but digits.
        for (const char digit : digits) panel->AddDigit(digit - '0');
    }
    bool Open() const { return panel->Owner().ActiveSelf(); }

    CodePanel* panel = nullptr;
    CodePanelObject* keypad = nullptr;
    Character* character = nullptr;
};

TEST_F(CodePanelTest, DigitsAreTypedAndDeletedUpToSix) {
    EXPECT_EQ(CodePanel::Instance(), panel);
    Type("123");
    panel->DeleteDigit();
    Type("4");
    EXPECT_EQ(panel->Text(), "124");
    // The text holds three digits, so 5, 6 and 7 fill it up to six, and 8 and 9 are dropped.
    Type("56789");
    EXPECT_EQ(panel->Text(), "124567") << "a seventh digit is ignored";
    // Eight deletions on six digits mean that the last two meet an empty text, which must stay
    // empty.
    for (int i = 0; i < 8; ++i) panel->DeleteDigit();
    EXPECT_EQ(panel->Text(), "");
}

TEST_F(CodePanelTest, TheRightCodeMovesTheCharacterAfterASecondAndClosesThePanelHalfASecondLater) {
    keypad->Use(character);
    Type("4711");
    panel->StartEnterRoutine();
    EXPECT_EQ(panel->Text(), "Correct");
    panel->StartEnterRoutine();  // again while the result is shown
    panel->AddDigit(9);
    EXPECT_EQ(panel->Text(), "Correct") << "the keys do nothing while a result is shown";
    Advance(0.9);
    EXPECT_EQ(character->Owner().Position(), (glm::vec2{0, 0}));
    // 0.9 + 0.2 = 1.1 s is just past the move, and the 0.5 s that follow reach 1.6 s, just past
    // the closing at 1.5.
    Advance(0.2);
    EXPECT_EQ(character->Owner().Position(), (glm::vec2{30, 5}));
    EXPECT_TRUE(Open());
    Advance(0.5);
    EXPECT_FALSE(Open());
    EXPECT_FALSE(panel->ShowsResult());

    panel->Owner().SetActive(true);
    EXPECT_EQ(panel->Text(), "") << "the panel opens empty";
}

TEST_F(CodePanelTest, AWrongCodeShowsWrongForASecondClearsTheDigitsAndLeavesThePanelOpen) {
    const struct {
        std::string keypadCode;
        // The cases cover a wrong last digit, nothing typed, an empty code that an empty entry
        // must not open, and the right code with one digit too many.
        std::string typed;
    } cases[] = {{"4711", "4712"}, {"4711", ""}, {"", ""}, {"4711", "47111"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("code '" + c.keypadCode + "', typed '" + c.typed + "'");
        // The turns share one panel, which works because a wrong code leaves it open and empty for
        // the next entry.
        keypad->code = c.keypadCode;
        keypad->Use(character);
        Type(c.typed);
        panel->StartEnterRoutine();
        EXPECT_EQ(panel->Text(), "<color=red>Wrong");
        Advance(0.5);
        panel->StartEnterRoutine();
        panel->DeleteDigit();
        EXPECT_EQ(panel->Text(), "<color=red>Wrong");
        Advance(0.6);
        EXPECT_EQ(panel->Text(), "");
        EXPECT_TRUE(Open());
        // The extra second lies beyond the first result. A confirm that had been queued at 0.5 s
        // would show its own result in the meantime.
        Advance(1);
        EXPECT_EQ(panel->Text(), "") << "a confirm during the result started nothing";
        EXPECT_EQ(character->Owner().Position(), (glm::vec2{0, 0}));
    }
}

}  // namespace
}  // namespace greyfen
