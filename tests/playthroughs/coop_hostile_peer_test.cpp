// A peer with bad intent in a room of real game processes: it joins as any player does, then sends every
// remote call that the game registers, to every view it can find, from the wrong sender, with the wrong
// number of arguments, values of the wrong kinds, numbers out of every range, hostile text and oversized
// bytes; it makes objects of the game's templates with junk data and tries to take and destroy what is not
// its own. Every game process must still run, answer and play together afterwards, a late joiner who gets
// the junk that the room kept included, and no log may show a crash or undefined behaviour.
//
// The calls come from the component registry, so that calls added later are covered without a change here.
#include "coop.h"

#include "pilot/hostile_peer.h"

#include "app/game.h"
#include "engine/net/remote_call.h"
#include "engine/scene/schema.h"

#include <gmock/gmock.h>

#include <iostream>
#include <limits>
#include <map>
#include <set>

namespace {

using coop::json;
using engine::NetArray;
using engine::NetValue;
using engine::protocol::CallTarget;

constexpr const char* kRoom = "Hostile";

/// Every remote call that the game registers, by name, with the samples of every component type that takes
/// it (two types may take one name with different arguments).
std::map<std::string, std::vector<NetArray>> RegisteredCalls() {
    greyfen::RegisterAllComponents();
    const engine::ComponentRegistry& registry = engine::ComponentRegistry::Shared();
    std::map<std::string, std::vector<NetArray>> calls;
    for (const std::string& type : registry.Names())
        for (const auto& call : registry.Find(type)->remoteCalls) {
            auto& samples = calls[call->name];
            if (std::find(samples.begin(), samples.end(), call->sample) == samples.end())
                samples.push_back(call->sample);
        }
    return calls;
}

struct SeenView {
    std::int64_t id = 0;
    std::string templateName;
    std::set<std::string> calls;
};

class HostilePeerPlaythrough : public coop::Crew {
protected:
    /// Runs the crew while the peer sends its queue; fails when the server cut the peer off, since what it
    /// did not send was never tried.
    void Deliver(pilot::HostilePeer& peer) {
        while (peer.Pump() > 0) {
            crew_.Step(0.05);
            ASSERT_FALSE(peer.Lost()) << "the server cut the peer off after " << peer.Sent() << " messages, cause "
                                      << static_cast<int>(*peer.Lost());
        }
        for (int i = 0; i < 40; ++i) {  // what is on its way arrives
            peer.Service();
            crew_.Step(0.05);
        }
    }

    /// Every member still runs and answers, is still in the room with the others' characters, and no log
    /// tells of a crash.
    void ExpectAllWell(const std::vector<std::size_t>& members, const std::string& when) {
        SCOPED_TRACE(when);
        for (std::size_t member : members) {
            ASSERT_TRUE(crew_.Live(member)) << crew_.Name(member) << " has ended: " << crew_.ErrorTail(member);
            const json online = Online(member);
            EXPECT_EQ(online["inRoom"], true) << crew_.Name(member);
            EXPECT_GE(CharacterOwners(online).size(), members.size()) << crew_.Name(member) << ": " << online.dump();
        }
        EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
    }

    /// The views that the members see, with the calls that reach each.
    std::vector<SeenView> Views(const std::vector<std::size_t>& members) {
        std::map<std::int64_t, SeenView> views;
        for (std::size_t member : members) {
            const json online = Online(member);
            for (const json& view : online["views"]) {
                SeenView& seen = views[view["id"].get<std::int64_t>()];
                seen.id = view["id"];
                seen.templateName = view["template"];
                for (const json& call : view["calls"]) seen.calls.insert(call.get<std::string>());
            }
        }
        std::vector<SeenView> list;
        for (auto& [id, view] : views) list.push_back(std::move(view));
        return list;
    }
};

TEST_F(HostilePeerPlaythrough, EveryRegisteredCallWithHostileArgumentsCrashesNobody) {
    const auto calls = RegisteredCalls();
    ASSERT_FALSE(calls.empty());

    // Everyone enters the sector first: a member busy loading runs no frames, and the others would not
    // answer the server meanwhile.
    const std::size_t host = Player("Host", 11), guest = Player("Guest", 22), late = Player("Late", 33);
    GoOnline(host, kRoom, true);
    GoOnline(guest, kRoom, false);
    for (std::size_t member : {host, guest})
        WaitOnline(member, [](const json& online) { return CharacterOwners(online).size() == 2; });

    pilot::HostilePeer peer(server_.Address());
    for (int i = 0; i < 400 && !peer.Ready(); ++i) {
        peer.Service();
        crew_.Step(0.05);
    }
    ASSERT_TRUE(peer.Ready()) << "the peer did not get through to the server";
    ASSERT_TRUE(peer.Client().JoinRoom(kRoom));
    for (int i = 0; i < 400 && !peer.InRoom(); ++i) {
        peer.Service();
        crew_.Step(0.05);
    }
    ASSERT_TRUE(peer.InRoom()) << "the peer did not get into the room";

    const std::vector<SeenView> views = Views({host, guest});
    ASSERT_FALSE(views.empty());
    std::size_t reached = 0;

    // 1. Every call to every view: where the call reaches the view, every hostile variant of its arguments,
    // in turn to all, to the others, to the master and kept for later joiners (small ones only, so that the
    // room keeps within its bounds); elsewhere the well-formed arguments alone.
    const CallTarget kTargets[] = {CallTarget::all, CallTarget::others, CallTarget::master, CallTarget::allBuffered,
                                   CallTarget::othersBuffered};
    std::size_t turn = 0;
    for (const SeenView& view : views)
        for (const auto& [name, samples] : calls) {
            if (!view.calls.contains(name)) {
                peer.Queue(engine::protocol::Call{view.id, name, CallTarget::all, samples.front(), false});
                continue;
            }
            ++reached;
            for (const NetArray& sample : samples)
                for (NetArray& arguments : pilot::HostileArguments(sample)) {
                    CallTarget target = kTargets[turn++ % std::size(kTargets)];
                    const bool small = NetValue(arguments).Describe(2000).size() < 1000;
                    if (!small && (target == CallTarget::allBuffered || target == CallTarget::othersBuffered))
                        target = CallTarget::all;
                    peer.Queue(engine::protocol::Call{view.id, name, target, std::move(arguments), turn % 7 == 0});
                }
        }
    // Names and views that nothing takes.
    for (const SeenView& view : views)
        for (std::string name : {std::string(), std::string(3000, 'N'), std::string("\xff\xfe"), std::string("Call\n")})
            peer.Queue(engine::protocol::Call{view.id, name, CallTarget::all, {NetValue(1)}, false});
    EXPECT_GT(reached, 0u) << "no registered call reaches any view: the game registers none on its characters?";
    Deliver(peer);
    ExpectAllWell({host, guest}, "after every call");

    // 2. A late joiner gets what the room kept of it, replayed.
    GoOnline(late, kRoom, false);
    WaitOnline(late, [](const json& online) { return CharacterOwners(online).size() == 3; });
    crew_.Step(2);
    ExpectAllWell({host, guest, late}, "after a late join");

    // 3. Objects of the game's templates with junk data; everyone's views taken and destroyed.
    std::set<std::string> templates{"no such template", std::string(300, 't')};
    for (const SeenView& view : views)
        if (!view.templateName.empty()) templates.insert(view.templateName);
    std::vector<std::int64_t> made;
    for (const std::string& name : templates)
        for (const NetArray& data :
             {NetArray{}, NetArray{NetValue("x"), NetValue(-1), NetValue(std::string(5000, 'd'))},
              NetArray(30, NetValue(std::numeric_limits<std::int64_t>::min()))}) {
            const std::int64_t id = peer.Client().AllocateViewId();
            made.push_back(id);
            peer.Queue(engine::protocol::Instantiate{id, name, {1e6f, -1e6f}, 1e30, -7, data, false});
        }
    for (const SeenView& view : Views({host, guest, late})) {
        peer.Queue(engine::protocol::TransferOwnership{view.id, peer.Number()});
        peer.Queue(engine::protocol::TransferOwnership{view.id, 999});
    }
    for (const SeenView& view : Views({host, guest, late})) peer.Queue(engine::protocol::Destroy{view.id});
    for (std::int64_t id : made) peer.Queue(engine::protocol::Destroy{id});
    Deliver(peer);
    for (std::size_t member : {host, guest, late}) {
        ASSERT_TRUE(crew_.Live(member)) << crew_.Name(member) << " has ended: " << crew_.ErrorTail(member);
        EXPECT_NO_THROW(crew_.State(member, "time")) << crew_.Name(member);
    }
    EXPECT_THAT(CrashLines(), ::testing::IsEmpty());
    std::cerr << "hostile peer: " << calls.size() << " registered calls, " << views.size() << " views, " << reached
              << " view calls reached, " << peer.Sent() << " messages sent\n";
}

}  // namespace
