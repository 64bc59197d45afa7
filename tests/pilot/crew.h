#pragma once

#include "pilot/pilot.h"

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pilot {

class ChildProcess;

/// A member that does not answer, ends, answers out of turn or fails a command that had to succeed. The
/// message names the member and quotes its last answer and the tail of its standard error.
class CrewError : public PilotError {
public:
    using PilotError::PilotError;
};

/// How one member of a crew is started.
struct MemberOptions {
    /// In messages; empty: "member N".
    std::string name;
    /// The pilot's settings, passed as its options (startScene does not apply: a member always starts its
    /// first scene; an empty data folder is a fresh one of the crew's, removed with it). gameArguments go
    /// after "--", as they stand: {"--server", "127.0.0.1:7777"}.
    PilotOptions pilot;
    /// More options of the pilot program, as they stand ("--strict").
    std::vector<std::string> pilotArguments;
    /// Where its standard error goes; empty: a file of the crew's own, removed with it.
    std::filesystem::path stderrFile;
    /// Its standard error is this process's (nothing is captured, so errors quote none of it).
    bool passStderr = false;
};

/// Several greyfen-pilot processes driven together over the line protocol, on virtual clocks kept in step:
/// Step runs every live member for the same game time, slice by slice, each slice on all members at once.
/// A member that does not answer within the time ceiling (SetAnswerTimeout) is taken for hung and killed, so that no
/// child can hang a test. The crew ends every member it started, and only those.
class Crew {
public:
    using Predicate = std::function<bool(const nlohmann::json& state)>;

    explicit Crew(std::filesystem::path pilotProgram);
    ~Crew();
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    /// Starts a member and returns its number. Members load their first scenes side by side: the first call
    /// that needs a member waits for its scene and throws if it failed.
    std::size_t Add(MemberOptions options);
    std::size_t Size() const { return members_.size(); }
    bool Live(std::size_t member) const;
    const std::string& Name(std::size_t member) const;
    /// The member's process id, while it is live; -1 after it ended.
    pid_t Pid(std::size_t member) const;

    /// Sends one command line and returns its answer: the line starting with "ok" or "error:" and the lines
    /// that it announces ("ok 3 controls" and three more). A blank or comment line answers nothing.
    std::vector<std::string> Send(std::size_t member, const std::string& line);
    /// The JSON of "state QUERY"; throws when the member answers an error.
    nlohmann::json State(std::size_t member, std::string_view query);

    /// Runs every live member for the given game seconds, in slices: each slice is sent to all members
    /// before any answer is read, so they run side by side, and every clock stays within one slice (and
    /// a frame) of the others. Frames that a member runs for Send's commands are its own, on top.
    void Step(double seconds, double slice = 0.05);
    /// Steps the crew slice by slice until the member's "state QUERY" satisfies the predicate (an error
    /// answer does not) and returns that state; throws after virtualTimeout game seconds, or realTimeout
    /// real ones (counted as the answer timeout counts them, the crew's members held back longest by a busy
    /// machine setting the count), naming the member and quoting its last answer and the tail of its standard
    /// error.
    nlohmann::json WaitUntil(std::size_t member, std::string_view query, const Predicate& predicate,
                             double virtualTimeout, double slice = 0.05, double realTimeout = 60);
    /// The game seconds that the crew has stepped since it was made.
    double Time() const { return time_; }

    /// Kills the member at once (SIGKILL) and reaps it; the crew goes on without it.
    void Kill(std::size_t member);
    /// Sends "quit" and waits for the member to end; its exit code (0 when every command succeeded).
    int Quit(std::size_t member);

    /// The longest real time that one answer may take (60 s by default), not counting the time that the
    /// member spends waiting for a processor or the disk on a busy machine; whatever those waits, at most five
    /// times as long. A member that hangs, spinning or blocked, still uses the limit up.
    void SetAnswerTimeout(double realSeconds) { answerTimeout_ = realSeconds; }
    /// At most so many game seconds for each real second (8 by default; 0: as fast as the members run).
    /// A server counts what each client sends by real time, so a crew that waits on the network must not
    /// let its clocks race: a member streaming ten times a game second would send its budget away.
    void SetPace(double gameSecondsPerRealSecond);
    /// The last lines of the member's captured standard error (none when it is passed through).
    std::string ErrorTail(std::size_t member, std::size_t lines = 20) const;

private:
    struct Member;

    Member& Get(std::size_t member);
    const Member& Get(std::size_t member) const;
    Member& LiveMember(std::size_t member);
    void Write(Member& member, const std::string& line);
    /// keepOthers: while this member works on the line for long, the others run frames (KeepOthersRunning).
    std::string ReadLine(Member& member, bool keepOthers);
    std::vector<std::string> ReadAnswer(Member& member, bool keepOthers);
    /// One slice of frames on every live member that is not working on an answer itself; their clocks do not
    /// count it, as the working member's own frames are on top of the crew's time too. A member that has
    /// answered its step's slice already counts as not working: its answer is read first.
    void KeepOthersRunning();
    /// Whether the member's answer has come, at least its first bytes.
    static bool Answered(const Member& member);
    /// The same slice, when a member that is not working has run no frames for the crew for a second of real
    /// time: a run of quick commands to one member goes on for long too.
    void KeepIdleRunning();
    /// Reads the answer to the start if it is still due; throws if the first scene did not load.
    void AwaitStart(Member& member);
    /// Throws a CrewError about the member, after killing it when it is out of step with the protocol.
    [[noreturn]] void Fail(Member& member, const std::string& what, bool outOfStep);

    /// Sleeps while the crew's game time runs ahead of its pace.
    void KeepPace();

    std::filesystem::path program_;
    std::filesystem::path folder_;  ///< the captured standard errors
    std::vector<std::unique_ptr<Member>> members_;
    double time_ = 0;
    double answerTimeout_ = 60;
    double pace_ = 8;
    /// Game time and real time at the start of the paced stretch (moved on when real time falls behind).
    double paceGameStart_ = 0;
    std::chrono::steady_clock::time_point paceRealStart_ = std::chrono::steady_clock::now();
};

}  // namespace pilot
