#pragma once

#include "engine/net/net_value.h"
#include "engine/net/protocol.h"
#include "server/outbox.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace server {

struct RoomPlayer {
    std::int64_t number = 0;
    std::string userId;
    std::string nickName;
    engine::NetDict properties;
    bool inactive = false;
    double inactiveSince = 0;
    PeerId peer = 0;                 ///< 0 while inactive
    std::int64_t highestViewId = 0;  ///< the highest id it has made from its block
    std::size_t propertyBytes = 0;   ///< what its properties take on the wire
    std::size_t bytes = 0;           ///< what its record keeps, counted in the room's bytes
    /// The room's count of changes of control when the player last entered: it has heard of every one up to
    /// there, whatever its calls say.
    std::int64_t controlAtEntry = 0;

    engine::protocol::PlayerState State() const;
};

/// An object made with Instantiate, as the room keeps it for later joiners.
struct RoomObject {
    std::int64_t creator = 0;
    std::int64_t owner = 0;
    bool ownerChanged = false;
    engine::protocol::Instantiate object;
    std::size_t bytes = 0;
    /// The room's count of changes of control when it was made: whoever calls on it has heard of those.
    std::int64_t controlAtMaking = 0;
};

struct BufferedCall {
    std::int64_t sender = 0;
    std::int64_t viewId = 0;
    std::string method;
    engine::NetArray arguments;
    std::size_t bytes = 0;
    std::int64_t role = 0;  ///< what the sender was when the call was kept (bits of protocol::sender_role)
};

/// A change of who drives the room's views, kept a short while so that a call that its sender made before
/// hearing of it is judged by what the sender was then.
struct ControlChange {
    enum class Kind { master, owner, presence };
    Kind kind = Kind::master;
    std::int64_t count = 0;    ///< its place in the room's count of changes
    double time = 0;           ///< when it was made, on the server's clock
    std::int64_t cause = 0;    ///< the player who made it (a transfer) or whose coming or going brought it
    std::int64_t subject = 0;  ///< the view of an owner change, the player of a presence change
    std::int64_t before = 0;   ///< the master or owner before; for presence, 1 when the player was present
};

/// One room: its players by number and what it keeps for later joiners (objects in the order of their
/// making, buffered calls in the order of their arrival, owners of views that changed hands), with the
/// bytes all of it takes, which the server bounds.
class Room {
public:
    Room(std::uint64_t serial, std::string gameVersion, std::string name, engine::protocol::RoomOptions options,
         std::size_t& totalBytes);
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    std::uint64_t Serial() const { return serial_; }
    const std::string& GameVersion() const { return gameVersion_; }
    const std::string& Name() const { return name_; }
    const engine::protocol::RoomOptions& Options() const { return options_; }
    /// The room's properties, which start as the custom properties of its options.
    const engine::NetDict& Properties() const { return options_.customProperties; }
    /// Sets and removes (null) keys.
    void ChangeProperties(const engine::NetDict& changes);

    // Players.
    std::vector<RoomPlayer>& Players() { return players_; }
    const std::vector<RoomPlayer>& Players() const { return players_; }
    RoomPlayer* FindPlayer(std::int64_t number);
    RoomPlayer* FindUser(std::string_view userId);
    RoomPlayer& AddPlayer(std::string userId, std::string nickName, engine::NetDict properties);
    /// The number that the next new player gets.
    std::int64_t NextNumber() const { return nextNumber_; }
    void RemovePlayer(std::int64_t number);
    void ChangePlayerProperties(RoomPlayer& player, const engine::NetDict& changes);
    bool IsActive(std::int64_t number) const;
    std::size_t ActiveCount() const;
    /// The peers of the active players, leaving one number out (0: none).
    std::vector<PeerId> ActivePeers(std::int64_t except = 0) const;
    std::int64_t Master() const { return master_; }
    void SetMaster(std::int64_t number) { master_ = number; }
    /// The active player with the lowest number, or 0.
    std::int64_t LowestActive() const;
    /// The player who drives a view: its owner while active, otherwise the master client.
    std::int64_t Controller(std::int64_t owner) const;
    /// What a player is for a view now, as calls are marked with it: master client, owner, controller
    /// (protocol::sender_role).
    std::int64_t RoleOf(std::int64_t number, std::int64_t viewId) const {
        return RoleOf(number, viewId, controlCount_, 0);
    }
    /// What it was when it had heard of the changes up to `heard`: the changes since then that others made
    /// at `since` or later are taken back (its own it knew of).
    std::int64_t RoleOf(std::int64_t number, std::int64_t viewId, std::int64_t heard, double since) const;

    /// The count of changes of control so far (protocol::Joined::control).
    std::int64_t ControlCount() const { return controlCount_; }
    /// Counts a change that has just been made and keeps it, forgetting those older than `keepSince` and
    /// beyond `most`; answers its count.
    std::int64_t NoteControlChange(ControlChange change, double keepSince, std::size_t most);

    /// Since when the room has had no active player; negative while it has one.
    double emptySince = -1;

    // What is kept for later joiners.
    std::list<RoomObject>& Objects() { return objects_; }
    RoomObject* FindObject(std::int64_t viewId);
    void AddObject(RoomObject object);
    /// Drops everything kept of a view: its object, its buffered calls, its owner.
    void ForgetView(std::int64_t viewId);
    /// The owner of a view placed in a scene, as transfers left it (0: the room).
    std::int64_t SceneOwner(std::int64_t viewId) const;
    void SetSceneOwner(std::int64_t viewId, std::int64_t owner);
    const std::map<std::int64_t, std::int64_t>& SceneOwners() const { return sceneOwners_; }

    const std::list<BufferedCall>& Calls() const { return calls_; }
    void AddCall(BufferedCall call);
    /// Drops a sender's buffered calls of one method of a view.
    void RemoveCalls(std::int64_t sender, std::int64_t viewId, std::string_view method);
    void RemoveCallsBy(std::int64_t sender);

    std::size_t CacheEntries() const { return objects_.size() + calls_.size() + sceneOwners_.size(); }
    /// Everything the room keeps: its cache, its properties and its players' records.
    std::size_t Bytes() const { return bytes_; }

    /// What a joiner is sent after Joined, one message at a time: objects in the order of their making,
    /// the owners of views that changed hands, buffered calls in the order of their arrival.
    void Replay(const std::function<void(const engine::protocol::Message&)>& send) const;

    /// The next free id of a player's block of view ids.
    std::int64_t NextViewId(const RoomPlayer& player) const;

private:
    void Account(std::size_t add, std::size_t remove);

    std::uint64_t serial_;
    std::string gameVersion_;
    std::string name_;
    engine::protocol::RoomOptions options_;
    std::size_t propertyBytes_ = 0;
    std::vector<RoomPlayer> players_;  // by number
    std::int64_t nextNumber_ = 1;
    std::int64_t master_ = 0;
    std::int64_t controlCount_ = 0;
    std::deque<ControlChange> controlChanges_;  // oldest first

    std::list<RoomObject> objects_;
    std::unordered_map<std::int64_t, std::list<RoomObject>::iterator> objectIndex_;
    std::map<std::int64_t, std::int64_t> sceneOwners_;
    std::list<BufferedCall> calls_;
    std::unordered_map<std::int64_t, std::vector<std::list<BufferedCall>::iterator>> callsByView_;

    std::size_t bytes_ = 0;
    std::size_t& totalBytes_;
};

/// The bytes that a dictionary takes on the wire, which is how the server counts what it keeps.
std::size_t EncodedSize(const engine::NetDict& dict);

}  // namespace server
