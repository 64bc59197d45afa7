/*
 * Loads a room server process with 1,000 clients in rooms of four and reports the relay latency,
 * the lost calls and the server's peak memory. RoomServerFigures starts the server, spreads the
 * clients over Worker threads, waits until every room is full and then publishes a Schedule that
 * the workers read in each pass. Messages carry their send time on a clock shared by the whole
 * process, so a receiver takes latency as a plain difference. Workers gather samples in vectors of
 * their own without locks; these are read after the threads are joined.
 */
#include "room_server_bench.h"

#include "engine/net/room_client.h"
#include "engine/services/log.h"
#include "pilot/server_process.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace bench {
namespace {

// 250 rooms of 4 make 1,000 clients. Rooms are dealt to the 4 threads in turn, so two threads
// carry 63 rooms and two carry 62.
constexpr int kRooms = 250;
constexpr int kRoomSize = 4;
constexpr int kClients = kRooms * kRoomSize;
constexpr int kThreads = 4;
// Twenty streams a second from each client, 20,000 a second in all, beside one call a second from
// each.
constexpr double kStreamPeriod = 1.0 / 20;
constexpr double kCallPeriod = 1;
// The warm-up carries streams alone; calls begin with the measured time. Nothing new is sent in
// the drain, which leaves messages still under way time to arrive before the clients close.
constexpr double kWarmUpSeconds = 2;
constexpr double kMeasureSeconds = 10;
constexpr double kDrainSeconds = 2;
constexpr double kServerStartSeconds = 10;
constexpr double kJoinSeconds = 20;
constexpr double kCloseSeconds = 1;
constexpr double kServerStopSeconds = 5;
/// Whatever happens, the bench ends by then: a stuck client or server never holds it up.
constexpr double kWholeRunSeconds = 50;
constexpr const char* kMethod = "BenchTick";
// The start value of the schedule's times: every clock reading is below it, so a time that has not
// been set yet counts as not reached.
constexpr double kNever = std::numeric_limits<double>::infinity();

/// One steady clock for the whole process, so that a receiver can subtract a sender's time stamp.
const std::chrono::steady_clock::time_point kEpoch = std::chrono::steady_clock::now();
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now() - kEpoch).count(); }

/// When the load changes, set once by the conductor and read by every worker.
struct Schedule {
    std::atomic<double> streamFrom{kNever};
    std::atomic<double> measureFrom{kNever};
    std::atomic<double> measureUntil{kNever};
    std::atomic<bool> closing{false};
};

// The creator sets open once it is inside, and the other three players wait for that before they
// ask to join; the name alone does not tell them that the room exists.
struct Room {
    std::string name;
    std::atomic<bool> open{false};
};

/// What went wrong, from any thread; the first few are kept for the message.
class Failures {
public:
    // The count rises under the same lock as the list, so Text sees the two in step. It is atomic
    // as well, so that Count can be polled without the lock. After 15 failures Text gives 12 lines
    // and "... and 3 more".
    void Add(std::string line) {
        std::lock_guard lock(mutex_);
        if (lines_.size() < 12) lines_.push_back(std::move(line));
        count_.fetch_add(1);
    }
    int Count() const { return count_.load(); }
    std::string Text() const {
        std::lock_guard lock(mutex_);
        std::string text;
        for (const std::string& line : lines_) text += "  " + line + "\n";
        if (count_ > static_cast<int>(lines_.size()))
            text += fmt::format("  ... and {} more\n", count_ - static_cast<int>(lines_.size()));
        return text;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    std::atomic<int> count_{0};
};

struct Shared {
    Schedule schedule;
    Failures failures;
    std::array<Room, kRooms> rooms;
    std::uint16_t port = 0;
};

/// Streamed entries are [viewId, state] pairs; the state ends with the sender's time stamp.
engine::NetArray StreamEntries(std::int64_t viewId, const engine::NetArray& state) {
    // The outer array is the list of entries and the inner one the pair, so a client's single
    // marker still travels as a list of one.
    return {engine::NetValue(engine::NetArray{engine::NetValue(viewId), engine::NetValue(state)})};
}

/// Calls `take(viewId, state)` for each entry of a received stream; false when an entry has another shape.
template <class F>
bool ForEachEntry(const engine::NetArray& entries, F&& take) {
    for (const engine::NetValue& entry : entries) {
        const engine::NetArray* pair = entry.AsArray();
        if (!pair || pair->size() != 2) return false;
        const auto viewId = (*pair)[0].AsInt();
        const engine::NetArray* state = (*pair)[1].AsArray();
        if (!viewId || !state) return false;
        take(*viewId, *state);
    }
    return true;
}

/// Each client streams and calls on its own marker only, a view of its player's block.
bool SendersView(std::int64_t sender, std::int64_t viewId) {
    // Integer division gives the block's number: player 2 owns the ids from 2 * kViewBlock up to,
    // but not including, 3 * kViewBlock. The tests for positive numbers keep an id below the first
    // block from matching a sender of 0.
    return sender > 0 && viewId > 0 && viewId / engine::protocol::kViewBlock == sender;
}

/// The calls that one receiver got from one sender: each sequence number once, in order.
struct Receipt {
    std::vector<bool> seen;
    std::int64_t highest = -1;
    std::int64_t distinct = 0;
};

/// One player of the load: connects, makes or joins its room, adds its marker object, then streams and calls.
class BenchClient final : public engine::RoomClientListener {
public:
    // The latencies vector is the worker's own and shared by all its clients. It needs no lock,
    // because the callbacks that fill it run on the thread that services them.
    BenchClient(int index, Shared& shared, std::vector<float>& latencies)
        : index_(index),
          roomIndex_(index / kRoomSize),
          creator_(index % kRoomSize == 0),
          shared_(shared),
          latencies_(latencies),
          client_(*this) {}

    void Connect() {
        engine::ConnectSettings settings;
        settings.server = {"127.0.0.1", shared_.port};
        settings.nickName = fmt::format("bench{}", index_);
        if (client_.Connect(settings)) {
            step_ = Step::connecting;
        } else {
            Fail("could not start connecting");
        }
    }

    /// What is due before this pass's Service: room operations, the marker, streams and calls.
    void Tick(double now) {
        Room& room = shared_.rooms[static_cast<std::size_t>(roomIndex_)];
        // The creator goes ahead at once; the others come back here on each pass until their room
        // is open. Moving to joining keeps the request from being sent twice.
        if (step_ == Step::welcomed && (creator_ || room.open.load())) {
            engine::protocol::RoomOptions options;
            options.maxPlayers = kRoomSize;
            const bool sent = creator_ ? client_.CreateRoom(room.name, options) : client_.JoinRoom(room.name);
            if (sent) {
                step_ = Step::joining;
            } else {
                Fail(creator_ ? "could not send CreateRoom" : "could not send JoinRoom");
            }
        }
        if (step_ != Step::inRoom) return;
        // Zero stands for no view yet, so the marker is sent a single time, on the first pass
        // inside the room.
        if (viewId_ == 0) {
            viewId_ = client_.AllocateViewId();
            engine::protocol::Instantiate marker;
            marker.viewId = viewId_;
            marker.templateName = "BenchMarker";
            marker.position = {static_cast<float>(index_), 0};
            if (!client_.SendInstantiate(marker)) Fail("could not send its marker");
        }
        // Once the room has held four active players, ready_ stays true even if one leaves later.
        // The conductor relies on this when it adds up the workers' counters.
        if (!ready_) {
            const engine::NetRoom* current = client_.CurrentRoom();
            ready_ = current && std::count_if(current->players.begin(), current->players.end(),
                                              [](const engine::NetPlayer& p) { return !p.inactive; }) == kRoomSize;
        }
        const Schedule& schedule = shared_.schedule;
        // streamFrom is read first, and the conductor stores it last. A worker that sees it set
        // therefore also sees the two measuring times, and not the infinity they start with.
        const double streamFrom = schedule.streamFrom.load();
        const double measureFrom = schedule.measureFrom.load();
        const double measureUntil = schedule.measureUntil.load();
        if (now < streamFrom || now >= measureUntil) return;
        // Each client keeps its own phase within the period, so that the load is spread evenly.
        const double phase = static_cast<double>(index_) / kClients;
        // Zero means that no time has been chosen yet. Client 500 has phase 0.5: its first stream
        // is due 25 ms after streamFrom and its first call half a second after measureFrom.
        if (nextStream_ == 0) nextStream_ = streamFrom + phase * kStreamPeriod;
        if (nextCall_ == 0) nextCall_ = measureFrom + phase * kCallPeriod;
        if (now >= nextStream_) {
            // The stamp is taken right before sending rather than from the start of the pass, so
            // that time spent on this client's earlier steps does not count as latency.
            const double sentAt = Now();
            const double angle = sentAt * 0.7 + index_;
            client_.SendStream(
                StreamEntries(viewId_, {engine::NetValue(std::cos(angle) * 10), engine::NetValue(std::sin(angle) * 10),
                                        engine::NetValue(angle), engine::NetValue(sentAt)}));
            // A client that falls behind does not send its whole backlog. If it is 200 ms late,
            // the next due time becomes now minus 50 ms instead of now minus 150 ms, which drops
            // the older streams and avoids a burst that would distort the load.
            nextStream_ = std::max(nextStream_ + kStreamPeriod, now - kStreamPeriod);
        }
        if (now >= nextCall_ && nextCall_ < measureUntil) {
            engine::protocol::Call call;
            call.viewId = viewId_;
            call.method = kMethod;
            call.target = engine::protocol::CallTarget::all;
            // The sequence number comes first and the time stamp second, the order in which
            // OnCalled reads them. The number goes up only after a successful send, so the numbers
            // that go out have no gaps.
            call.arguments = {engine::NetValue(callsSent_), engine::NetValue(Now())};
            if (client_.SendCall(call)) {
                ++callsSent_;
            } else {
                Fail("could not send a call");
            }
            // Calls are not dropped as late streams are: the due time moves on by exactly one
            // period, and a late client makes up for them on its next passes. With the first call
            // due less than a second into a measured time of 10 seconds, a client has at most 10
            // calls to send, numbered 0 to 9.
            nextCall_ += kCallPeriod;
        }
    }

    void Service(double now) { client_.Service(now); }
    void Disconnect() {
        if (client_.IsConnected()) client_.Disconnect();
    }

    // Relies on the order of Step: welcomed, joining and inRoom count as connected, while gone
    // comes after them and has to be excluded by name.
    bool Connected() const { return step_ >= Step::welcomed && step_ != Step::gone; }
    bool Ready() const { return ready_; }
    int Number() const { return number_; }
    int RoomIndex() const { return roomIndex_; }
    std::int64_t CallsSent() const { return callsSent_; }
    std::int64_t Duplicates() const { return duplicates_; }
    std::int64_t OutOfOrder() const { return outOfOrder_; }
    std::int64_t Strays() const { return strays_; }
    /// Distinct calls received from the player of this number.
    std::int64_t ReceivedFrom(int number) const {
        const auto found = receipts_.find(number);
        return found == receipts_.end() ? 0 : found->second.distinct;
    }

    void OnConnectedToMaster() override {
        // Moves on from connecting alone, so that another such callback later in the run does not
        // send the client back to creating or joining.
        if (step_ == Step::connecting) step_ = Step::welcomed;
    }
    void OnDisconnected(engine::protocol::DisconnectCause cause) override {
        // Once closing is set the end of the connection is expected; before that it is a failure
        // of the run.
        if (!shared_.schedule.closing.load()) Fail(fmt::format("disconnected with cause {}", static_cast<int>(cause)));
        step_ = Step::gone;
    }
    void OnJoinedRoom() override {
        step_ = Step::inRoom;
        if (const engine::NetPlayer* local = client_.LocalPlayer()) number_ = local->number;
        // Opened from the callback and not when the request is sent, so that the others cannot ask
        // for a room that the server has yet to make.
        if (creator_) shared_.rooms[static_cast<std::size_t>(roomIndex_)].open.store(true);
    }
    void OnCreateRoomFailed(std::int16_t code, const std::string& message) override {
        Fail(fmt::format("could not create its room: {} {}", code, message));
    }
    void OnJoinRoomFailed(std::int16_t code, const std::string& message) override {
        Fail(fmt::format("could not join its room: {} {}", code, message));
    }
    void OnLeftRoom() override {
        if (!shared_.schedule.closing.load()) Fail("left its room");
    }

    void OnStreamed(const engine::protocol::Streamed& streamed) override {
        const double now = Now();
        const double from = shared_.schedule.measureFrom.load();
        const double until = shared_.schedule.measureUntil.load();
        const bool read = ForEachEntry(streamed.entries, [&](std::int64_t viewId, const engine::NetArray& state) {
            const auto sentAt = state.empty() ? std::nullopt : state.back().AsNumber();
            if (!sentAt || !SendersView(streamed.sender, viewId)) {
                ++strays_;
            } else if (*sentAt >= from && *sentAt < until) {
                latencies_.push_back(static_cast<float>((now - *sentAt) * 1000));
            }
        });
        if (!read) ++strays_;
    }

    void OnCalled(const engine::protocol::Called& called) override {
        const double now = Now();
        const auto sequence = called.arguments.size() == 2 ? called.arguments[0].AsInt() : std::nullopt;
        const auto sentAt = called.arguments.size() == 2 ? called.arguments[1].AsNumber() : std::nullopt;
        // The upper bound on the sequence limits the seen vector, which is resized to the number
        // received, to 1,001 entries; a wild number is counted as a stray instead.
        if (called.method != kMethod || !SendersView(called.sender, called.viewId) || !sequence || !sentAt ||
            *sequence < 0 || *sequence > 1000) {
            ++strays_;
            return;
        }
        // No check of the time window is needed as in OnStreamed, because clients send calls in
        // the measured time alone.
        latencies_.push_back(static_cast<float>((now - *sentAt) * 1000));
        Receipt& receipt = receipts_[called.sender];
        const auto at = static_cast<std::size_t>(*sequence);
        if (receipt.seen.size() <= at) receipt.seen.resize(at + 1);
        // A repeated number leaves distinct alone, so a duplicate cannot hide a lost call in the
        // final difference.
        if (receipt.seen[at]) {
            ++duplicates_;
            return;
        }
        // A gap by itself is not out of order. Of the numbers 0, 2, 1 the last counts once, being
        // lower than the highest seen; 0, 2, 3 counts nothing here and shows up as a lost call
        // instead.
        if (*sequence < receipt.highest) ++outOfOrder_;
        receipt.seen[at] = true;
        receipt.highest = std::max(receipt.highest, *sequence);
        ++receipt.distinct;
    }

private:
    // The order matters to Connected, which compares steps by value.
    enum class Step { idle, connecting, welcomed, joining, inRoom, gone };

    void Fail(const std::string& what) {
        shared_.failures.Add(fmt::format("client {} (room {}): {}", index_, roomIndex_, what));
    }

    int index_;
    int roomIndex_;
    bool creator_;
    Shared& shared_;
    std::vector<float>& latencies_;
    engine::RoomClient client_;
    Step step_ = Step::idle;
    bool ready_ = false;
    int number_ = 0;
    std::int64_t viewId_ = 0;
    double nextStream_ = 0;
    double nextCall_ = 0;
    std::int64_t callsSent_ = 0;
    std::map<std::int64_t, Receipt> receipts_;
    std::int64_t duplicates_ = 0;
    std::int64_t outOfOrder_ = 0;
    std::int64_t strays_ = 0;
};

/// One thread of the load: its own clients, serviced in turn until told to stop.
struct Worker {
    std::vector<std::unique_ptr<BenchClient>> clients;
    std::vector<float> latencies;
    // The time of each pass over all clients within the measured time. Long passes mean that the
    // load itself is slow and adds to the latencies, which is why their 99th percentile is
    // reported beside them.
    std::vector<float> passMs;
    std::atomic<int> connected{0};
    std::atomic<int> ready{0};
    std::thread thread;

    // Runs on the worker's thread, and the clients are used by that thread alone until it is
    // joined. The conductor sees progress through the two atomic counters, which are stored once a
    // pass, after all clients had their turn.
    void Run(const Schedule& schedule) {
        for (auto& client : clients) client->Connect();
        while (!schedule.closing.load()) {
            const double start = Now();
            int nowConnected = 0;
            int nowReady = 0;
            for (auto& client : clients) {
                // The time is read afresh for every client, as a pass over some 250 of them can
                // take long enough to matter for what is due.
                client->Tick(Now());
                client->Service(Now());
                nowConnected += client->Connected() ? 1 : 0;
                nowReady += client->Ready() ? 1 : 0;
            }
            connected.store(nowConnected);
            ready.store(nowReady);
            const double spent = Now() - start;
            if (start >= schedule.measureFrom.load() && start < schedule.measureUntil.load())
                passMs.push_back(static_cast<float>(spent * 1000));
            // A pass that was quick leaves the sockets alone for the rest of a millisecond.
            if (spent < 0.001) std::this_thread::sleep_for(std::chrono::duration<double>(0.001 - spent));
        }
        // A disconnect still needs servicing to reach the server, so the clients are kept running
        // for another second.
        for (auto& client : clients) client->Disconnect();
        const double until = Now() + kCloseSeconds;
        while (Now() < until) {
            for (auto& client : clients) client->Service(Now());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

// Takes the nearest rank: for 150 values and 0.99 the rank is ceil(148.5) = 149, at index 148. The
// clamp keeps the rank within 1 and the size. nth_element reorders the caller's vector but loses
// nothing, so a second percentile can be taken from the same one. No values give NaN.
float Percentile(std::vector<float>& values, double fraction) {
    if (values.empty()) return std::numeric_limits<float>::quiet_NaN();
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, values.size()) - 1);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

/// A thousand sockets in one process: more than some systems allow by default.
void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    constexpr rlim_t kWanted = 4096;
    if (limit.rlim_cur >= kWanted) return;
    // A process may raise its soft limit up to the hard one without privileges, so a lower hard
    // limit is accepted as it is. Child processes started afterwards inherit the new limit.
    limit.rlim_cur = std::min(kWanted, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
}

/// Ends the process, with a line on standard error, unless dismissed in time. The server, started with a
/// signal for its parent's death, goes with it.
class Watchdog {
public:
    explicit Watchdog(double seconds)
        : thread_([this, seconds] {
              std::unique_lock lock(mutex_);
              if (dismissed_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return done_; })) return;
              fmt::print(stderr, "room server bench: not finished after {} s; giving up\n", seconds);
              std::fflush(stderr);
              // _Exit runs no destructors and no exit handlers, so a stuck thread that something
              // would join cannot hold up the end.
              std::_Exit(1);
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            // Set under the lock, so that the change cannot fall between the thread's check of
            // done_ and its wait, where the notification would be missed and the join would last
            // until the time runs out.
            done_ = true;
        }
        dismissed_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable dismissed_;
    bool done_ = false;
    std::thread thread_;
};

template <class Predicate>
bool WaitFor(double seconds, Predicate done) {
    // The condition is tested before the deadline, so one that already holds succeeds whatever the
    // time. It runs on the caller's thread about every 10 ms and may read only what is atomic or
    // locked.
    const double until = Now() + seconds;
    while (!done()) {
        if (Now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace

bool RoomServerFigures(const std::string& serverExecutable) {
    // Declared first and therefore destroyed last, so that it also covers the server's own
    // destruction on every way out.
    const Watchdog watchdog(kWholeRunSeconds);
    RaiseOpenFileLimit();
    engine::Log::SetPrintLevel(engine::LogLevel::warning);
    std::unique_ptr<pilot::ServerProcess> started;
    try {
        started = std::make_unique<pilot::ServerProcess>(serverExecutable, std::filesystem::path(),
                                                         std::vector<std::string>{}, kServerStartSeconds);
    } catch (const pilot::ServerError& error) {
        fmt::print(stderr, "room server bench: {}\n", error.what());
        return false;
    }
    pilot::ServerProcess& server = *started;
    // Stops the server and answers what went wrong, or nothing when it exited with 0.
    auto stop = [&server]() -> std::optional<std::string> {
        try {
            const int code = server.Terminate(kServerStopSeconds);
            if (code == 0) return std::nullopt;
            return fmt::format("the server exited with {}", code);
        } catch (const pilot::ServerError& error) {
            return std::string(error.what());
        }
    };

    Shared shared;
    shared.port = server.UdpPort();
    for (int i = 0; i < kRooms; ++i) shared.rooms[static_cast<std::size_t>(i)].name = fmt::format("bench-room-{}", i);
    // Declared after shared, which the clients refer to. The array never moves its elements, so
    // the references to each worker's latencies stay valid.
    std::array<Worker, kThreads> workers;
    // Whole rooms to a thread: the four players of a room are serviced by one loop.
    for (int i = 0; i < kClients; ++i) {
        Worker& worker = workers[static_cast<std::size_t>((i / kRoomSize) % kThreads)];
        worker.clients.push_back(std::make_unique<BenchClient>(i, shared, worker.latencies));
    }
    // Started after all clients have been handed out, since a worker's list must not grow while
    // its thread walks it.
    for (Worker& worker : workers) worker.thread = std::thread([&worker, &shared] { worker.Run(shared.schedule); });
    // Adds up one counter, chosen by a member pointer, over all workers. The values come from
    // slightly different moments, which does no harm to ready because it does not fall.
    auto sum = [&workers](std::atomic<int> Worker::*counter) {
        int total = 0;
        for (const Worker& worker : workers) total += (worker.*counter).load();
        return total;
    };
    auto finish = [&] {
        // The workers leave their loops when they see this. The join also makes their plain
        // vectors and the clients' counters readable from this thread.
        shared.schedule.closing.store(true);
        for (Worker& worker : workers) worker.thread.join();
    };

    // The first failure ends the wait, so a refused client does not cost the full 20 seconds.
    const bool joined =
        WaitFor(kJoinSeconds, [&] { return sum(&Worker::ready) == kClients || shared.failures.Count() > 0; });
    if (!joined || shared.failures.Count() > 0) {
        const int connected = sum(&Worker::connected);
        const int ready = sum(&Worker::ready);
        finish();
        fmt::print(stderr, "room server bench: {} of {} clients connected and {} in full rooms{}\n{}", connected,
                   kClients, ready, joined ? "" : fmt::format(" after {} s", kJoinSeconds), shared.failures.Text());
        if (const auto stopError = stop()) fmt::print(stderr, "room server bench: {}\n", *stopError);
        return false;
    }

    // A tenth of a second ahead, so that the workers have read the schedule before the first
    // stream is due.
    const double streamFrom = Now() + 0.1;
    shared.schedule.measureFrom.store(streamFrom + kWarmUpSeconds);
    shared.schedule.measureUntil.store(streamFrom + kWarmUpSeconds + kMeasureSeconds);
    // Stored last because it is the time that lets the clients begin. Were it seen before
    // measureFrom, a client would set its first call to infinity and never send one.
    shared.schedule.streamFrom.store(streamFrom);
    std::this_thread::sleep_for(
        std::chrono::duration<double>(streamFrom + kWarmUpSeconds + kMeasureSeconds + kDrainSeconds - Now()));
    finish();
    // Read while the server is still running; stop comes at the very end.
    const auto peakKb = server.PeakResidentKb();

    std::vector<float> latencies;
    std::vector<float> passMs;
    for (Worker& worker : workers) {
        latencies.insert(latencies.end(), worker.latencies.begin(), worker.latencies.end());
        passMs.insert(passMs.end(), worker.passMs.begin(), worker.passMs.end());
    }
    std::vector<const BenchClient*> clients;
    for (const Worker& worker : workers)
        for (const auto& client : worker.clients) clients.push_back(client.get());
    // The workers hold the rooms in turn, so the list is put in room order. The loop below steps
    // by kRoomSize and needs the four players of a room side by side; their order within the room
    // does not matter, since each pair is visited both ways.
    std::sort(clients.begin(), clients.end(),
              [](const BenchClient* a, const BenchClient* b) { return a->RoomIndex() < b->RoomIndex(); });
    std::int64_t expected = 0;
    std::int64_t received = 0;
    std::int64_t callsSent = 0;
    std::int64_t duplicates = 0;
    std::int64_t outOfOrder = 0;
    std::int64_t strays = 0;
    for (std::size_t first = 0; first < clients.size(); first += kRoomSize) {
        for (std::size_t s = first; s < first + kRoomSize; ++s) {
            const BenchClient& sender = *clients[s];
            callsSent += sender.CallsSent();
            for (std::size_t r = first; r < first + kRoomSize; ++r) {
                // A sender's own copy is left out, so each call stands for three receipts: 10
                // calls from each of 1,000 clients are expected to give 30,000.
                if (r == s) continue;
                expected += sender.CallsSent();
                received += clients[r]->ReceivedFrom(sender.Number());
            }
        }
    }
    for (const BenchClient* client : clients) {
        duplicates += client->Duplicates();
        outOfOrder += client->OutOfOrder();
        strays += client->Strays();
    }

    const std::size_t samples = latencies.size();
    const float p50 = Percentile(latencies, 0.50);
    const float p99 = Percentile(latencies, 0.99);
    fmt::print("server_relay_p50_ms {:.2f} ms\n", p50);
    fmt::print("server_relay_p99_ms {:.2f} ms\n", p99);
    // The received calls are counted without repeats, so the difference is the number of receipts
    // that never came.
    fmt::print("server_lost_calls {} calls\n", expected - received);
    if (peakKb) fmt::print("server_rss_mb {:.1f} MB\n", static_cast<double>(*peakKb) / 1024);
    std::fflush(stdout);
    fmt::print(stderr,
               "room server bench: {} clients in {} rooms on {} threads, {} latency samples, {} calls sent for {} "
               "receipts, client pass p99 {:.2f} ms\n",
               kClients, kRooms, kThreads, samples, callsSent, expected, Percentile(passMs, 0.99));

    bool ok = true;
    // Reports a problem and carries on, so that one run shows all of them. The figures are already
    // printed by then, and a false result does not take them back.
    auto fault = [&ok](const std::string& text) {
        fmt::print(stderr, "room server bench: {}\n", text);
        ok = false;
    };
    if (shared.failures.Count() > 0) fault("clients failed during the load:\n" + shared.failures.Text());
    if (!peakKb) fault("the server's peak memory could not be read");
    if (duplicates > 0) fault(fmt::format("{} reliable calls arrived twice", duplicates));
    if (outOfOrder > 0) fault(fmt::format("{} reliable calls arrived out of order", outOfOrder));
    if (strays > 0) fault(fmt::format("{} received calls or stream entries were not what was sent", strays));
    if (samples == 0) fault("nothing was relayed");
    if (const auto stopError = stop()) fault(*stopError);
    return ok;
}

}  // namespace bench
