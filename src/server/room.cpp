/*
 * Holds the state of one room: its players, properties, objects, buffered calls and the owners of
 * scene views. What is kept of these is charged through Account, to the room and to a total that
 * outlives it. Objects and calls sit in lists in the order they were added, with indexes by view
 * id beside them that must change together with the lists; Replay walks the lists to bring a peer
 * up to date. Control changes are kept in a short history, which RoleOf winds back to judge a
 * player by what it had heard.
 */
#include "server/room.h"

#include <algorithm>

namespace server {

namespace protocol = engine::protocol;

namespace {

// What each kept thing costs beyond its own bytes: its record and the indexes that find it.
constexpr std::size_t kRecordBytes = 64;

// Length of a number written seven bits to a byte: 127 takes one byte, 128 takes two, and 300
// takes two as well (300 >> 7 is 2, which ends the loop).
std::size_t UnsignedBytes(std::uint64_t value) {
    std::size_t bytes = 1;
    for (; value >= 0x80; value >>= 7) ++bytes;
    return bytes;
}

/// The bytes that one entry of a dictionary takes on the wire.
std::size_t EntryBytes(std::string_view key, const engine::NetValue& value) {
    engine::NetWriter writer;
    writer.Text(key);
    writer.Value(value);
    return writer.Bytes().size();
}

/// Sets and removes (null) keys, and keeps `bytes`, what the dictionary takes on the wire, up to date by what
/// changed alone, so that a small change costs little however much is kept.
void ApplyChanges(engine::NetDict& properties, std::size_t& bytes, const engine::NetDict& changes) {
    // The header, one byte and the entry count, is taken off here and put back at the end, since
    // the count itself may grow: from 127 to 128 entries it needs a second byte. `bytes` must hold
    // the exact size on entry, or the error stays in it from then on.
    bytes -= 1 + UnsignedBytes(properties.size());
    for (const auto& [key, value] : changes) {
        const auto found = properties.find(key);
        if (found != properties.end()) {
            // The old entry has to be measured before it is erased or overwritten. A null for a
            // key that is not there changes nothing.
            bytes -= EntryBytes(key, found->second);
            if (value.IsNull()) {
                properties.erase(found);
            } else {
                found->second = value;
            }
        } else if (!value.IsNull()) {
            properties.emplace(key, value);
        }
        if (!value.IsNull()) bytes += EntryBytes(key, value);
    }
    bytes += 1 + UnsignedBytes(properties.size());
}

std::size_t PlayerBytes(const RoomPlayer& player) {
    return kRecordBytes + player.userId.size() + player.nickName.size() + player.propertyBytes;
}

}  // namespace

// Gives the starting size that ApplyChanges then keeps up to date. The 2 for an empty dictionary
// agrees with its header there: 1 + UnsignedBytes(0).
std::size_t EncodedSize(const engine::NetDict& dict) {
    if (dict.empty()) return 2;
    engine::NetWriter writer;
    writer.Value(dict);
    return writer.Bytes().size();
}

protocol::PlayerState RoomPlayer::State() const { return {number, userId, nickName, properties, inactive}; }

Room::Room(std::uint64_t serial, std::string gameVersion, std::string name, protocol::RoomOptions options,
           std::size_t& totalBytes)
    : serial_(serial),
      gameVersion_(std::move(gameVersion)),
      name_(std::move(name)),
      options_(std::move(options)),
      totalBytes_(totalBytes) {
    // Reads the members, as the parameters have been moved from by now.
    propertyBytes_ = EncodedSize(options_.customProperties);
    Account(kRecordBytes + gameVersion_.size() + name_.size() + propertyBytes_, 0);
}

// Gives back all that the room still holds, so its players and objects need not be removed one by
// one first.
Room::~Room() { totalBytes_ -= bytes_; }

// Both counts move by the same amount, which is what lets the destructor subtract `bytes_` alone.
// Properties that grow from 10 to 14 bytes come in as Account(14, 10) and add 4.
void Room::Account(std::size_t add, std::size_t remove) {
    bytes_ = bytes_ + add - remove;
    totalBytes_ = totalBytes_ + add - remove;
}

void Room::ChangeProperties(const engine::NetDict& changes) {
    const std::size_t before = propertyBytes_;
    ApplyChanges(options_.customProperties, propertyBytes_, changes);
    Account(propertyBytes_, before);
}

// The binary search relies on `players_` being sorted by number: AddPlayer appends rising numbers
// and RemovePlayer keeps the order.
RoomPlayer* Room::FindPlayer(std::int64_t number) {
    const auto found = std::lower_bound(players_.begin(), players_.end(), number,
                                        [](const RoomPlayer& player, std::int64_t n) { return player.number < n; });
    return found != players_.end() && found->number == number ? &*found : nullptr;
}

// Finds inactive players too.
RoomPlayer* Room::FindUser(std::string_view userId) {
    for (RoomPlayer& player : players_)
        if (player.userId == userId) return &player;
    return nullptr;
}

RoomPlayer& Room::AddPlayer(std::string userId, std::string nickName, engine::NetDict properties) {
    RoomPlayer& player = players_.emplace_back();
    player.number = nextNumber_++;
    player.userId = std::move(userId);
    player.nickName = std::move(nickName);
    player.properties = std::move(properties);
    // Must be set before PlayerBytes, which adds it in.
    player.propertyBytes = EncodedSize(player.properties);
    player.bytes = PlayerBytes(player);
    Account(player.bytes, 0);
    return player;
}

// Removes only the player's record. Its objects, buffered calls and scene views stay until
// ForgetView or RemoveCallsBy takes them out, and `master_` is left as it is. An unknown number
// does nothing.
void Room::RemovePlayer(std::int64_t number) {
    const auto found =
        std::find_if(players_.begin(), players_.end(), [&](const RoomPlayer& p) { return p.number == number; });
    if (found == players_.end()) return;
    Account(0, found->bytes);
    players_.erase(found);
}

void Room::ChangePlayerProperties(RoomPlayer& player, const engine::NetDict& changes) {
    ApplyChanges(player.properties, player.propertyBytes, changes);
    // `player.bytes` still holds the old charge here, because ApplyChanges updates only
    // `propertyBytes`.
    const std::size_t before = player.bytes;
    player.bytes = PlayerBytes(player);
    Account(player.bytes, before);
}

bool Room::IsActive(std::int64_t number) const {
    for (const RoomPlayer& player : players_)
        if (player.number == number) return !player.inactive;
    return false;
}

std::size_t Room::ActiveCount() const {
    return static_cast<std::size_t>(
        std::count_if(players_.begin(), players_.end(), [](const RoomPlayer& p) { return !p.inactive; }));
}

// `except` is a player number, not a peer id.
std::vector<PeerId> Room::ActivePeers(std::int64_t except) const {
    std::vector<PeerId> peers;
    peers.reserve(players_.size());
    for (const RoomPlayer& player : players_)
        if (!player.inactive && player.number != except) peers.push_back(player.peer);
    return peers;
}

// The first active player is the lowest, since players are kept in order of number; 0 means that
// none is active.
std::int64_t Room::LowestActive() const {
    for (const RoomPlayer& player : players_)
        if (!player.inactive) return player.number;
    return 0;
}

// An owner of 0 means nobody. The master stands in for an owner that is missing or inactive.
std::int64_t Room::Controller(std::int64_t owner) const {
    if (owner != 0 && IsActive(owner)) return owner;
    return master_;
}

// Works out the roles `number` had as far as it knew, having heard of control changes up to count
// `heard`. Say change 6 moved the master from 1 to 2: player 1, having heard only up to 5, is
// still judged as master, while player 2 with `heard` at 6 is master by the present state.
std::int64_t Room::RoleOf(std::int64_t number, std::int64_t viewId, std::int64_t heard, double since) const {
    const auto object = objectIndex_.find(viewId);
    std::int64_t owner = object != objectIndex_.end() ? object->second->owner : SceneOwner(viewId);
    std::int64_t master = master_;
    std::map<std::int64_t, bool> present;  // players whose coming or going is taken back
    for (auto change = controlChanges_.rbegin(); change != controlChanges_.rend(); ++change) {
        // Goes from the newest change to the oldest, so the value from before the oldest unheard
        // change is the one that remains. Counts rise along the history, so the first change
        // already heard ends the walk; one older than `since` ends it too and stands as if heard.
        if (change->count <= heard || change->time < since) break;
        // A change that the player caused itself stays in force, heard or not.
        if (change->cause == number) continue;
        switch (change->kind) {
            case ControlChange::Kind::master:
                master = change->before;
                break;
            case ControlChange::Kind::owner:
                if (change->subject == viewId) owner = change->before;
                break;
            case ControlChange::Kind::presence:
                present[change->subject] = change->before != 0;
                break;
        }
    }
    const auto active = [&](std::int64_t player) {
        const auto then = present.find(player);
        return then != present.end() ? then->second : IsActive(player);
    };
    // The same choice as in Controller, made on the state that was wound back.
    const std::int64_t controller = owner != 0 && active(owner) ? owner : master;
    std::int64_t role = 0;
    // Without this, number 0 would match an owner of 0 and be given the owner role.
    if (number == 0) return role;
    if (number == master) role |= protocol::sender_role::master;
    if (owner == number) role |= protocol::sender_role::owner;
    if (controller == number) role |= protocol::sender_role::controller;
    return role;
}

// Numbers the change itself, overwriting any count the caller set, and returns that number. A
// change dropped from the front, for its age or because more than `most` are kept, can no longer
// be taken back by RoleOf.
std::int64_t Room::NoteControlChange(ControlChange change, double keepSince, std::size_t most) {
    change.count = ++controlCount_;
    controlChanges_.push_back(change);
    while (!controlChanges_.empty() && (controlChanges_.front().time < keepSince || controlChanges_.size() > most))
        controlChanges_.pop_front();
    return controlCount_;
}

RoomObject* Room::FindObject(std::int64_t viewId) {
    const auto found = objectIndex_.find(viewId);
    return found == objectIndex_.end() ? nullptr : &*found->second;
}

// Expects a view id that has no object yet, as the index holds one object for each view.
void Room::AddObject(RoomObject object) {
    // Read before the object is moved into the list.
    const std::int64_t viewId = object.object.viewId;
    Account(object.bytes, 0);
    objects_.push_back(std::move(object));
    objectIndex_[viewId] = std::prev(objects_.end());
}

// Drops all that is kept for a view. Each part is looked up by itself, since a view may have
// buffered calls or a scene owner without having an object.
void Room::ForgetView(std::int64_t viewId) {
    if (const auto object = objectIndex_.find(viewId); object != objectIndex_.end()) {
        Account(0, object->second->bytes);
        objects_.erase(object->second);
        objectIndex_.erase(object);
    }
    if (const auto calls = callsByView_.find(viewId); calls != callsByView_.end()) {
        for (auto call : calls->second) {
            // The charge is given back before the erase, which destroys the call that holds it.
            Account(0, call->bytes);
            calls_.erase(call);
        }
        callsByView_.erase(calls);
    }
    if (sceneOwners_.erase(viewId) > 0) Account(0, kRecordBytes);
}

std::int64_t Room::SceneOwner(std::int64_t viewId) const {
    const auto found = sceneOwners_.find(viewId);
    return found == sceneOwners_.end() ? 0 : found->second;
}

// Only a new entry is charged; a change of owner costs nothing more. An owner of 0 is kept as an
// entry too, and Replay sends it.
void Room::SetSceneOwner(std::int64_t viewId, std::int64_t owner) {
    if (sceneOwners_.insert_or_assign(viewId, owner).second) Account(kRecordBytes, 0);
}

void Room::AddCall(BufferedCall call) {
    const std::int64_t viewId = call.viewId;
    Account(call.bytes, 0);
    calls_.push_back(std::move(call));
    // The index keeps list iterators, which stay valid while other calls are added or erased.
    callsByView_[viewId].push_back(std::prev(calls_.end()));
}

void Room::RemoveCalls(std::int64_t sender, std::int64_t viewId, std::string_view method) {
    const auto found = callsByView_.find(viewId);
    if (found == callsByView_.end()) return;
    auto& ofView = found->second;
    // The predicate also erases the call from `calls_`, so list and index lose it together.
    std::erase_if(ofView, [&](std::list<BufferedCall>::iterator call) {
        if (call->sender != sender || call->method != method) return false;
        Account(0, call->bytes);
        calls_.erase(call);
        return true;
    });
    // An empty entry is dropped, so the index holds only views that have calls.
    if (ofView.empty()) callsByView_.erase(found);
}

void Room::RemoveCallsBy(std::int64_t sender) {
    for (auto ofView = callsByView_.begin(); ofView != callsByView_.end();) {
        std::erase_if(ofView->second, [&](std::list<BufferedCall>::iterator call) {
            if (call->sender != sender) return false;
            Account(0, call->bytes);
            calls_.erase(call);
            return true;
        });
        // Either way this steps to the next view; erase returns it because the erased iterator is
        // no longer usable.
        ofView = ofView->second.empty() ? callsByView_.erase(ofView) : std::next(ofView);
    }
}

// The order matters: objects come first, as the ownership changes and calls after them name their
// views. Calls go out from the list rather than the index, which keeps their order across views,
// and each carries the role stored with it instead of one worked out now.
void Room::Replay(const std::function<void(const protocol::Message&)>& send) const {
    for (const RoomObject& object : objects_)
        send(protocol::Instantiated{object.creator, object.object, object.owner, true});
    for (const RoomObject& object : objects_)
        if (object.ownerChanged) send(protocol::OwnershipChanged{object.object.viewId, object.owner});
    for (const auto& [viewId, owner] : sceneOwners_) send(protocol::OwnershipChanged{viewId, owner});
    for (const BufferedCall& call : calls_)
        send(protocol::Called{call.sender, call.viewId, call.method, call.arguments, true, call.role});
}

// Each player number has its own block of ids, without the multiple that starts it: were a block
// 1000 long, player 2 would have 2001 to 2999. Nothing is reserved here, so a second call gives
// the same id until the player's `highestViewId` or the objects change.
std::int64_t Room::NextViewId(const RoomPlayer& player) const {
    const std::int64_t first = player.number * protocol::kViewBlock + 1;
    const std::int64_t last = player.number * protocol::kViewBlock + protocol::kViewBlock - 1;
    if (player.highestViewId < first) return first;
    if (player.highestViewId < last) return player.highestViewId + 1;
    for (std::int64_t id = first; id <= last; ++id)  // the block ran out once: take the first gap
        if (!objectIndex_.contains(id)) return id;
    return first;
}

}  // namespace server
