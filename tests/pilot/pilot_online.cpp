// The room service as a playthrough drives it directly: connect, make or enter a room, leave, and what the
// room looks like from this client, down to every network view and the calls that its objects take.
#include "pilot/command_line.h"
#include "pilot/pilot.h"

#include "app/game.h"
#include "engine/net/network_view.h"
#include "engine/net/room_service.h"
#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"

#include <ostream>
#include <set>

namespace pilot {
namespace {

// Turns the words of an online command into one call on the room service, and answers the online
// and traffic queries with JSON built from that service and the loaded scenes. Both fetch the
// service through Rooms when they run, so a game without one gives a PilotError instead of a null
// pointer. The ok of a command means only that the request went out, so a playthrough has to read
// the online query afterwards to learn whether the room was entered. Nothing is kept here between
// calls.
engine::RoomService& Rooms() {
    engine::RoomService* rooms = engine::RoomService::Find();
    if (!rooms) throw PilotError("online: the game has no room service");
    return *rooms;
}

// Turns a refused request into a PilotError that names the request. Passing says nothing about how
// the request ends.
void Expect(bool sent, const std::string& what) {
    if (!sent) throw PilotError("online: " + what + " cannot be sent now");
}

/// The remote calls that reach the view: those of the components on its object and below it, down to any
/// object with a view of its own, as calls are dispatched.
nlohmann::json CallsOf(const engine::NetworkView& view) {
    // Several components under one view can declare the same call; the set keeps each name once,
    // and the JSON array comes out sorted.
    std::set<std::string> names;
    // The lambda takes itself as a parameter, because it cannot use its own auto variable while
    // that type is still being deduced.
    auto walk = [&](auto& self, const engine::SceneObject& object) -> void {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            const engine::Component& component = object.ComponentAt(i);
            if (const auto* schema = engine::ComponentRegistry::Shared().SchemaOf(component))
                for (const auto& call : schema->remoteCalls) names.insert(call->name);
        }
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            const engine::SceneObject& child = object.Child(i);
            // A child with its own view ends the descent there, so neither its calls nor those
            // below it count for this view.
            if (!child.GetComponent<engine::NetworkView>()) self(self, child);
        }
    };
    walk(walk, view.Owner());
    return names;
}

nlohmann::json Views(engine::Engine& engine) {
    nlohmann::json views = nlohmann::json::array();
    engine::SceneManager& scenes = engine.Scenes();
    auto walk = [&](auto& self, engine::SceneObject& object) -> void {
        // An object being destroyed is left out together with everything below it.
        if (object.Destroying()) return;
        // An id of 0 keeps the view itself out of the list, but the walk still goes on to the
        // children.
        if (const auto* view = object.GetComponent<engine::NetworkView>(); view && view->ViewId() != 0)
            views.push_back({{"id", view->ViewId()},
                             {"owner", view->OwnerNumber()},
                             {"creator", view->CreatorNumber()},
                             {"mine", view->IsMine()},
                             {"template", view->TemplateName()},
                             {"path", object.Path()},
                             {"position", {object.Position().x, object.Position().y}},
                             {"calls", CallsOf(*view)}});
        for (std::size_t i = 0; i < object.ChildCount(); ++i) self(self, object.Child(i));
    };
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
        engine::Scene& scene = scenes.SceneAt(s);
        if (scene.Unloading()) continue;
        for (std::size_t r = 0; r < scene.RootCount(); ++r) walk(walk, scene.Root(r));
    }
    return views;
}

}  // namespace

void Pilot::Online(const CommandLine& command, std::ostream& out) {
    engine::RoomService& rooms = Rooms();
    const std::string& what = command.Word(0, "what");
    // A lambda, so that word 2 is read for create alone: "create camp 2" allows 2 players, and
    // "create camp" falls back to 4.
    auto maxPlayers = [&] { return static_cast<int>(command.NumberOr(2, 4)); };
    if (what == "connect") {
        Expect(rooms.ConnectUsingSettings(), "a connection");
    } else if (what == "create") {
        engine::protocol::RoomOptions options;
        options.maxPlayers = maxPlayers();
        Expect(rooms.CreateRoom(command.Word(1, "room"), options), "the creation");
    } else if (what == "join") {
        Expect(rooms.JoinRoom(command.Word(1, "room")), "the join");
    } else if (what == "rejoin") {
        Expect(rooms.RejoinRoom(command.Word(1, "room")), "the rejoin");
    } else if (what == "random") {
        // With no room name to give, the limit is word 1 here, and it is 0 when left out.
        Expect(rooms.JoinRandomRoom({}, static_cast<int>(command.NumberOr(1, 0))), "the join");
    } else if (what == "leave") {
        // Only the exact word inactive passes true; a bare leave or any other word passes false.
        Expect(rooms.LeaveRoom(command.words.size() > 1 && command.words[1] == "inactive"), "the leave");
    } else if (what == "disconnect") {
        rooms.Disconnect();
    } else {
        throw PilotError(
            "online: connect, create ROOM [MAX], join ROOM, rejoin ROOM, random [MAX], leave "
            "[inactive] or disconnect, not " +
            what);
    }
    out << "ok\n";
}

void Pilot::AddOnlineQueries() {
    AddQuery("online", [](Pilot& pilot, const std::string&) {
        engine::RoomService& rooms = Rooms();
        nlohmann::json state{{"connected", rooms.IsConnected()},
                             {"ready", rooms.IsConnectedAndReady()},
                             {"inRoom", rooms.InRoom()},
                             {"master", rooms.IsMasterClient()}};
        // Outside a room the keys room, masterNumber and players are absent, not null, so a reader
        // has to look at inRoom first or test for them.
        if (const engine::NetRoom* room = rooms.CurrentRoom()) {
            state["room"] = room->name;
            state["masterNumber"] = room->masterNumber;
            nlohmann::json players = nlohmann::json::array();
            for (const engine::NetPlayer& player : room->players)
                players.push_back({{"number", player.number},
                                   {"nickName", player.nickName},
                                   {"inactive", player.inactive},
                                   {"local", player.isLocal}});
            state["players"] = std::move(players);
        }
        if (const engine::NetPlayer* local = rooms.LocalPlayer()) state["local"] = local->number;
        state["views"] = Views(pilot.GetGame().GetEngine());
        return state;
    });
    AddQuery("traffic", [](Pilot&, const std::string&) {
        const engine::RoomClient::Counters counters = Rooms().Client().GetCounters();
        // Starts as an object, so that a client that has sent no calls still reports {} and not
        // null.
        nlohmann::json sent = nlohmann::json::object();
        for (const auto& [name, tally] : Rooms().Client().CallsSent())
            sent[name] = {{"count", tally.calls}, {"bytes", tally.bytes}};
        return nlohmann::json{{"messagesSent", counters.messagesSent},
                              {"messagesReceived", counters.messagesReceived},
                              {"bytesSent", counters.bytesSent},
                              {"bytesReceived", counters.bytesReceived},
                              {"wireBytesSent", counters.wireBytesSent},
                              {"wireBytesReceived", counters.wireBytesReceived},
                              {"sent", std::move(sent)}};
    });
}

}  // namespace pilot
