/*
 * Feeds lines to a developer console, directly or through the engine's log, and checks what it
 * stores and what it would show. Lines sent through the log reach the console's list on a later
 * frame, so those tests run a frame between writing and checking. Storing and showing are
 * separate: the console collects while hidden, and collapsing changes the view alone.
 */
#include "ui/developer/test_log_console.h"

#include "engine/input/input_system.h"
#include "engine/services/log.h"
#include "support/engine_fixture.h"
#include "ui/developer/console.h"
#include "ui/developer/developer_mode.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace greyfen {
namespace {

class ConsoleTest : public testing_support::EngineTest {
protected:
    ConsoleTest() : input_(engine_.AddSystem<engine::InputSystem>(engine_)) {
        // The switch goes on before the console is created: one that starts with it off hears
        // nothing, as the last test shows.
        DeveloperMode::Set(true);
        console = &scene_->CreateObject("Console").AddComponent<Console>();
        Frame();
    }
    ~ConsoleTest() override { DeveloperMode::Set(false); }

    // ShownLogs() yields indices into the stored lines, so the texts are looked up in logs.
    // Comparing texts in order checks both the filter and the sequence.
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (std::size_t index : console->ShownLogs()) texts.push_back(console->logs[index].message);
        return texts;
    }

    engine::InputSystem& input_;
    Console* console = nullptr;
};

// Collapsing compares neighbours and does not remove duplicates overall: A A B B A becomes A B A,
// the last A staying because a B stands before it.
TEST_F(ConsoleTest, CollapseHidesOnlyALineEqualToTheOneJustBeforeIt) {
    const struct {
        std::vector<std::string> lines;
        std::vector<std::string> collapsed;
    } cases[] = {
        {{"A", "A", "A"}, {"A"}}, {{"A", "B", "A"}, {"A", "B", "A"}}, {{"A", "A", "B", "B", "A"}, {"A", "B", "A"}}};
    for (const auto& c : cases) {
        console->Clear();
        for (const auto& line : c.lines) console->HandleLog(line, {}, TestLogConsole::LogType::Log);
        // Both views are taken from the same stored lines, so the full list has to be intact when
        // collapsing is turned on.
        console->SetCollapse(false);
        EXPECT_EQ(Shown(), c.lines);
        console->SetCollapse(true);
        EXPECT_EQ(Shown(), c.collapsed);
    }
}

TEST_F(ConsoleTest, CollectsTheLogWhileHiddenWithItsKinds) {
    ASSERT_FALSE(console->show);
    engine::Log::Info("door opened");
    engine::Log::Warning("door creaks");
    Frame();
    ASSERT_EQ(console->logs.size(), 2u);
    EXPECT_EQ(console->logs[0].message, "door opened");
    EXPECT_EQ(console->logs[0].type, TestLogConsole::LogType::Log);
    EXPECT_EQ(console->logs[1].type, TestLogConsole::LogType::Warning);
    EXPECT_EQ(TestLogConsole::ColorOf(TestLogConsole::LogType::Error), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(TestLogConsole::ColorOf(TestLogConsole::LogType::Warning),
              (engine::Color{1, 235.0f / 255, 4.0f / 255, 1}));
    EXPECT_EQ(TestLogConsole::ColorOf(TestLogConsole::LogType::Log), engine::Color::White());
}

TEST_F(ConsoleTest, LinesFromAnotherThreadArriveOnTheNextFrame) {
    std::thread writer([] { engine::Log::Info("from the room server"); });
    // Once joined, the line has surely been written. An empty list after this means that it waits
    // for a frame, not that the thread is late.
    writer.join();
    EXPECT_TRUE(console->logs.empty());
    Frame();
    ASSERT_EQ(console->logs.size(), 1u);
    EXPECT_EQ(console->logs[0].message, "from the room server");
}

TEST_F(ConsoleTest, DisablingStopsCollectingAndLeavesTheOtherListenersOfTheLog) {
    int heard = 0;
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // returns. Its count shows that the line was really logged while the console stayed empty.
    const int other = engine::Log::AddListener([&heard](engine::LogLevel, std::string_view) { ++heard; });
    console->SetEnabled(false);
    engine::Log::Info("after");
    Frame();
    EXPECT_TRUE(console->logs.empty());
    EXPECT_EQ(heard, 1);
    engine::Log::RemoveListener(other);
}

TEST_F(ConsoleTest, CtrlBackQuoteShowsAndHides) {
    input_.InjectKey("`", true);
    Frame();
    input_.InjectKey("`", false);
    EXPECT_FALSE(console->show);
    input_.InjectKey("Left Ctrl", true);
    input_.InjectKey("`", true);
    Frame();
    EXPECT_TRUE(console->show);
    // Ctrl stays down while the back quote is released for a frame; the next injection then counts
    // as a new press and hides the console.
    input_.InjectKey("`", false);
    Frame();
    input_.InjectKey("`", true);
    Frame();
    EXPECT_FALSE(console->show);
}

TEST_F(ConsoleTest, WithTheSwitchOffAConsoleHearsNothingAndNeverShows) {
    DeveloperMode::Set(false);
    // A second console, since the fixture's own one started with the switch on.
    auto& off = scene_->CreateObject("Placed").AddComponent<Console>();
    Frame();
    engine::Log::Info("unheard");
    Frame();
    EXPECT_TRUE(off.logs.empty());
    off.ToggleShow();
    EXPECT_FALSE(off.show);
}

}  // namespace
}  // namespace greyfen
