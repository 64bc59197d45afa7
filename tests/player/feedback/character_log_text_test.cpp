#include "player/feedback/character_log_text.h"

#include "app/game.h"
#include "core/events/global_events.h"
#include "engine/net/net_value.h"
#include "engine/net/network_view.h"
#include "engine/net/remote_call.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_text.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace greyfen {
namespace {

constexpr float kStart = 4;
const engine::Color kRed{1, 0, 0, 0.5f};

/// A character with its view and the three log lines over it, started.
class CharacterLogTextTest : public testing_support::EngineTest {
protected:
    CharacterLogTextTest() {
        RegisterAllComponents();  // remote calls find their methods through the registry
        auto& character = scene_->CreateObject("Character");
        view_ = &character.AddComponent<engine::NetworkView>();
        auto& feedback = character.CreateChild("Log");
        for (int i = 0; i < 3; ++i) {
            auto& line = feedback.CreateChild("Line" + std::to_string(i));
            lines_[i] = &line.AddComponent<engine::UiText>();
            line.SetActive(false);
        }
        log_ = &feedback.AddComponent<CharacterLogText>();
        log_->logText = lines_[0];
        log_->logText2 = lines_[1];
        log_->logText3 = lines_[2];
        log_->startPositionY = kStart;
        Frame();  // starts
    }

    float Height(int line) const { return lines_[line]->Owner().LocalPosition().y; }
    bool Shown(int line) const { return lines_[line]->Owner().ActiveSelf(); }

    engine::NetworkView* view_ = nullptr;
    engine::UiText* lines_[3] = {};
    CharacterLogText* log_ = nullptr;
};

TEST_F(CharacterLogTextTest, OfflineThreeLinesStandAtTheirOffsetsRiseAndVanishAtTheLastEndHeight) {
    GlobalEvents::SendOnCharacterLog("-5", kRed);
    GlobalEvents::SendOnCharacterLog("+20exp", engine::Color{0, 1, 1, 1});
    GlobalEvents::SendOnCharacterLog("12 HP", engine::Color{0, 1, 0, 1});
    EXPECT_EQ(lines_[0]->Text(), "-5");
    EXPECT_EQ(lines_[0]->GetColor(), kRed);  // offline the event's alpha stays
    EXPECT_TRUE(lines_[0]->Literal());
    EXPECT_EQ(lines_[2]->Text(), "12 HP");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(i));
        EXPECT_NEAR(Height(i), kStart - static_cast<float>(i), 0.05f);
    }
    EXPECT_FLOAT_EQ(log_->endPositionY, kStart - 2 + 5);  // the third line's end holds for all

    Advance(1);  // 2 units a second
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(Height(i), kStart - static_cast<float>(i) + 2, 0.1f);

    Advance(0.75);  // the first line has reached its end, the others have not
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(lines_[0]->Text(), "");
    EXPECT_TRUE(Shown(1));
    EXPECT_TRUE(Shown(2));

    Advance(1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Shown(i));
        EXPECT_EQ(lines_[i]->Text(), "");
    }
}

TEST_F(CharacterLogTextTest, AFourthLineTakesTheFirstLabelAndBlanksTheOthers) {
    for (const char* text : {"-1", "-2", "-3"}) log_->SetLog(text, kRed);
    Advance(0.25);
    log_->SetLog("-4", kRed);
    EXPECT_EQ(lines_[0]->Text(), "-4");
    EXPECT_NEAR(Height(0), kStart, 0.05f);  // put up afresh, at offset 0
    EXPECT_EQ(lines_[1]->Text(), "");
    EXPECT_EQ(lines_[2]->Text(), "");
    EXPECT_TRUE(Shown(1));  // still rising, blank

    // The restarted first line rises at the ordinary speed: one rising per line.
    Advance(0.5);
    EXPECT_NEAR(Height(0), kStart + 1, 0.1f);
    // A free label is taken again before the first.
    log_->SetLog("-5", kRed);
    EXPECT_EQ(lines_[1]->Text(), "-5");
    EXPECT_NEAR(Height(1), kStart - 1, 0.05f);
}

TEST_F(CharacterLogTextTest, APeersLineIsTakenOnlyFromTheOwnerAsOneBoundedOpaquePlainLine) {
    const std::string marked = "<color=#00ff00><size=400>HEALED</size></color>\nsecond line";
    const engine::NetArray call{engine::NetValue(marked), engine::NetValue(1.0), engine::NetValue(0.5),
                                engine::NetValue(0.0)};
    // Offline the owner is this client (number 0): a call stamped by another player is dropped.
    EXPECT_TRUE(view_->Dispatch("SyncCharacterLog", call, {.sender = 3, .view = view_}));
    EXPECT_EQ(lines_[0]->Text(), "");
    EXPECT_FALSE(Shown(0));

    EXPECT_TRUE(view_->Dispatch("SyncCharacterLog", call, {.sender = view_->ControllerNumber(), .view = view_}));
    EXPECT_EQ(lines_[0]->GetColor(), (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_TRUE(lines_[0]->Literal());  // its tags are drawn as they stand
    EXPECT_EQ(lines_[0]->Text(), CharacterLogText::PlainLine(marked));
    EXPECT_EQ(lines_[0]->Text().find('\n'), std::string::npos);
    EXPECT_EQ(lines_[0]->Text().size(), CharacterLogText::kMaxLineLength);
}

TEST(CharacterLogTextLine, PlainLineCutsByCharactersNotBytesAndDropsControlCharacters) {
    struct Case {
        std::string text;
        std::string shown;
    };
    const std::string latin(CharacterLogText::kMaxLineLength + 5, 'x');
    std::string longRussian;
    for (std::size_t i = 0; i < CharacterLogText::kMaxLineLength + 3; ++i) longRussian += "ж";
    std::string cutRussian;
    for (std::size_t i = 0; i < CharacterLogText::kMaxLineLength; ++i) cutRussian += "ж";
    const Case cases[] = {
        {"-5", "-5"},
        {"a\tb\r\nc\x7f", "abc"},
        {latin, latin.substr(0, CharacterLogText::kMaxLineLength)},
        {longRussian, cutRussian},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CharacterLogText::PlainLine(c.text), c.shown) << c.text;
}

TEST_F(CharacterLogTextTest, HiddenTheLogListensToNothingAndLeavesNoLineStanding) {
    log_->SetLog("-5", kRed);
    log_->Owner().SetActive(false);
    EXPECT_FALSE(Shown(0));
    EXPECT_EQ(lines_[0]->Text(), "");
    GlobalEvents::SendOnCharacterLog("-6", kRed);
    EXPECT_EQ(lines_[0]->Text(), "");
    log_->Owner().SetActive(true);
    GlobalEvents::SendOnCharacterLog("-7", kRed);
    EXPECT_EQ(lines_[0]->Text(), "-7");
    EXPECT_EQ(lines_[1]->Text(), "");  // the first label was free again
}

}  // namespace
}  // namespace greyfen
