// Several pilot programs driven together on virtual clocks, as online playthroughs drive their players.
#include "pilot/crew.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

using ::testing::HasSubstr;

pilot::MemberOptions YardMember(std::string name) {
    pilot::MemberOptions options;
    options.name = std::move(name);
    options.pilot.contentDir = GREYFEN_CONTENT_DIR;
    options.pilot.extraContentDir = GREYFEN_TEST_CONTENT_DIR;
    options.pilot.scene = "Yard";
    options.pilot.size = {320, 180};  // small frames draw fast
    return options;
}

class CrewTest : public ::testing::Test {
protected:
    CrewTest() {
        crew_.Add(YardMember("alice"));
        crew_.Add(YardMember("bruno"));
    }

    double Clock(std::size_t member) { return crew_.State(member, "time")["time"].get<double>(); }

    pilot::Crew crew_{GREYFEN_PILOT_BINARY};
};

constexpr double kSlice = 0.05;

TEST_F(CrewTest, StepsEveryMemberByTheSameGameTime) {
    // Both have started and have just run: a member idle for a real second (a slow start on a busy machine) has
    // a slice run on it at the next command to another, on top of the crew's time.
    crew_.Step(0.1);
    const double alice = Clock(0), bruno = Clock(1);
    crew_.Step(3);
    EXPECT_NEAR(Clock(0) - alice, 3, kSlice);
    EXPECT_NEAR(Clock(1) - bruno, 3, kSlice);
    EXPECT_NEAR(crew_.Time(), 3.1, 1e-9);

    // An odd slice still keeps both within a frame of the crew's time, though no slice is whole frames.
    crew_.Step(1, 0.07);
    EXPECT_NEAR(Clock(0) - alice, 4, 1.0 / 60 + 1e-4);
    EXPECT_NEAR(Clock(1) - bruno, 4, 1.0 / 60 + 1e-4);
}

TEST_F(CrewTest, AnswersComeWholeAndInTurn) {
    const auto help = crew_.Send(0, "help");
    ASSERT_THAT(help.front(), ::testing::MatchesRegex("ok [0-9]+ lines"));
    EXPECT_EQ(help.size(), 1 + std::stoul(help.front().substr(3)));
    EXPECT_THAT(help.back(), HasSubstr("quit"));

    const auto controls = crew_.Send(1, "controls");
    ASSERT_GT(controls.size(), 1u);
    for (std::size_t i = 1; i < controls.size(); ++i)
        EXPECT_TRUE(nlohmann::json::parse(controls[i]).contains("path")) << controls[i];

    EXPECT_TRUE(crew_.Send(0, "  # a comment answers nothing").empty());
    EXPECT_EQ(crew_.Send(0, "fly away"), (std::vector<std::string>{"error: unknown command fly (help lists them)"}));
    EXPECT_EQ(crew_.Send(0, "wait 0.1"), (std::vector<std::string>{"ok"}));
    EXPECT_THROW(crew_.State(0, "object Nowhere"), pilot::CrewError);

    EXPECT_EQ(crew_.Quit(0), 1);  // a command failed
    EXPECT_EQ(crew_.Quit(1), 0);
    EXPECT_FALSE(crew_.Live(0));
}

TEST_F(CrewTest, AKilledMemberIsLeftBehindAndTheOthersGoOn) {
    const double alice = Clock(0), bruno = Clock(1);
    crew_.Step(1.5);
    EXPECT_NEAR(Clock(1) - bruno, 1.5, kSlice);
    crew_.Kill(1);
    EXPECT_FALSE(crew_.Live(1));
    crew_.Step(1.5);
    EXPECT_NEAR(Clock(0) - alice, 3, kSlice);
    try {
        crew_.Send(1, "state time");
        FAIL() << "a killed member answered";
    } catch (const pilot::CrewError& error) {
        EXPECT_THAT(error.what(), HasSubstr("bruno is not running: killed"));
    }
}

TEST_F(CrewTest, WhileOneMemberWorksOnALongCommandTheOthersRunFrames) {
    const double bruno = Clock(1);
    EXPECT_EQ(crew_.Send(0, "wait 60"), (std::vector<std::string>{"ok"}));  // some real seconds
    // Its link to a server would have timed out meanwhile; these frames are on top of the crew's time.
    EXPECT_GT(Clock(1), bruno + 0.1);
    EXPECT_EQ(crew_.Time(), 0);
    crew_.Step(1);
    EXPECT_NEAR(crew_.Time(), 1, 1e-9);
}

TEST_F(CrewTest, WhileOneMemberTakesManyQuickCommandsTheOthersRunFrames) {
    const double bruno = Clock(1);
    // Each answer comes at once, but together they take real seconds, as a crowd's taps and looks do.
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) crew_.State(0, "time");
    EXPECT_GT(Clock(1), bruno + 0.1);
    EXPECT_EQ(crew_.Time(), 0);
}

TEST_F(CrewTest, WhileOneMemberHoldsAStepBackTheOthersRunFrames) {
    crew_.Step(0.1);
    const double bruno = Clock(1);
    const pid_t alice = crew_.Pid(0);    // the first read at each slice
    ASSERT_EQ(kill(alice, SIGSTOP), 0);  // held back, as a busy machine may hold one member for seconds
    std::thread resume([alice] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        kill(alice, SIGCONT);
    });
    crew_.Step(0.05);
    resume.join();
    // Its link to a server would have timed out meanwhile; these frames are on top of the crew's time.
    EXPECT_GT(Clock(1), bruno + 0.15) << "bruno waited on alice without frames";
    EXPECT_NEAR(crew_.Time(), 0.15, 1e-9);
}

TEST_F(CrewTest, APacedMemberRunsItsOwnCommandsNoFasterThanItsPace) {
    pilot::MemberOptions options = YardMember("carla");
    options.pilot.pace = 4;
    const std::size_t carla = crew_.Add(options);
    const double before = Clock(carla);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(crew_.Send(carla, "wait 6"), (std::vector<std::string>{"ok"}));
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 1.5 s at the pace, of which the frames may catch up on a quarter second idle before the command.
    EXPECT_GE(real, 1.25) << "6 game seconds at 4 a real second";
    EXPECT_NEAR(Clock(carla) - before, 6, 1.0 / 60 + 1e-4);
}

TEST_F(CrewTest, AMemberThatDoesNotAnswerInRealTimeIsKilledSoThatNoTestHangs) {
    Clock(0);  // both have started
    Clock(1);
    crew_.SetAnswerTimeout(0.2);
    try {
        crew_.Send(0, "wait 600");  // ten game minutes take far longer than that
        FAIL() << "the answer came in time";
    } catch (const pilot::CrewError& error) {
        EXPECT_THAT(error.what(), HasSubstr("alice: gave no answer within 0.2 s of real time"));
    }
    EXPECT_FALSE(crew_.Live(0));
    crew_.SetAnswerTimeout(60);
    crew_.Step(0.5);  // the other goes on
    EXPECT_TRUE(crew_.Live(1));
}

TEST_F(CrewTest, AMemberThatNeitherRunsNorWaitsToRunIsTakenForHungWithinTheLimit) {
    Clock(0);
    Clock(1);
    ASSERT_EQ(kill(crew_.Pid(1), SIGSTOP), 0);  // it uses no processor, and asks for none
    crew_.SetAnswerTimeout(0.5);
    const auto start = std::chrono::steady_clock::now();
    try {
        crew_.Send(1, "state time");
        FAIL() << "a stopped member answered";
    } catch (const pilot::CrewError& error) {
        EXPECT_THAT(error.what(), HasSubstr("bruno: gave no answer within 0.5 s of real time"));
    }
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2)
        << "a member that waits for nothing has no time added for waits";
    EXPECT_FALSE(crew_.Live(1));
}

TEST_F(CrewTest, WaitUntilStepsTheCrewUntilTheStateComesTrueOrSaysWhyNot) {
    const double alice = Clock(0);
    const auto state = crew_.WaitUntil(
        0, "time", [&](const nlohmann::json& time) { return time["time"].get<double>() >= alice + 1; }, 5);
    EXPECT_GE(state["time"].get<double>(), alice + 1);
    EXPECT_NEAR(crew_.Time(), 1, kSlice);

    crew_.Send(1, "load Nowhere");  // its error goes to the log, on its standard error
    try {
        crew_.WaitUntil(
            1, "object Gone", [](const nlohmann::json&) { return true; }, 0.3);
        FAIL() << "a state that never comes answered";
    } catch (const pilot::CrewError& error) {
        const std::string message = error.what();
        EXPECT_THAT(message, HasSubstr("bruno: state object Gone did not come true within 0.3 s of game time"));
        EXPECT_THAT(message, HasSubstr("its last answer: error: no object Gone"));
        EXPECT_THAT(message, HasSubstr("no scene file for \"Nowhere\""));
    }
    EXPECT_NEAR(crew_.Time(), 1.3, 1e-9);
    EXPECT_TRUE(crew_.Live(1));  // out of time, yet in step
    EXPECT_EQ(crew_.Send(1, "wait 0"), (std::vector<std::string>{"ok"}));
}

TEST(CrewStart, AMemberThatCannotStartSaysWhy) {
    struct Case {
        const char* what;
        std::string scene;
        std::vector<std::string> gameArguments;
        std::vector<const char*> expected;
    };
    const Case cases[] = {
        {"an unknown first scene",
         "Nowhere",
         {},
         {"could not start", "its last answer: error: scene Nowhere failed to load"}},
        // Options after "--" reach the game's own command line, which refuses one that it does not know.
        {"an option that the game does not know",
         "Yard",
         {"--no-such-option"},
         {"has ended (exit code 1)", "the game's options", "--no-such-option"}},
    };
    pilot::Crew crew(GREYFEN_PILOT_BINARY);
    for (const Case& test : cases) {
        auto options = YardMember(test.what);
        options.pilot.scene = test.scene;
        options.pilot.gameArguments = test.gameArguments;
        crew.Add(options);
    }
    for (std::size_t member = 0; member < std::size(cases); ++member) {
        try {
            crew.Send(member, "state time");
            ADD_FAILURE() << cases[member].what << ": it answered";
        } catch (const pilot::CrewError& error) {
            for (const char* expected : cases[member].expected)
                EXPECT_THAT(error.what(), HasSubstr(expected)) << cases[member].what;
        }
        EXPECT_FALSE(crew.Live(member)) << cases[member].what;
    }
}

}  // namespace
