#include "pilot/crew.h"

#include "pilot/child_process.h"
#include "pilot/command_line.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace pilot {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

/// How long a member may take to end once its input is closed or it was told to quit.
constexpr double kEndingSeconds = 5;
/// A member that works on one answer for longer than this real time has the others run frames meanwhile, a
/// slice at a time: a server drops a client that has not answered it for a few real seconds.
constexpr double kKeepOthersAfter = 1;
/// The game time that each of the others runs in one such round (one round at each look, kLookEveryMs).
constexpr double kKeepOthersSlice = 0.05;

/// However long the waits of a busy machine, an answer or a state waited for takes at most this many times its
/// limit of real time.
constexpr double kBusyAllowance = 5;
/// An answer waited for is first looked at after this real time, then at least every so many milliseconds.
constexpr double kFirstLook = 0.1;
constexpr double kLookEveryMs = 200;

/// The seconds that the process's main thread has spent ready to run but waiting for a processor, as the
/// system counts them for it; 0 where it does not tell.
double QueuedSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
    unsigned long long running = 0, queued = 0;
    if (!(in >> running >> queued)) return 0;
    return static_cast<double>(queued) / 1e9;
}

/// Whether the process waits for the disk now (it reads a file, or memory of its own that was put aside).
bool WaitsForTheDisk(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t name = stat.rfind(')');  // the program's name may hold spaces
    return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] == 'D';
}

/// Real time since it was made, and how much of it members were held back by a busy machine: waiting for a
/// processor, or for the disk (seen at each look). A limit on members counts the rest, so that a busy machine
/// does not pass for a hung member while one that hangs, spinning or blocked, still uses its time up. Of
/// several members, the one held back longest counts: the crew goes at the pace of its slowest.
class BusyClock {
public:
    explicit BusyClock(std::vector<pid_t> pids) {
        for (const pid_t pid : pids)
            if (pid > 0) members_.push_back({pid, QueuedSeconds(pid), 0});
    }
    double Real() const { return Seconds(start_, Clock::now()); }
    /// Looks at the members again; then whether they have used up a limit of that many seconds.
    bool Spent(double limit) {
        Look();
        return Real() >= limit * kBusyAllowance || Real() - HeldBack() >= limit;
    }
    /// The real seconds that are not counted against the limit, up to now.
    double HeldBack() const {
        double most = 0;
        for (const Member& member : members_)
            most = std::max(most, std::max(0.0, QueuedSeconds(member.pid) - member.queuedAtStart) + member.onDisk);
        return std::min(most, Real());
    }
    /// Words for a limit that they have used up: "60 s of real time", with the waits if any.
    std::string Describe(double limit) const;

private:
    struct Member {
        pid_t pid;
        double queuedAtStart;
        double onDisk;
    };
    static double Seconds(Clock::time_point from, Clock::time_point to) {
        return std::chrono::duration<double>(to - from).count();
    }
    void Look() {
        const auto now = Clock::now();
        for (Member& member : members_)
            if (WaitsForTheDisk(member.pid)) member.onDisk += Seconds(lastLook_, now);
        lastLook_ = now;
    }

    std::vector<Member> members_;
    Clock::time_point start_ = Clock::now();
    Clock::time_point lastLook_ = start_;
};

std::string Number(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return std::string(text, end);
}

Clock::time_point After(double seconds) {
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

/// "ok 3 controls": the number of lines that follow the first.
std::size_t AnnouncedLines(std::string_view first) {
    if (!first.starts_with("ok ")) return 0;
    first.remove_prefix(3);
    std::size_t count = 0;
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), count);
    if (error != std::errc() || end == first.data()) return 0;
    const std::string_view word(end, static_cast<std::size_t>(first.data() + first.size() - end));
    if (word.size() < 2 || word.front() != ' ') return 0;
    for (const char c : word.substr(1))
        if (c < 'a' || c > 'z') return 0;
    return count;
}

std::string BusyClock::Describe(double limit) const {
    const double held = HeldBack();
    if (Real() - held < limit)
        return Number(limit * kBusyAllowance) + " s of real time, " + Number(std::round(held)) +
               " s of them waiting for a processor or the disk";
    std::string words = Number(limit) + " s of real time";
    if (held >= 0.5) words += " besides " + Number(std::round(held)) + " s that it waited for a processor or the disk";
    return words;
}

bool IsAnswer(const std::string& line) { return line == "ok" || line.starts_with("ok ") || line.starts_with("error:"); }

}  // namespace

struct Crew::Member {
    std::string name;
    double frameSeconds = 0;
    std::unique_ptr<ChildProcess> process;
    int channel = -1;     ///< this side of the socket that is the member's standard input and output
    std::string pending;  ///< read but not yet taken as lines
    fs::path stderrFile;  ///< empty when passed through
    std::string lastAnswer;
    double clock = 0;  ///< the crew's time that the member has been stepped to
    bool startDue = true;
    bool working = false;                    ///< a command was sent and its answer is not read yet
    bool sliceDue = false;                   ///< a step's slice was sent and its answer is not read yet
    std::string sliceError;                  ///< why the answer to the slice, read early, failed
    Clock::time_point ranAt = Clock::now();  ///< when the crew last ran frames on it (a step or a slice)
    bool live = true;
    std::string ended;  ///< why it is no longer live

    void Close() {
        if (channel >= 0) close(channel);
        channel = -1;
        live = false;
    }
};

Crew::Crew(fs::path pilotProgram) : program_(std::move(pilotProgram)) {
    if (!fs::exists(program_)) throw CrewError("no pilot program at " + program_.string());
    std::string pattern = (fs::temp_directory_path() / "greyfen-crew-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw CrewError("cannot make a folder for the crew's standard errors");
    folder_ = pattern;
}

Crew::~Crew() {
    // Closing a member's input ends its session; whoever has not ended by then is killed.
    for (auto& member : members_)
        if (member->live) shutdown(member->channel, SHUT_WR);
    const auto deadline = After(kEndingSeconds);
    for (auto& member : members_) {
        if (member->live) {
            const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
            if (!member->process->Wait(std::max(0.0, left))) member->process->Kill();
        }
        member->Close();
    }
    members_.clear();
    std::error_code error;
    fs::remove_all(folder_, error);
}

std::size_t Crew::Add(MemberOptions options) {
    const PilotOptions& pilot = options.pilot;
    if (!(pilot.frameSeconds > 0) || !std::isfinite(pilot.frameSeconds))
        throw CrewError("the frame time must be a positive number of seconds");
    auto member = std::make_unique<Member>();
    const std::size_t number = members_.size();
    member->name = options.name.empty() ? "member " + std::to_string(number) : options.name;
    member->frameSeconds = pilot.frameSeconds;
    member->clock = time_;

    std::vector<std::string> arguments{
        "--content-dir", pilot.contentDir.string(),
        "--seed",        std::to_string(pilot.seed),
        "--frame-ms",    Number(pilot.frameSeconds * 1000),
        "--size",        std::to_string(pilot.size.x) + "x" + std::to_string(pilot.size.y),
        "--draw-every",  std::to_string(pilot.drawEvery),
        "--ready"};
    if (pilot.pace > 0) arguments.insert(arguments.end(), {"--pace", Number(pilot.pace)});
    if (!pilot.extraContentDir.empty())
        arguments.insert(arguments.end(), {"--extra-content", pilot.extraContentDir.string()});
    // A member's own data folder is the crew's, so that one killed leaves nothing behind.
    fs::path dataDir = pilot.dataDir;
    if (dataDir.empty()) {
        dataDir = folder_ / ("member-" + std::to_string(number) + "-data");
        std::error_code made;
        if (!fs::create_directory(dataDir, made))
            throw CrewError("cannot make a data folder for " + member->name + ": " + made.message());
    }
    arguments.insert(arguments.end(), {"--data-dir", dataDir.string()});
    if (!pilot.scene.empty()) arguments.insert(arguments.end(), {"--scene", pilot.scene});
    arguments.insert(arguments.end(), options.pilotArguments.begin(), options.pilotArguments.end());
    if (!pilot.gameArguments.empty()) {
        arguments.push_back("--");
        arguments.insert(arguments.end(), pilot.gameArguments.begin(), pilot.gameArguments.end());
    }

    ChildStream error;
    if (!options.passStderr) {
        member->stderrFile = options.stderrFile.empty() ? folder_ / ("member-" + std::to_string(number) + ".stderr")
                                                        : options.stderrFile;
        error.file = member->stderrFile;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        throw CrewError("cannot make a channel to " + member->name + ": " + std::strerror(errno));
    try {
        member->process = std::make_unique<ChildProcess>(program_, arguments, ChildStream{ends[1], {}},
                                                         ChildStream{ends[1], {}}, error);
    } catch (const std::exception& failure) {
        close(ends[0]);
        close(ends[1]);
        throw CrewError(member->name + ": " + failure.what());
    }
    close(ends[1]);
    member->channel = ends[0];
    members_.push_back(std::move(member));
    return number;
}

Crew::Member& Crew::Get(std::size_t member) {
    if (member >= members_.size()) throw CrewError("no member " + std::to_string(member));
    return *members_[member];
}

const Crew::Member& Crew::Get(std::size_t member) const {
    if (member >= members_.size()) throw CrewError("no member " + std::to_string(member));
    return *members_[member];
}

Crew::Member& Crew::LiveMember(std::size_t number) {
    Member& member = Get(number);
    if (!member.live) throw CrewError(member.name + " is not running: " + member.ended);
    return member;
}

bool Crew::Live(std::size_t member) const { return Get(member).live; }

const std::string& Crew::Name(std::size_t member) const { return Get(member).name; }

std::string Crew::ErrorTail(std::size_t number, std::size_t lines) const {
    const Member& member = Get(number);
    if (member.stderrFile.empty()) return {};
    std::ifstream in(member.stderrFile, std::ios::binary | std::ios::ate);
    if (!in) return {};
    constexpr std::streamoff kMost = 8192;
    const std::streamoff size = in.tellg();
    in.seekg(std::max<std::streamoff>(0, size - kMost));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (size > kMost) text.erase(0, text.find('\n') + 1);  // the first line read may be cut
    std::vector<std::string> last;
    for (std::size_t begin = 0; begin < text.size();) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        last.push_back(text.substr(begin, end - begin));
        if (last.size() > lines) last.erase(last.begin());
        begin = end + 1;
    }
    std::string tail;
    for (const std::string& line : last) tail += (tail.empty() ? "" : "\n") + line;
    return tail;
}

pid_t Crew::Pid(std::size_t member) const {
    const Member& found = Get(member);
    return found.live && found.process ? found.process->Pid() : -1;
}

void Crew::Fail(Member& member, const std::string& what, bool outOfStep) {
    if (outOfStep && member.live) {
        if (member.process->Running()) member.process->Kill();
        member.ended = what;
        member.Close();
    }
    std::string message = member.name + ": " + what;
    if (!member.lastAnswer.empty()) message += "\n  its last answer: " + member.lastAnswer;
    const std::size_t number = static_cast<std::size_t>(
        std::find_if(members_.begin(), members_.end(), [&](const auto& m) { return m.get() == &member; }) -
        members_.begin());
    const std::string tail = ErrorTail(number);
    if (!tail.empty()) message += "\n  the end of its standard error:\n" + tail;
    throw CrewError(message);
}

void Crew::Write(Member& member, const std::string& line) {
    std::string_view left = line;
    while (!left.empty()) {
        const ssize_t sent = send(member.channel, left.data(), left.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0) {
            const auto code = member.process->Wait(kEndingSeconds);
            Fail(member, code ? "has ended (" + ChildProcess::Describe(*code) + ")" : "takes no more commands", true);
        }
        left.remove_prefix(static_cast<std::size_t>(sent));
    }
}

std::string Crew::ReadLine(Member& member, bool keepOthers) {
    BusyClock clock({member.process->Pid()});
    const auto keepOthersFrom = After(kKeepOthersAfter);
    while (true) {
        if (const auto end = member.pending.find('\n'); end != std::string::npos) {
            std::string line = member.pending.substr(0, end);
            member.pending.erase(0, end + 1);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return line;
        }
        // A quick answer is not looked at: what holds a member back is read once it takes a while.
        const double real = clock.Real();
        const bool looked = real >= kFirstLook;
        if (looked && clock.Spent(answerTimeout_))
            Fail(member, "gave no answer within " + clock.Describe(answerTimeout_), true);
        // The time that counts runs no faster than real time: this wait cannot overshoot the limit.
        const double left = answerTimeout_ - (looked ? real - clock.HeldBack() : real);
        pollfd wanted{member.channel, POLLIN, 0};
        const int ready = poll(&wanted, 1, static_cast<int>(std::clamp(std::ceil(left * 1000), 1.0, kLookEveryMs)));
        if (ready < 0 && errno != EINTR) Fail(member, std::string("cannot be read: ") + std::strerror(errno), true);
        if (ready == 0 && keepOthers && Clock::now() >= keepOthersFrom) KeepOthersRunning();
        if (ready <= 0) continue;
        char buffer[65536];
        const ssize_t got = read(member.channel, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            const auto code = member.process->Wait(kEndingSeconds);
            Fail(member, code ? "has ended (" + ChildProcess::Describe(*code) + ")" : "closed its output", true);
        }
        member.pending.append(buffer, static_cast<std::size_t>(got));
    }
}

std::vector<std::string> Crew::ReadAnswer(Member& member, bool keepOthers) {
    member.working = true;
    std::vector<std::string> answer{ReadLine(member, keepOthers)};
    if (!IsAnswer(answer.front())) Fail(member, "answered out of turn: " + answer.front(), true);
    member.lastAnswer = answer.front();
    for (std::size_t i = AnnouncedLines(answer.front()); i > 0; --i) answer.push_back(ReadLine(member, false));
    member.working = false;
    return answer;
}

void Crew::KeepOthersRunning() {
    // A step's slice that another member has answered already is read now, so that it too runs on while this
    // member holds the step back; the step takes the answer from here.
    for (auto& other : members_) {
        if (!other->live || !other->sliceDue || !Answered(*other)) continue;
        other->sliceDue = false;
        try {
            const auto answer = ReadAnswer(*other, false);
            other->ranAt = Clock::now();
            if (answer.front() != "ok") other->sliceError = other->name + ": wait failed: " + answer.front();
        } catch (const CrewError& error) {
            other->sliceError = error.what();
        }
    }
    std::vector<Member*> running;
    for (auto& other : members_) {
        if (!other->live || other->startDue || other->working) continue;
        const double frames = std::max(1.0, std::ceil(kKeepOthersSlice / other->frameSeconds - 1e-9));
        try {
            Write(*other, "wait " + Number(frames * other->frameSeconds) + "\n");
            other->working = true;
            running.push_back(other.get());
        } catch (const CrewError&) {
            // it has ended; the next command sent to it says so
        }
    }
    for (Member* other : running) {
        try {
            ReadAnswer(*other, false);
            other->ranAt = Clock::now();
        } catch (const CrewError&) {
            // as above: a member out of step is closed, and says why when it is next used
        }
        other->working = false;
    }
}

bool Crew::Answered(const Member& member) {
    if (member.pending.find('\n') != std::string::npos) return true;
    pollfd wanted{member.channel, POLLIN, 0};
    return poll(&wanted, 1, 0) > 0;
}

void Crew::KeepIdleRunning() {
    const auto idleSince =
        Clock::now() - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kKeepOthersAfter));
    if (std::any_of(members_.begin(), members_.end(), [&](const auto& other) {
            return other->live && !other->startDue && !other->working && other->ranAt <= idleSince;
        }))
        KeepOthersRunning();
}

void Crew::AwaitStart(Member& member) {
    if (!member.startDue) return;
    member.startDue = false;
    const auto answer = ReadAnswer(member, true);
    if (answer.front() != "ok") Fail(member, "could not start", true);  // its answer says why
}

std::vector<std::string> Crew::Send(std::size_t number, const std::string& line) {
    if (line.find_first_of("\r\n") != std::string::npos) throw CrewError("a command is one line: " + line);
    std::optional<CommandLine> command;
    try {
        command = CommandLine::Parse(line);
        if (!command) return {};  // the pilot answers nothing to it
    } catch (const std::invalid_argument&) {
        // the pilot answers the fault
    }
    Member& member = LiveMember(number);
    AwaitStart(member);
    Write(member, line + "\n");
    // Many quick commands to one member leave the others without frames as surely as one long command.
    member.working = true;
    KeepIdleRunning();
    auto answer = ReadAnswer(member, true);
    if (command && command->name == "quit" && answer.front() == "ok") {
        const auto code = member.process->Wait(kEndingSeconds);
        member.ended = code ? "quit (" + ChildProcess::Describe(*code) + ")" : "quit, then killed";
        if (!code) member.process->Kill();
        member.Close();
    }
    return answer;
}

nlohmann::json Crew::State(std::size_t number, std::string_view query) {
    const std::string command = "state " + std::string(query);
    const auto answer = Send(number, command);
    Member& member = Get(number);
    if (!answer.front().starts_with("ok ")) Fail(member, command + " failed: " + answer.front(), false);
    try {
        return nlohmann::json::parse(answer.front().substr(3));
    } catch (const nlohmann::json::exception&) {
        Fail(member, command + " answered no JSON", false);
    }
}

void Crew::Step(double seconds, double slice) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) throw CrewError("step: the time must be zero or more seconds");
    if (!(slice > 0) || !std::isfinite(slice)) throw CrewError("step: the slice must be a positive time");
    for (auto& member : members_)
        if (member->live) AwaitStart(*member);
    const double start = time_;
    const auto slices = static_cast<long long>(std::ceil(seconds / slice - 1e-9));
    for (long long k = 1; k <= slices; ++k) {
        const double target = k == slices ? start + seconds : start + static_cast<double>(k) * slice;
        std::optional<CrewError> failure;
        std::vector<Member*> running;
        for (auto& member : members_) {
            if (!member->live) continue;
            const double owed = target - member->clock;
            const double frames = owed > 0 ? std::ceil(owed / member->frameSeconds - 1e-9) : 0;
            if (frames <= 0) continue;
            const double wait = frames * member->frameSeconds;
            try {
                Write(*member, "wait " + Number(wait) + "\n");
                member->working = true;
                member->sliceDue = true;
                member->sliceError.clear();
                member->clock += wait;
                running.push_back(member.get());
            } catch (const CrewError& error) {
                if (!failure) failure = error;
            }
        }
        for (Member* member : running) {
            try {
                if (member->sliceDue) {  // else it was read while another held the step back
                    member->sliceDue = false;
                    const auto answer = ReadAnswer(*member, true);
                    member->ranAt = Clock::now();
                    if (answer.front() != "ok") Fail(*member, "wait failed: " + answer.front(), false);
                } else if (!member->sliceError.empty()) {
                    throw CrewError(member->sliceError);
                }
            } catch (const CrewError& error) {
                if (!failure) failure = error;
            }
        }
        if (failure) {
            time_ = target;
            throw *failure;
        }
        time_ = target;
        KeepPace();
    }
    time_ = start + seconds;
}

void Crew::SetPace(double gameSecondsPerRealSecond) {
    if (!(gameSecondsPerRealSecond >= 0) || !std::isfinite(gameSecondsPerRealSecond))
        throw CrewError("pace: the game seconds a real second must be zero or more");
    pace_ = gameSecondsPerRealSecond;
    paceGameStart_ = time_;
    paceRealStart_ = Clock::now();
}

void Crew::KeepPace() {
    if (pace_ <= 0) return;
    const double real = std::chrono::duration<double>(Clock::now() - paceRealStart_).count();
    const double ahead = (time_ - paceGameStart_) / pace_ - real;
    if (ahead > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(ahead));
    } else if (ahead < -1) {
        // The members ran slower than the pace (a busy machine, long commands): no burst to catch up.
        paceGameStart_ = time_;
        paceRealStart_ = Clock::now();
    }
}

nlohmann::json Crew::WaitUntil(std::size_t number, std::string_view query, const Predicate& predicate,
                               double virtualTimeout, double slice, double realTimeout) {
    if (!(virtualTimeout >= 0) || !std::isfinite(virtualTimeout))
        throw CrewError("wait until: the timeout must be zero or more seconds");
    const std::string command = "state " + std::string(query);
    const double until = time_ + virtualTimeout;
    std::vector<pid_t> pids;
    for (std::size_t m = 0; m < members_.size(); ++m) pids.push_back(Pid(m));
    BusyClock clock(std::move(pids));
    while (true) {
        const auto answer = Send(number, command);
        if (answer.front().starts_with("ok ")) {
            nlohmann::json state;
            try {
                state = nlohmann::json::parse(answer.front().substr(3));
            } catch (const nlohmann::json::exception&) {
                Fail(Get(number), command + " answered no JSON", false);
            }
            if (predicate(state)) return state;
        }
        if (time_ >= until - 1e-9)
            Fail(Get(number), command + " did not come true within " + Number(virtualTimeout) + " s of game time",
                 false);
        if (clock.Spent(realTimeout))
            Fail(Get(number), command + " did not come true within " + clock.Describe(realTimeout), false);
        Step(std::min(slice, until - time_), slice);
    }
}

void Crew::Kill(std::size_t number) {
    Member& member = Get(number);
    if (!member.live) return;
    member.process->Kill();
    member.ended = "killed";
    member.Close();
}

int Crew::Quit(std::size_t number) {
    Member& member = LiveMember(number);
    const auto answer = Send(number, "quit");
    if (member.live) Fail(member, "did not quit: " + answer.front(), true);
    return member.process->ExitCode().value_or(-1);
}

}  // namespace pilot
